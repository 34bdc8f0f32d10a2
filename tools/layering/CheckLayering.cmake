# Checks the layering of a source tree; run as
#   cmake -DSOURCE_DIR=<src folder> -P CheckLayering.cmake
#
# The order is read from SOURCE_DIR/CMakeLists.txt: its
# coil_add_folder_if_present(<subsystem>) lines, first to last. A subsystem
# split into libraries declares their order in its own CMakeLists.txt with
# coil_layer_order(<part>...) (cmake/Coil.cmake). Every #include of a file
# under SOURCE_DIR is then checked:
#
# - a file may include its own subsystem and those listed before it; within
#   a split subsystem, its own part and the parts listed before it (the
#   subsystem's lua/ folder sits above all of its parts, a part's lua/ folder
#   above that part);
# - only the bindings (lua/ folders), the binding layer and the script host
#   include Lua's headers;
# - every folder under SOURCE_DIR that holds sources is a listed subsystem.
#
# Each fault is printed as "<file>:<line>: <what>", the file relative to the
# folder above SOURCE_DIR; any fault makes the script fail.

cmake_minimum_required(VERSION 3.25)

# The subsystems whose every file may include Lua's headers.
set(script_subsystems bind script)
set(lua_headers lua.h lua.hpp lauxlib.h lualib.h luaconf.h)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckLayering: SOURCE_DIR must name the source folder")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(source_name "${SOURCE_DIR}" NAME)
get_filename_component(report_root "${SOURCE_DIR}" DIRECTORY)

# The calls to `command` in a CMakeLists.txt, comments left out: the text
# between the parentheses of each, in order.
function(read_calls file command out)
  set(calls)
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "#.*" "" line "${line}")
      if(line MATCHES "^[ \t]*${command}[ \t]*\\(([^)]*)\\)")
        string(STRIP "${CMAKE_MATCH_1}" arguments)
        list(APPEND calls "${arguments}")
      elseif(line MATCHES "^[ \t]*${command}[ \t]*\\(")
        message(FATAL_ERROR "CheckLayering: ${file}: write ${command}(...) on one line")
      endif()
    endforeach()
  endif()
  set(${out} "${calls}" PARENT_SCOPE)
endfunction()

read_calls("${SOURCE_DIR}/CMakeLists.txt" coil_add_folder_if_present subsystems)
if(NOT subsystems)
  message(FATAL_ERROR "CheckLayering: ${source_name}/CMakeLists.txt lists no subsystem")
endif()
foreach(subsystem IN LISTS subsystems)
  read_calls("${SOURCE_DIR}/${subsystem}/CMakeLists.txt" coil_layer_order order)
  separate_arguments(parts_${subsystem} UNIX_COMMAND "${order}")
endforeach()

# Sets <prefix>_subsystem and <prefix>_part (an index into the subsystem's
# parts, or "top" for its own lua/ folder) for a path relative to SOURCE_DIR;
# <prefix>_subsystem is empty when the path is outside every subsystem.
function(locate path prefix)
  string(REPLACE "/" ";" components "${path}")
  list(GET components 0 subsystem)
  list(FIND subsystems "${subsystem}" index)
  if(index LESS 0)
    set(${prefix}_subsystem "" PARENT_SCOPE)
    return()
  endif()
  set(part 0)
  list(LENGTH components count)
  if(count GREATER 2)
    list(GET components 1 folder)
    if(folder STREQUAL "lua")
      set(part top)
    else()
      list(FIND parts_${subsystem} "${folder}" found)
      if(found GREATER 0)
        set(part ${found})
      endif()
    endif()
  endif()
  set(${prefix}_subsystem "${subsystem}" PARENT_SCOPE)
  set(${prefix}_index ${index} PARENT_SCOPE)
  set(${prefix}_part ${part} PARENT_SCOPE)
endfunction()

set(faults)
# Records a fault at the first line of `file` that reads `line`.
function(fault file line what)
  file(READ "${file}" content)
  string(FIND "${content}" "${line}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines number)
  math(EXPR number "${number} + 1")
  file(RELATIVE_PATH shown "${report_root}" "${file}")
  list(APPEND faults "${shown}:${number}: ${what}")
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc" "${SOURCE_DIR}/*.inl")
list(SORT sources)
set(unlisted)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH path "${SOURCE_DIR}" "${source}")
  locate("${path}" own)
  if(NOT own_subsystem)
    string(REGEX REPLACE "/.*" "" folder "${path}")
    if(NOT folder IN_LIST unlisted)
      list(APPEND unlisted "${folder}")
      list(APPEND faults "${source_name}/${path}: the folder ${folder} is not a subsystem listed in ${source_name}/CMakeLists.txt")
    endif()
    continue()
  endif()
  set(in_bindings FALSE)
  if(path MATCHES "(^|/)lua/")
    set(in_bindings TRUE)
  endif()

  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    locate("${included}" target)
    if(NOT target_subsystem)
      get_filename_component(header "${included}" NAME)
      if(header IN_LIST lua_headers AND NOT in_bindings AND NOT own_subsystem IN_LIST script_subsystems)
        fault("${source}" "${line}" "includes the Lua header ${included} outside the bindings (lua/ folders), the binding layer and the script host")
      endif()
      continue()
    endif()
    if(target_index GREATER own_index)
      fault("${source}" "${line}" "includes ${included}: ${target_subsystem} is listed after ${own_subsystem} in ${source_name}/CMakeLists.txt")
    elseif(target_index EQUAL own_index AND NOT own_part STREQUAL "top" AND NOT target_part STREQUAL "top")
      if(target_part GREATER own_part)
        list(GET parts_${own_subsystem} ${own_part} own_name)
        list(GET parts_${own_subsystem} ${target_part} target_name)
        fault("${source}" "${line}" "includes ${included}: ${target_name} is listed after ${own_name} in the layer order of ${source_name}/${own_subsystem}/CMakeLists.txt")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(faults)
  foreach(line IN LISTS faults)
    message(NOTICE "${line}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} layering fault(s) in ${checked} files")
endif()
list(JOIN subsystems " " order)
message(STATUS "Layering holds in ${checked} files: ${order}")
