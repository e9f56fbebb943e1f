# Run with cmake -DSOURCE_DIR=<clone> -DWORK_DIR=<a folder to work in> -P: which file
# trelmo_system_source picks for each system, on a made-up folder where every kind of
# name occurs (both systems, one system only, a browser file of its own), and on the real
# tree.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/system_sources.cmake)

set(folder ${WORK_DIR}/system_sources)
file(REMOVE_RECURSE ${folder})
foreach(file both_posix both_windows own_posix own_windows own_web posix_only_posix
             windows_only_windows page_desktop page_web)
  file(WRITE ${folder}/${file}.cpp "")
endforeach()

set(failures 0)
# expect(SYSTEM NAME WANTED): WANTED is the file's name without .cpp, or NOTFOUND.
function(expect system name wanted)
  set(TRELMO_SYSTEM ${system})
  trelmo_system_source(got ${folder} ${name})
  if(NOT wanted STREQUAL "NOTFOUND")
    set(wanted ${folder}/${wanted}.cpp)
  endif()
  if(NOT got STREQUAL wanted)
    message(SEND_ERROR "${system} ${name}: got ${got}, want ${wanted}")
  endif()
endfunction()

expect(posix both both_posix)
expect(windows both both_windows)
expect(web both both_posix)
expect(posix own own_posix)
expect(windows own own_windows)
expect(web own own_web)
expect(posix posix_only posix_only_posix)
expect(web posix_only posix_only_posix)
expect(windows posix_only NOTFOUND)
expect(windows windows_only windows_only_windows)
expect(posix windows_only NOTFOUND)
expect(web windows_only NOTFOUND)
expect(web missing NOTFOUND)
# What only the browser does its own way: both desktops share one file.
expect(posix page page_desktop)
expect(windows page page_desktop)
expect(web page page_web)
expect(nosuchsystem both NOTFOUND)

# A chain of fallbacks that comes back to where it started ends instead of looping.
set(TRELMO_SYSTEM_FALLBACK_first second)
set(TRELMO_SYSTEM_FALLBACK_second first)
expect(first both NOTFOUND)
unset(TRELMO_SYSTEM_FALLBACK_first)
unset(TRELMO_SYSTEM_FALLBACK_second)

# The real tree: every name with a POSIX file has a Windows file too, and a browser build
# compiles its own file where it has one, else the POSIX one.
file(GLOB_RECURSE posix_files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*_posix.cpp)
if(NOT posix_files)
  message(SEND_ERROR "no *_posix.cpp under ${SOURCE_DIR}/src")
endif()
foreach(posix_file IN LISTS posix_files)
  string(REGEX REPLACE "_posix\\.cpp$" "" file ${posix_file})
  get_filename_component(subfolder ${file} DIRECTORY)
  get_filename_component(name ${file} NAME)
  foreach(system_and_file IN ITEMS posix:posix windows:windows web:posix)
    string(REPLACE ":" ";" pair ${system_and_file})
    list(GET pair 0 TRELMO_SYSTEM)
    list(GET pair 1 wanted)
    if(TRELMO_SYSTEM STREQUAL "web" AND EXISTS ${SOURCE_DIR}/src/${file}_web.cpp)
      set(wanted web)
    endif()
    trelmo_system_source(got ${SOURCE_DIR}/src/${subfolder} ${name})
    if(NOT got STREQUAL "${SOURCE_DIR}/src/${file}_${wanted}.cpp")
      message(SEND_ERROR "${TRELMO_SYSTEM} ${file}: got ${got}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${folder})
