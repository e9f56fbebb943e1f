# The files that differ between systems. Code that one system does its own way lives in
# name_<system>.cpp beside the other systems' files for the same name; CMake compiles the
# one for TRELMO_SYSTEM, never a computed #include. A system that has no file of its own
# for a name takes its fallback's, so a new system adds files only where it differs: the
# browser build (web, emscripten's POSIX-like C library) falls back to posix. Where only the
# browser differs from both desktops, name_desktop.cpp serves Linux and Windows alike.
set(TRELMO_SYSTEM_FALLBACK_web posix)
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
