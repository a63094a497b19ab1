# The Windows setup program (target installer, part of every build): ohmira-<version>-setup.exe in
# the build folder, made from ohmira.exe by Debian's makensis.
find_program(OHMIRA_MAKENSIS makensis)
if(NOT OHMIRA_MAKENSIS)
  message(STATUS "makensis not found (package nsis): the target installer is not built")
  return()
endif()

set(OHMIRA_SETUP_NAME "ohmira-${OHMIRA_RELEASE_VERSION}-setup.exe")
set(OHMIRA_SETUP_PATH "${PROJECT_BINARY_DIR}/${OHMIRA_SETUP_NAME}")
set(OHMIRA_ICON "${PROJECT_SOURCE_DIR}/assets/icon.ico")
set(OHMIRA_EXE "$<TARGET_FILE:ohmira>")
configure_file(${PROJECT_SOURCE_DIR}/data/ohmira.nsi.in ${PROJECT_BINARY_DIR}/ohmira.nsi.tmp @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/ohmira.nsi INPUT ${PROJECT_BINARY_DIR}/ohmira.nsi.tmp)

add_custom_command(
  OUTPUT ${OHMIRA_SETUP_PATH}
  COMMAND ${OHMIRA_MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8 ${PROJECT_BINARY_DIR}/ohmira.nsi
  DEPENDS ohmira ${PROJECT_BINARY_DIR}/ohmira.nsi ${OHMIRA_ICON}
  COMMENT "Building ${OHMIRA_SETUP_NAME}"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${OHMIRA_SETUP_PATH})
