# The Windows setup program (target installer, part of every build): ohmira-<version>-setup.exe in
# the build folder, made from ohmira.exe by Debian's makensis.
find_program(OHMIRA_MAKENSIS makensis)
if(NOT OHMIRA_MAKENSIS)
  message(STATUS "makensis not found (package nsis): the target installer is not built")
  return()
endif()

# One setup for both Windows: the 64-bit build's holds the 32-bit program too, built before it
# (preset windows-x86), and installs the one that fits; the 32-bit build makes none of its own.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()
endif()
set(OHMIRA_SETUP_X86_EXE "${PROJECT_SOURCE_DIR}/build/windows-x86/ui/ohmira.exe" CACHE FILEPATH
    "The 32-bit ohmira.exe the setup installs on 32-bit Windows")
if(EXISTS "${OHMIRA_SETUP_X86_EXE}")
  set(OHMIRA_NSIS_X86 1)
else()
  message(STATUS "No 32-bit ohmira.exe at ${OHMIRA_SETUP_X86_EXE} (build the preset windows-x86 "
                 "first): the setup installs the 64-bit program alone")
  set(OHMIRA_NSIS_X86 0)
endif()

set(OHMIRA_SETUP_NAME "ohmira-${OHMIRA_RELEASE_VERSION}-setup.exe")
set(OHMIRA_SETUP_PATH "${PROJECT_BINARY_DIR}/${OHMIRA_SETUP_NAME}")
set(OHMIRA_ICON "${PROJECT_SOURCE_DIR}/assets/icon.ico")
set(OHMIRA_EXE "$<TARGET_FILE:ohmira>")

# The setup and the uninstaller it writes are signed (Authenticode) with this certificate and
# key, at the release date. The defaults are a test certificate of the tree's, which no Windows
# trusts: a publisher sets its own (README, "Signing the setup").
find_program(OHMIRA_OSSLSIGNCODE osslsigncode)
set(OHMIRA_SIGNING_CERT "${PROJECT_SOURCE_DIR}/data/signing/test-cert.pem" CACHE FILEPATH
    "PEM certificate (chain) the Windows setup is signed with")
set(OHMIRA_SIGNING_KEY "${PROJECT_SOURCE_DIR}/data/signing/test-key.pem" CACHE FILEPATH
    "PEM private key the Windows setup is signed with")
if(OHMIRA_OSSLSIGNCODE)
  set(_sign "\"${PROJECT_SOURCE_DIR}/tools/sign-exe.sh\" \"%1\" \"${OHMIRA_SIGNING_CERT}\" \"${OHMIRA_SIGNING_KEY}\" ${OHMIRA_RELEASE_EPOCH}")
  set(OHMIRA_NSIS_SIGNING "!uninstfinalize '${_sign}' = 0\n!finalize '${_sign}' = 0")
else()
  message(STATUS "osslsigncode not found: the Windows setup is not signed")
  set(OHMIRA_NSIS_SIGNING "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/ohmira.nsi.in ${PROJECT_BINARY_DIR}/ohmira.nsi.tmp @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/ohmira.nsi INPUT ${PROJECT_BINARY_DIR}/ohmira.nsi.tmp)

add_custom_command(
  OUTPUT ${OHMIRA_SETUP_PATH}
  COMMAND ${OHMIRA_MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8 ${PROJECT_BINARY_DIR}/ohmira.nsi
  DEPENDS ohmira ${PROJECT_BINARY_DIR}/ohmira.nsi ${OHMIRA_ICON} ${OHMIRA_SIGNING_CERT}
          ${OHMIRA_SIGNING_KEY} $<$<BOOL:${OHMIRA_NSIS_X86}>:${OHMIRA_SETUP_X86_EXE}>
  COMMENT "Building ${OHMIRA_SETUP_NAME}"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${OHMIRA_SETUP_PATH})
