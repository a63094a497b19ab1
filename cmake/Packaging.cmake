# Debian package of the program: `cpack -G DEB` in the build folder makes ohmira_<version>_<arch>.deb.
# Needs dpkg-dev (dpkg-shlibdeps computes the library dependencies) and file.
# Install.cmake, included before this file, sets the product version and the homepage.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ohmira)
set(CPACK_PACKAGE_VENDOR "${OHMIRA_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${OHMIRA_DEVELOPER} <ohmira@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${OHMIRA_HOMEPAGE}")
set(CPACK_PACKAGE_VERSION "${OHMIRA_RELEASE_VERSION}")
string(REPLACE "." ";" _ohmira_version_parts "${OHMIRA_RELEASE_VERSION}")
list(GET _ohmira_version_parts 0 CPACK_PACKAGE_VERSION_MAJOR)
list(GET _ohmira_version_parts 1 CPACK_PACKAGE_VERSION_MINOR)
list(GET _ohmira_version_parts 2 CPACK_PACKAGE_VERSION_PATCH)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for electricians")
set(CPACK_PACKAGE_DESCRIPTION
    "Ohmira is a small desktop calculator for electricians with a Czech user
interface. It converts the measured diameter of a solid conductor to its
cross-section and back, computes the expected current and the breaker for
the total power of the appliances, and gives the conductor cross-section
and the highest power for a breaker, for single-phase and three-phase
circuits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OHMIRA_HOMEPAGE}")
# The window uses the Tahoma face that fonts-wine provides; the program opens web and mail links
# with xdg-open. The libraries come from dpkg-shlibdeps and are added to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, xdg-utils")
# A Wayland session runs the program natively with Qt's Wayland plugin, else through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
