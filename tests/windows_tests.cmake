# The tests that the Windows build runs under Wine besides those that every system runs:
# everything that does not exercise a POSIX-only notion (FIFOs, permission bits, sparse
# files, byte names), plus the Windows side of the file layer. Included from
# tests/CMakeLists.txt.

# The build's Wine prefix is made once, before the tests start side by side, with one
# wineserver for the whole run (see run-under-wine), ended after the last test.
add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} steady-wineserver)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS unit TIMEOUT 300)
add_test(NAME wine_prefix_server_end COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineserver -k)
set_tests_properties(wine_prefix_server_end PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS unit)

trelmo_add_test(core_test unit
  SOURCES core/errors_test.cpp core/conversions_test.cpp core/point_set_test.cpp
    core/point_file_reader_test.cpp core/point_file_writer_test.cpp
    core/format_general_test.cpp core/clip_line_test.cpp core/set_sound_test.cpp core/grid_coordinate_test.cpp
    core/real_decimal_test.cpp core/real_text_test.cpp core/extended_software_test.cpp
  LIBS trelmo_core GTest::gtest_main)
trelmo_add_test(system_test unit
  SOURCES system/wtf8_test.cpp system/point_file_io_test.cpp system/file_reading_test.cpp
    system/file_bytes_windows_test.cpp
  LIBS trelmo_system GTest::gtest_main)

trelmo_add_test(app_test offscreen
  SOURCES app/form1_test.cpp app/plot_accessibility_test.cpp app/dialog_file_chooser_test.cpp
    app/keyboard_test.cpp app/palette_test.cpp app/calc_button_test.cpp app/touch_test.cpp
  LIBS trelmo_app Qt6::Test trelmo_qt_test_main)
trelmo_add_test(app_pointfile_test offscreen
  SOURCES app/form1_pointfile_test.cpp app/start_file_test.cpp app/undo_test.cpp
    app/play_key_test.cpp app/background_read_test.cpp
  LIBS trelmo_app Qt6::Test trelmo_qt_test_main)

trelmo_add_test(command_line_test unit
  SOURCES app/command_line_test.cpp app/file_names_windows_test.cpp
  LIBS trelmo_app trelmo_version GTest::gtest_main)
