# Writes engine/units.cpp, the engine as zarnik-macros/build.rs compiles it,
# from the sources and the numbers of engine/src/hot_core.txt. For each
# number of jobs from 1 to 8 it splits the sources into one unit per job,
# each about as long to compile as the others, so that no core waits for
# another; the hot core is a unit of its own, which build.rs compiles before
# unit 0 on the same core. The split: the heaviest source first, each into
# the unit that weighs least so far (a source weighs its size in bytes times
# its cost per byte, each unit starts at the list's `unit` for its headers,
# and unit 0 also carries the hot core's weight). Doing this here, and not
# in build.rs, keeps the build script that every user compiles short.
#   cmake -DENGINE_SRC=<repo>/zarnik-macros/engine/src -P write_units.cmake
# Run it after adding or removing a source (CTest engine_units_<jobs> fails
# until then) and after re-measuring the numbers. A split written before a
# file grew or shrank stays as good as its numbers, so an edit alone asks for
# no new one.
include(${CMAKE_CURRENT_LIST_DIR}/check_hot_core.cmake)
set(OUT ${ENGINE_SRC}/../units.cpp)
set(max_jobs 8)

# Each group's cost per byte, as `cost_<group>` (numerator;denominator):
# the hot core's, each cost line's, and 1 for the other sources.
set(cost_other "1;1")
foreach(entry ${entries})
  string(STRIP "${entry}" entry)
  if(entry MATCHES "^(cost[ \t]+([^ \t]+)|unit|hot_cost)[ \t]+([0-9]+)(/([0-9]+))?$")
    set(group ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "unit")
      set(group unit)
    elseif(CMAKE_MATCH_1 STREQUAL "hot_cost")
      set(group hot)
    endif()
    set(denominator 1)
    if(CMAKE_MATCH_5)
      set(denominator ${CMAKE_MATCH_5})
    endif()
    set("cost_${group}" "${CMAKE_MATCH_3};${denominator}")
  endif()
endforeach()
list(GET cost_unit 0 header_weight)

# Each source's weight (its size times its group's cost); the hot core's
# files apart, the others as sort keys that put the heaviest first and ties
# in path order.
list(SORT engine_sources)
set(hot_sources "")
set(hot_weight ${header_weight})
set(keys "")
foreach(source ${engine_sources})
  file(SIZE ${ENGINE_SRC}/${source} size)
  hot_core_group(${source} group)
  list(GET "cost_${group}" 0 numerator)
  list(GET "cost_${group}" 1 denominator)
  math(EXPR weight "${size} * ${numerator} / ${denominator}")
  if(group STREQUAL "hot")
    list(APPEND hot_sources ${source})
    math(EXPR hot_weight "${hot_weight} + ${weight}")
    continue()
  endif()
  math(EXPR inverse "999999999 - ${weight}")
  string(LENGTH "${inverse}" digits)
  while(digits LESS 9)
    set(inverse "0${inverse}")
    string(LENGTH "${inverse}" digits)
  endwhile()
  list(APPEND keys "${inverse}|${source}")
endforeach()
list(SORT keys)
list(LENGTH keys source_count)

# The includes of a unit, in path order.
function(append_unit text_var condition)
  set(sources ${ARGN})
  list(SORT sources)
  set(text "${${text_var}}#elif ${condition}\n")
  foreach(source ${sources})
    string(APPEND text "#include \"src/${source}\"\n")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

set(text "// The engine as zarnik-macros/build.rs compiles it: with ZARNIK_UNIT_HOT
// defined, the hot core (engine/src/hot_core.txt); else unit ZARNIK_UNIT of
// ZARNIK_JOBS, each a share of the other sources that takes about as long to
// compile as the others. Written by engine/tools/write_units.cmake from the
// list's numbers; CTest engine_units_<jobs> checks each split.
#if defined(ZARNIK_UNIT_HOT)
")
foreach(source ${hot_sources})
  string(APPEND text "#include \"src/${source}\"\n")
endforeach()
foreach(jobs RANGE 1 ${max_jobs})
  set(count ${jobs})
  if(count GREATER source_count)
    set(count ${source_count})
  endif()
  math(EXPR last "${count} - 1")
  foreach(u RANGE ${last})
    set(weight_${u} ${header_weight})
    set(files_${u} "")
  endforeach()
  math(EXPR weight_0 "${weight_0} + ${hot_weight}")
  foreach(key ${keys})
    string(REPLACE "|" ";" key "${key}")
    list(GET key 0 inverse)
    list(GET key 1 source)
    math(EXPR weight "999999999 - ${inverse}")
    set(lightest 0)
    foreach(u RANGE ${last})
      if(weight_${u} LESS weight_${lightest})
        set(lightest ${u})
      endif()
    endforeach()
    math(EXPR weight_${lightest} "${weight_${lightest}} + ${weight}")
    list(APPEND files_${lightest} ${source})
  endforeach()
  foreach(u RANGE ${last})
    # A unit that the hot core's weight left without files is not written, and
    # build.rs does not compile it.
    if(files_${u})
      append_unit(text "ZARNIK_JOBS == ${jobs} && ZARNIK_UNIT == ${u}" ${files_${u}})
    endif()
  endforeach()
endforeach()
string(APPEND text "#else
#error \"engine/units.cpp: ZARNIK_UNIT_HOT, or ZARNIK_JOBS from 1 to ${max_jobs} and one of their units\"
#endif
")
file(WRITE ${OUT} "${text}")
