# For each layer, a probe that includes a header of the layer just above it, built with the
# layer's own settings: each build must stop at that include (layers_reject_upward.sh).
# Included from tests/CMakeLists.txt.
set(trelmo_upward_probes
  # library      header of a layer above
  trelmo_core    system/file_bytes.h
  trelmo_system  canvas/canvas.h
  trelmo_program canvas/canvas.h
  trelmo_canvas  document/layout.h
  trelmo_document app/window/form1.h
  trelmo_reading app/window/form1.h
  # The window meets its system only through its host's interface: it cannot see either
  # host's folder.
  trelmo_window  app/desktop/desktop_host.h
  trelmo_window  app/web/page_host.h
  trelmo_app     stats/run_stats.h)
set(probe_targets)
set(probe_folder ${CMAKE_CURRENT_BINARY_DIR}/upward_include_probes)
while(trelmo_upward_probes)
  list(POP_FRONT trelmo_upward_probes library header)
  string(MAKE_C_IDENTIFIER ${header} included)
  set(probe ${library}_includes_${included})
  file(WRITE ${probe_folder}/${probe}.cpp
    "// Must not build: ${library} cannot see the layer that ${header} belongs to.\n"
    "#include \"${header}\"\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${probe_folder}/${probe}.cpp)
  target_link_libraries(${probe} PRIVATE ${library})
  set_target_properties(${probe} PROPERTIES AUTOMOC OFF)
  list(APPEND probe_targets ${probe}:${header})
endwhile()
add_test(NAME no_layer_can_include_a_layer_above_it
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layers/layers_reject_upward.sh ${CMAKE_COMMAND}
    ${PROJECT_BINARY_DIR} ${probe_targets})
set_tests_properties(no_layer_can_include_a_layer_above_it PROPERTIES LABELS unit TIMEOUT 300)
add_test(NAME window_includes_no_system_header
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layers/window_has_no_system_header.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(window_includes_no_system_header PROPERTIES LABELS unit)
