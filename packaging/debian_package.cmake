# The Debian package that "make package" builds: trelmo_<version>_amd64.deb, installing
# under /usr. Built from a tree configured with dpkg-buildflags (see the Makefile).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Trelmo developers <trelmo@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/trelmo/trelmo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "explore the correlation of points clicked into a square plot")
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries' own dependencies leave out: the X11 platform plugin that shows the
# window, and the SVG plugins that draw the icon theme's icons in the file dialog.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Qt's own dialog texts in the desktop's language, Qt's native Wayland platform, and the
# sound server's client library, which the window opens when it first plays the set.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, libpulse0")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")

include(CPack)
