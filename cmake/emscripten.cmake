# Builds the calculation core and its tests for WebAssembly with Debian's emscripten; the tests run
# under Node.js. Debian's emscripten has its system libraries prebuilt and its cache read-only, so
# plain C++ builds offline and nothing is fetched.
find_program(OHMIRA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${OHMIRA_NODE}")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# em++'s JavaScript optimizer needs Debian's acorn, which a node other than Debian's does not find
# by itself.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# The linker goes through tools/asyncify-link.py, which gives a program that waits Asyncify only
# where a wait can happen, and runs every other link as it is.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs /usr/bin/python3
    ${CMAKE_CURRENT_LIST_DIR}/../tools/asyncify-link.py)

# The core reports errors as C++ exceptions, which emscripten catches only when asked to.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# The programs that run under Node.js: the loader fetch()es a separate .wasm whenever Node has
# fetch(), which fails on a file path; one file with the wasm inside avoids it.
set(OHMIRA_NODE_PROGRAM_OPTIONS -sSINGLE_FILE=1)
