# Builds the calculation core and its tests for 32-bit ARM Linux (armhf), where long double is a
# double and no 128-bit integer exists, with Debian's cross compiler; the tests run under qemu's
# user-mode emulator.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(OHMIRA_CROSS_TRIPLET arm-linux-gnueabihf)
set(OHMIRA_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
