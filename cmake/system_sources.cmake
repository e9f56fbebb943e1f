# The files that differ between systems. Code that one system does its own way lives in
# name_<system>.cpp beside the other systems' files for the same name; CMake compiles the
# one for TRELMO_SYSTEM, chosen by its name alone, never by a condition or a computed
# #include. A desktop that has no file of its own for a name takes name_desktop.cpp, which
# serves Linux and Windows alike. The browser page (web) falls back to nothing: it compiles
# name_web.cpp where it has one and nothing else, so a desktop's file never slips into the
# page unseen.
set(TRELMO_SYSTEM_FALLBACK_posix desktop)
set(TRELMO_SYSTEM_FALLBACK_windows desktop)

# trelmo_system_source(OUT FOLDER NAME): FOLDER/NAME_<system>.cpp for TRELMO_SYSTEM, or for
# the nearest system in its chain of fallbacks that has one; NOTFOUND where none has.
function(trelmo_system_source out folder name)
  set(system ${TRELMO_SYSTEM})
  set(tried ${system})
  while(NOT EXISTS ${folder}/${name}_${system}.cpp)
    set(system "${TRELMO_SYSTEM_FALLBACK_${system}}")
    if(system STREQUAL "" OR system IN_LIST tried)
      set(${out} NOTFOUND PARENT_SCOPE)
      return()
    endif()
    list(APPEND tried ${system})
  endwhile()
  set(${out} ${folder}/${name}_${system}.cpp PARENT_SCOPE)
endfunction()

# trelmo_system_sources(TARGET NAME...): adds each NAME's file for this system from the
# current source folder to TARGET.
function(trelmo_system_sources target)
  foreach(name IN LISTS ARGN)
    trelmo_system_source(source ${CMAKE_CURRENT_SOURCE_DIR} ${name})
    if(NOT source)
      message(FATAL_ERROR
        "${CMAKE_CURRENT_SOURCE_DIR}/${name}: no ${name}_${TRELMO_SYSTEM}.cpp, nor one of a system it falls back to")
    endif()
    target_sources(${target} PRIVATE ${source})
  endforeach()
endfunction()

# trelmo_system_sources_where_present(TARGET NAME...): the same for what only some systems
# have (the desktops' files, the reading thread, Windows' own error codes): each NAME's
# file for this system where there is one, and nothing where there is none.
function(trelmo_system_sources_where_present target)
  foreach(name IN LISTS ARGN)
    trelmo_system_source(source ${CMAKE_CURRENT_SOURCE_DIR} ${name})
    if(source)
      target_sources(${target} PRIVATE ${source})
    endif()
  endforeach()
endfunction()
