# Cross-builds the Windows program (64-bit; 32-bit through mingw-w64-i686.cmake) on Debian with
# mingw-w64. The POSIX-thread compilers, since GoogleTest needs std::mutex, which the win32-thread
# ones lack. Everything is linked statically: the exe needs no DLL besides the system's own.
if(NOT DEFINED OHMIRA_MINGW_ARCH)
  set(OHMIRA_MINGW_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
if(OHMIRA_MINGW_ARCH STREQUAL i686)
  set(CMAKE_SYSTEM_PROCESSOR X86)
  set(_ohmira_deps windows-x86-deps)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
  set(_ohmira_deps windows-deps)
endif()
set(CMAKE_C_COMPILER ${OHMIRA_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${OHMIRA_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${OHMIRA_MINGW_ARCH}-w64-mingw32-windres)

# Libraries come from mingw's own folder and from the ones tools/deps.sh builds for Windows.
set(OHMIRA_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/${_ohmira_deps}" CACHE PATH
    "Where tools/deps.sh installs the libraries built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${OHMIRA_MINGW_ARCH}-w64-mingw32 "${OHMIRA_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Sections aligned to pages in the file as in memory: Wine then maps the exe from the file, page by
# page as it is touched, instead of reading all of it into private memory (1.1 MB).
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -Wl,--file-alignment=4096")
# A release exe carries no symbols or debugging sections (the runtime libraries bring some).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The tests run under Wine, through a wrapper that sets it up the same way every time; the 32-bit
# build's in a 32-bit prefix, which stands for a 32-bit Windows.
if(OHMIRA_MINGW_ARCH STREQUAL i686)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine32-run.sh")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh")
endif()
