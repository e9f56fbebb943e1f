# The tests of the browser build, included from tests/CMakeLists.txt: the core's tables built
# for WebAssembly and run under node, with
# Real the software extended type as in every browser. Files live in emscripten's in-memory
# file system, where neither permissions, FIFOs nor sparse files exist: the tables that are
# about those stay with the desktop builds, and so do those that hold the software type to
# the x87 hardware's long double, which this system does not have. The page itself is tested in a browser
# (tests/web, from the Makefile).

# Debian ships GoogleTest as sources: built here for the browser, without threads.
set(INSTALL_GTEST OFF)
set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest without threads" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(core_test
  core/errors_test.cpp core/conversions_test.cpp core/point_set_test.cpp
  core/point_file_reader_test.cpp core/point_file_writer_test.cpp core/format_general_test.cpp
  core/clip_line_test.cpp core/wtf8_test.cpp core/point_file_io_test.cpp
  core/file_reading_test.cpp)
target_link_libraries(core_test PRIVATE trelmo_core GTest::gtest_main)
target_include_directories(core_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_options(core_test PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
# Node 20's own fetch takes the program's .wasm for a URL, which it is not: emscripten
# 3.1.6 then reads the file as it should.
find_program(TRELMO_NODE NAMES node nodejs REQUIRED)
add_test(NAME core_test COMMAND ${TRELMO_NODE} --no-experimental-fetch $<TARGET_FILE:core_test>)
set_tests_properties(core_test PROPERTIES LABELS unit TIMEOUT 900)
