# Checks the units of engine/units.cpp that build.rs compiles for JOBS jobs:
# together with the hot core they include every engine source exactly once,
# and each compiles (syntax and types only) with the defines build.rs gives
# it. A machine builds the crate with the units of its own job count only;
# this sees the others.
#   cmake -DCXX=<compiler> -DENGINE_DIR=<repo>/zarnik-macros/engine -DJOBS=<1..8>
#         -P check_units.cmake
file(READ ${ENGINE_DIR}/units.cpp text)
file(STRINGS ${ENGINE_DIR}/units.cpp lines)
file(GLOB_RECURSE sources RELATIVE ${ENGINE_DIR} ${ENGINE_DIR}/src/*.cpp)

# The includes of the sections for this job count and of the hot core.
set(included "")
set(inside FALSE)
foreach(line ${lines})
  if(line MATCHES "^#(if|elif) (.*)$")
    set(condition "${CMAKE_MATCH_2}")
    set(inside FALSE)
    if(condition STREQUAL "defined(ZARNIK_UNIT_HOT)" OR
       condition MATCHES "^ZARNIK_JOBS == ${JOBS} && ")
      set(inside TRUE)
    endif()
  elseif(line MATCHES "^#(else|endif)")
    set(inside FALSE)
  elseif(inside AND line MATCHES "^#include \"(.*)\"$")
    list(APPEND included ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT included)
list(SORT sources)
if(NOT included STREQUAL sources)
  message(FATAL_ERROR "the units for ${JOBS} jobs include\n  ${included}\n"
                      "and not the engine's sources\n  ${sources}\nwrite them anew: "
                      "cmake -DENGINE_SRC=zarnik-macros/engine/src "
                      "-P zarnik-macros/engine/tools/write_units.cmake")
endif()

set(units hot)
math(EXPR last "${JOBS} - 1")
foreach(unit RANGE ${last})
  string(FIND "${text}" "ZARNIK_JOBS == ${JOBS} && ZARNIK_UNIT == ${unit}\n" at)
  if(NOT at EQUAL -1)
    list(APPEND units ${unit})
  endif()
endforeach()
foreach(unit ${units})
  if(unit STREQUAL "hot")
    set(defines -DZARNIK_UNIT_HOT)
  else()
    set(defines -DZARNIK_UNIT=${unit} -DZARNIK_NO_FORCED_INLINE)
  endif()
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Werror
                          -I${ENGINE_DIR}/include -I${ENGINE_DIR}/src -DZARNIK_JOBS=${JOBS}
                          ${defines} ${ENGINE_DIR}/units.cpp
                  RESULT_VARIABLE status ERROR_VARIABLE diagnostics)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "unit ${unit} of ${JOBS} jobs does not compile:\n${diagnostics}")
  endif()
endforeach()
