# Build helpers shared by every subsystem, test folder and benchmark folder.

set(COIL_WARNINGS -Wall -Wextra)
if(COIL_WERROR)
  list(APPEND COIL_WARNINGS -Werror)
endif()

if(COIL_SANITIZE)
  add_compile_options(-fsanitize=${COIL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${COIL_SANITIZE})
  if(COIL_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC warns about every std::atomic_thread_fence it meets (Boost.Asio uses
    # them); ThreadSanitizer still checks the accesses around them.
    list(APPEND COIL_WARNINGS -Wno-tsan)
  endif()
endif()

if(COIL_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's function-type check writes, before each free or static function,
  # the offset from the function to its type's record. Clang 14 copies that
  # prologue onto the parts a coroutine is split into (.resume, .destroy,
  # .cleanup), where it still names the original function; once functions
  # sit in sections of their own (libFuzzer's coverage, -ffunction-sections)
  # the assembler cannot encode that difference ("Cannot represent a
  # difference across sections"). GCC has no such check.
  add_compile_options(-fno-sanitize=function)
  # RapidJSON's stack adds to its null pointer before its first allocation
  # (internal/stack.h), which clang's pointer-overflow check reports.
  add_compile_options(-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/clang-sanitizer-ignorelist.txt)
endif()

if(COIL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "COIL_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14 CC=clang-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# coil_unity_build(TARGET [BATCH n])
# Compiles a target's files in groups of n (all at once with 0; 8 by default) as
# single units, so that the headers they share are parsed and their inline code
# generated once per group. Names at file scope, anonymous namespaces included,
# must then be unique across the target's files; a file that cannot share a unit
# is marked SKIP_UNITY_BUILD_INCLUSION. Off with -DCOIL_UNITY_BUILD=OFF.
function(coil_unity_build target)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT DEFINED ARG_BATCH)
    set(ARG_BATCH ${COIL_UNITY_BATCH})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${COIL_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
endfunction()

# coil_library(TARGET SOURCES files... [DEPS targets...])
# A static library of Coil's code: warnings as set, src/ as its include root,
# compiled as a unity build. Without sources, an interface library that only
# passes DEPS on.
function(coil_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE ${COIL_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
    coil_unity_build(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
endfunction()

# coil_subsystem(NAME [DEPS targets...])
# Builds src/<NAME>/ as the static library coil_<NAME> from every .cpp below the
# folder except lua/, and src/<NAME>/lua/ as coil_<NAME>_lua, the subsystem's
# script bindings (which alone may include Lua headers).
function(coil_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/lua/")
  coil_library(coil_${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  coil_subsystem_bindings(${name})
endfunction()

# coil_subsystem_bindings(NAME)
# Builds src/<NAME>/lua/ as coil_<NAME>_lua on coil_<NAME>. A subsystem made of
# several libraries (the engine) calls it itself and links the rest.
function(coil_subsystem_bindings name)
  file(GLOB_RECURSE bindings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lua/*.cpp)
  if(bindings)
    add_library(coil_${name}_lua STATIC ${bindings})
    target_compile_options(coil_${name}_lua PRIVATE ${COIL_WARNINGS})
    target_link_libraries(coil_${name}_lua PUBLIC coil_${name} coil_bind)
    coil_unity_build(coil_${name}_lua)
  endif()
endfunction()

# coil_layer_order(PART...)
# In the CMakeLists.txt of a subsystem that is split into libraries: their
# layering order, on one line, which the layering test (tests/layering) reads.
# Each PART is a sub-folder of the subsystem; files outside every listed
# sub-folder belong to the first PART. A part may use only the parts listed
# before it; the subsystem's lua/ folder may use all of them.
function(coil_layer_order first)
  foreach(part IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${part})
      message(FATAL_ERROR "coil_layer_order: ${CMAKE_CURRENT_SOURCE_DIR} has no folder ${part}")
    endif()
  endforeach()
endfunction()

# coil_test_suite(NAME LIBS targets... [SOURCES files...] [THREADED] [SERIAL])
# One GoogleTest executable coil_test_<NAME>; SOURCES default to every .cpp in
# the current folder. THREADED suites also run under ThreadSanitizer. SERIAL
# suites run while no other test runs (timing that a busy machine would upset).
function(coil_test_suite name)
  cmake_parse_arguments(ARG "THREADED;SERIAL" "" "LIBS;SOURCES" ${ARGN})
  if(COIL_THREADED_TESTS_ONLY AND NOT ARG_THREADED)
    return()
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(coil_test_${name} ${ARG_SOURCES})
  target_compile_options(coil_test_${name} PRIVATE ${COIL_WARNINGS})
  # Built even in a folder left out of the default build (see COIL_THREADED_TESTS_ONLY).
  set_target_properties(coil_test_${name} PROPERTIES EXCLUDE_FROM_ALL FALSE)
  # A suite's files compile as one unit: GoogleTest's headers are parsed once per suite.
  coil_unity_build(coil_test_${name} BATCH 0)
  target_include_directories(coil_test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(coil_test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # One label per test: the suite's name. (A list would be split into separate
  # properties by the discovery script.)
  gtest_discover_tests(coil_test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${name} TIMEOUT 300 RUN_SERIAL ${ARG_SERIAL})
endfunction()

# coil_bench(NAME LIBS targets... [SOURCES files...])
# One Google Benchmark executable coil_bench_<NAME>, with the allocation counter.
function(coil_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(coil_bench_${name} ${ARG_SOURCES})
  target_compile_options(coil_bench_${name} PRIVATE ${COIL_WARNINGS})
  target_link_libraries(coil_bench_${name} PRIVATE ${ARG_LIBS} coil_bench_support benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY COIL_BENCHMARKS coil_bench_${name})
endfunction()

# coil_descriptor_set(TARGET OUTPUT FOLDER PROTO)
# Builds the FileDescriptorSet of FOLDER/PROTO and what it imports from FOLDER
# (what the "pb" module's pb.load takes) into OUTPUT, as the custom target TARGET.
function(coil_descriptor_set target output folder proto)
  find_package(Protobuf REQUIRED)
  file(GLOB protos CONFIGURE_DEPENDS ${folder}/*.proto)
  add_custom_command(
    OUTPUT ${output}
    COMMAND protobuf::protoc --descriptor_set_out=${output} --include_imports -I ${folder} ${folder}/${proto}
    DEPENDS ${protos}
    COMMENT "Building the FileDescriptorSet of ${proto}")
  add_custom_target(${target} DEPENDS ${output})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(coil_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

macro(coil_add_folder_if_present folder)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endmacro()
