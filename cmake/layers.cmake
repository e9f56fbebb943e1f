# Folders are layers, and each library sees only its own folder and the folders of the
# layers below it: "core/point.h" builds everywhere, "app/window/form1.h" only in the window
# and the hosts above it.
# A library's include path is a folder of its own in the build that holds a link to each
# folder it may see, and nothing else of src/, so an include that climbs a layer stops
# the build at that line.

# trelmo_layer(TARGET FOLDER [BELOW...]): TARGET, the library of src/FOLDER, sees FOLDER and
# the folders BELOW, and hands that view on to whatever links it. A folder may lie within
# another (app/window): the view holds it alone, not its neighbours.
function(trelmo_layer target folder)
  set(view ${PROJECT_BINARY_DIR}/layers/${folder})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(seen IN ITEMS ${folder} ${ARGN})
    get_filename_component(parent ${view}/${seen} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${seen} ${view}/${seen} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()
