# Installs what a desktop needs besides the program (ui/CMakeLists.txt installs bin/ohmira):
# the desktop entry, the icons in the hicolor theme, the AppStream metadata, the manual page,
# and the copyright and changelog under share/doc/ohmira.
include(GNUInstallDirs)

# The product version and date, the developer and the app id are set in the top-level
# CMakeLists.txt.
set(OHMIRA_HOMEPAGE "https://www.example.com")

set(OHMIRA_SCREENSHOT_BASE_URL "https://www.example.com/ohmira/screenshots" CACHE STRING
    "https address of the folder that holds the screenshots named in the AppStream metadata")
# AppStream takes only web addresses for screenshots, and software centres fetch them over https.
if(NOT OHMIRA_SCREENSHOT_BASE_URL MATCHES "^https://[^/]+")
  message(FATAL_ERROR "OHMIRA_SCREENSHOT_BASE_URL must be an https:// address, "
                      "not '${OHMIRA_SCREENSHOT_BASE_URL}'")
endif()
string(REGEX REPLACE "/+$" "" OHMIRA_SCREENSHOT_BASE_URL "${OHMIRA_SCREENSHOT_BASE_URL}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(_ohmira_data ${PROJECT_SOURCE_DIR}/data)
set(_ohmira_out ${PROJECT_BINARY_DIR}/data)
set(_ohmira_docdir ${CMAKE_INSTALL_DATADIR}/doc/ohmira)

configure_file(${_ohmira_data}/${OHMIRA_APP_ID}.metainfo.xml.in
               ${_ohmira_out}/${OHMIRA_APP_ID}.metainfo.xml @ONLY)
configure_file(${_ohmira_data}/ohmira.1.in ${_ohmira_out}/ohmira.1 @ONLY)

# Debian wants the manual page and the changelog compressed with gzip -9n (no time stamp inside,
# so the package builds the same every time).
find_program(OHMIRA_GZIP gzip REQUIRED)
set(_ohmira_gzipped)
foreach(_source IN ITEMS ${_ohmira_out}/ohmira.1 ${_ohmira_data}/changelog)
  get_filename_component(_name ${_source} NAME)
  set(_plain ${_ohmira_out}/gz/${_name})
  add_custom_command(
    OUTPUT ${_plain}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_ohmira_out}/gz
    COMMAND ${CMAKE_COMMAND} -E copy ${_source} ${_plain}
    COMMAND ${OHMIRA_GZIP} -9nf ${_plain}
    DEPENDS ${_source}
    COMMENT "Compressing ${_name}"
    VERBATIM)
  list(APPEND _ohmira_gzipped ${_plain}.gz)
endforeach()
add_custom_target(ohmira_install_data ALL DEPENDS ${_ohmira_gzipped})

install(FILES ${_ohmira_data}/${OHMIRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_ohmira_out}/${OHMIRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every size of the hicolor theme, for the menus, docks and switchers at every scale.
foreach(_size IN ITEMS 16 22 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME ${OHMIRA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${OHMIRA_APP_ID}.svg)

install(FILES ${_ohmira_out}/gz/ohmira.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_ohmira_data}/copyright ${_ohmira_out}/gz/changelog.gz
        DESTINATION ${_ohmira_docdir})
