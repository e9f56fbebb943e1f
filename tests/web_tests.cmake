# The tests of the browser build, included from tests/CMakeLists.txt: the core's tables built
# for WebAssembly and run under node, with Real the software extended type as in every
# browser. A page reads no file by name (its files come as bytes), so the file layer's
# tables stay with the desktop builds, and so do those that hold the software type to the
# x87 hardware's long double, which this system does not have. The page itself is tested in
# a browser (tests/web, from the Makefile).

# Debian ships GoogleTest as sources: built here for the browser, without threads.
set(INSTALL_GTEST OFF)
set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest without threads" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(core_test
  core/errors_test.cpp core/conversions_test.cpp core/point_set_test.cpp
  core/point_file_reader_test.cpp core/point_file_writer_test.cpp core/point_text_reader_test.cpp core/format_general_test.cpp
  core/clip_line_test.cpp core/set_sound_test.cpp core/grid_coordinate_test.cpp)
target_link_libraries(core_test PRIVATE trelmo_core GTest::gtest_main)
target_include_directories(core_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_options(core_test PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
find_program(TRELMO_NODE NAMES node nodejs REQUIRED)
add_test(NAME core_test COMMAND ${TRELMO_NODE} $<TARGET_FILE:core_test>)
set_tests_properties(core_test PROPERTIES LABELS unit TIMEOUT 900)

# The drawing and the document's pictures, which need fonts and a Qt platform: built for the
# browser and run in a page of headless Chromium on Qt's own platform for it.
add_executable(picture_test
  canvas/canvas_test.cpp canvas/stamped_ellipse_test.cpp canvas/row_bands_test.cpp
  document/layout_test.cpp document/plot_all_points_test.cpp document/mouse_editing_test.cpp
  document/calc_picture_test.cpp document/marker_scale_test.cpp document/plot_history_test.cpp support/qt_test_main_web.cpp)
target_link_libraries(picture_test PRIVATE trelmo_document GTest::gtest Qt6::Widgets)
target_include_directories(picture_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
qt_add_resources(picture_test picture_test_font PREFIX /fonts
  BASE ${PROJECT_BINARY_DIR}/web/fonts FILES ${PROJECT_BINARY_DIR}/web/fonts/trelmo-pgothic.ttf)
add_dependencies(picture_test trelmo_page_font)
qt_finalize_target(picture_test)
add_test(NAME picture_test_in_a_browser
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/run_in_browser.py
    $<TARGET_FILE:picture_test> ${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js)
set_tests_properties(picture_test_in_a_browser PROPERTIES LABELS browser TIMEOUT 900)

# The site as a person meets it: a journey in headless Chromium, compared with the Linux
# build's trelmo-stats, and the start in a WebKit browser (every iPad's engine).
if(NOT TRELMO_STATS)
  message(FATAL_ERROR "the browser tests need TRELMO_STATS, the Linux build's trelmo-stats")
endif()
add_test(NAME site_journey_in_chromium
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/journey.py ${PROJECT_BINARY_DIR}/site
    ${TRELMO_STATS})
add_test(NAME site_starts_in_webkit
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/webkit_smoke.py ${PROJECT_BINARY_DIR}/site)
# A blind pupil with Orca, the screen reader, reading the page in a visible Chromium, keys
# alone: the point goes in through the mirror's fields in Orca's browse mode.
add_test(NAME site_heard_by_orca_in_chromium
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/orca_page.py ${PROJECT_BINARY_DIR}/site
    ${CMAKE_CURRENT_SOURCE_DIR}/support/orca-customizations.py)
set_tests_properties(site_journey_in_chromium site_starts_in_webkit site_heard_by_orca_in_chromium
  PROPERTIES LABELS browser TIMEOUT 900)
