# Fails when a line of engine/src/hot_core.txt names no source: a renamed or
# removed file would otherwise silently leave the hot core. Run by CMake at
# configure time and by CTest (`hot_core_list`):
#   cmake -DENGINE_SRC=<repo>/zarnik-macros/engine/src -P check_hot_core.cmake
file(STRINGS ${ENGINE_SRC}/hot_core.txt hot_core_lines REGEX "^[^#]")
if(NOT hot_core_lines)
  message(FATAL_ERROR "${ENGINE_SRC}/hot_core.txt lists no source")
endif()
file(GLOB_RECURSE engine_sources RELATIVE ${ENGINE_SRC} ${ENGINE_SRC}/*.cpp)
foreach(hot ${hot_core_lines})
  string(STRIP "${hot}" hot)
  set(named FALSE)
  foreach(source ${engine_sources})
    string(FIND "${source}" "${hot}" at)
    if(at EQUAL 0)
      set(named TRUE)
    endif()
  endforeach()
  if(NOT named)
    message(FATAL_ERROR "engine/src/hot_core.txt names no source: ${hot}")
  endif()
endforeach()
