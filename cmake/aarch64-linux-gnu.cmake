# Builds the calculation core and its tests for 64-bit ARM Linux, where long double is IEEE
# binary128, with Debian's cross compiler; the tests run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(OHMIRA_CROSS_TRIPLET aarch64-linux-gnu)
set(OHMIRA_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
