# What the ARM Linux toolchain files share: Debian's cross compiler for OHMIRA_CROSS_TRIPLET, the
# libraries and headers of its own folder, static programs (so qemu needs no ARM libraries), and
# qemu's user-mode emulator OHMIRA_CROSS_QEMU to run the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${OHMIRA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${OHMIRA_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${OHMIRA_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(OHMIRA_QEMU ${OHMIRA_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${OHMIRA_QEMU}")
