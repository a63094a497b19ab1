# Cross-builds the Windows program for 32-bit Windows (i686), as mingw-w64.cmake does for 64-bit.
set(OHMIRA_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
