# The Windows packages that "make windows-package" builds with CPack: an NSIS installer
# (Start-menu entry, the program's icon, an uninstaller, an entry under Apps) and a
# portable zip of the same files. Both programs are self-contained: no DLL beside them.

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME Trelmo)
set(CPACK_PACKAGE_VENDOR "Trelmo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "explore the correlation of points clicked into a square plot")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/trelmo/trelmo)
set(CPACK_PACKAGE_FILE_NAME trelmo-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Trelmo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Trelmo)
# The Start-menu entry: the window, by the program's title.
set(CPACK_PACKAGE_EXECUTABLES trelmo Trelmo)
set(CPACK_STRIP_FILES ON)

set(icon ${PROJECT_BINARY_DIR}/src/app/icons/trelmo.ico)
set(CPACK_NSIS_MUI_ICON ${icon})
set(CPACK_NSIS_MUI_UNIICON ${icon})
set(CPACK_NSIS_INSTALLED_ICON_NAME trelmo.exe)
set(CPACK_NSIS_DISPLAY_NAME Trelmo)
# Also the Start-menu folder's name; Apps shows the version beside it.
set(CPACK_NSIS_PACKAGE_NAME Trelmo)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for 64-bit programs: it needs no 32-bit layer on the machine, and it
# sees the 64-bit Program Files and registry.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/license.txt)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/license.txt DESTINATION .)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
