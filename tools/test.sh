#!/usr/bin/env bash
# Builds and runs every test: the core alone without Qt, the whole suite under the sanitizers,
# the fuzz targets for a short while, the browser program in three engines, the Windows program
# and its setup under Wine, the Debian package check, and last the release build, whose ctest
# summary ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
root=$PWD

# Each stage prints its name, and its time once it is done.
stage_name="" stage_start=$SECONDS
stage() {
  [[ -z "$stage_name" ]] || echo "-- $stage_name: $((SECONDS - stage_start)) s"
  stage_name=$1 stage_start=$SECONDS
  [[ -z "$1" ]] || echo "== $1"
}

stage "Installing what the tests need"
tools/deps.sh test

stage "The calculation core alone, with Qt out of reach"
cmake --preset core -DOHMIRA_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build --preset core -j"$jobs"
tools/quiet-ctest.sh --preset core -j"$jobs"

stage "The core in the software extended real, held against the x87 unit"
cmake --preset core-soft -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset core-soft -j"$jobs"
tools/quiet-ctest.sh --preset core-soft -j"$jobs"
echo "-- the same texts through the x87 core and the soft one"
tools/texts-diff.sh 1000000 20261217 build/core/tests/core_texts build/core-soft/tests/core_texts

stage "The core in WebAssembly (emscripten), its suite under Node.js"
tools/deps.sh wasm
cmake --preset wasm-core -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset wasm-core -j"$jobs"
tools/quiet-ctest.sh --preset wasm-core -j"$jobs"
tools/texts-diff.sh 100000 20261217 build/core/tests/core_texts \
  "node build/wasm-core/tests/core_texts.js"

# The core for an ARM Linux, its suite under qemu and its texts against the x87 build's.
core_under_qemu() {  # preset, qemu
  cmake --preset "$1" -DOHMIRA_WERROR=ON >/dev/null
  # glibc warns of GoogleTest's getaddrinfo in a static program; the tests never call it.
  cmake --build --preset "$1" -j"$jobs" 2>&1 |
    { grep -v -e "in statically linked applications" -e "SocketWriter::MakeConnection" || true; }
  tools/quiet-ctest.sh --preset "$1" -j"$jobs"
  tools/texts-diff.sh 100000 20261217 build/core/tests/core_texts "$2 build/$1/tests/core_texts"
}

stage "The core on 64-bit ARM (binary128 long double), its suite under qemu"
tools/deps.sh arm
core_under_qemu arm-core qemu-aarch64

stage "The core on 32-bit ARM (armhf: long double is a double, no 128-bit integer), under qemu"
core_under_qemu arm32-core qemu-arm

stage "Every suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset asan -j"$jobs"
# The sanitizers' options (leaks on, the system libraries' own suppressed) are the test preset's.
tools/quiet-ctest.sh --preset asan -j"$jobs"

stage "Fuzz targets, briefly, on their corpora"
cmake --preset fuzz -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset fuzz -j"$jobs"
tools/quiet-ctest.sh --preset fuzz -j"$jobs"

stage "The browser program: WebAssembly with emscripten, its suites in Chromium, WebKit, Firefox"
tools/deps.sh web
cmake --preset web -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset web -j"$jobs"
# The browser tools of the tests, pinned in tests/web/package-lock.json.
mkdir -p build/web/node
cp tests/web/package.json tests/web/package-lock.json build/web/node/
(cd build/web/node && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
tools/quiet-ctest.sh --preset web -j"$jobs"
tools/check-reproducible.sh web
# What a first visit transfers, as the headers check measured it over nginx.
grep -ho "a first visit transfers .*" build/web/Testing/Temporary/LastTest.log

# One exe that needs nothing but the system's own DLLs; SHELL32.DLL is loaded when the first
# address is opened, so it is not among the imports. Loaded at a random place and its data never
# run: dynamic base (0x40) and NX compatibility (0x100), and for 64 bits the whole range for it,
# high-entropy VA (0x20), as binutils 2.40 sets them.
check_exe() {  # build folder, objdump, DllCharacteristics wanted
  local exe=$1/ui/ohmira.exe imports characteristics
  imports=$("$2" -p "$exe" | awk '/DLL Name:/ { print toupper($3) }' | sort | tr '\n' ' ')
  local expected="COMCTL32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL "
  if [[ "$imports" != "$expected" ]]; then
    echo "$exe imports $imports; only $expected are allowed" >&2
    exit 1
  fi
  characteristics=$("$2" -p "$exe" | awk '/^DllCharacteristics/ { print $2 }')
  if (( (0x$characteristics & $3) != $3 )); then
    echo "$exe has DllCharacteristics 0x$characteristics, without all of $3" >&2
    exit 1
  fi
  echo "$exe imports only $imports($(stat -c %s "$exe") bytes), DllCharacteristics 0x$characteristics"
}

stage "The 32-bit Windows program: cross-built for i686, its suites under 32-bit Wine"
tools/deps.sh windows
tools/deps.sh windows-x86
cmake --preset windows-x86 -DOHMIRA_WERROR=ON -DOHMIRA_TESTS=ON >/dev/null
cmake --build --preset windows-x86 -j"$jobs"
check_exe build/windows-x86 i686-w64-mingw32-objdump 0x140
# The 64-bit core's texts to compare with; its build, configured after the 32-bit one, makes the
# setup that holds both programs.
cmake --preset windows -DOHMIRA_WERROR=ON -DOHMIRA_TESTS=ON >/dev/null
cmake --build --preset windows -j"$jobs" --target core_texts
tools/wine32-tests.sh build/windows-x86 build/windows
tools/check-reproducible.sh windows-x86

stage "The Windows program: cross-built with mingw-w64, its suites under Wine"
cmake --preset windows -DOHMIRA_WERROR=ON -DOHMIRA_TESTS=ON >/dev/null
cmake --build --preset windows -j"$jobs"
check_exe build/windows x86_64-w64-mingw32-objdump 0x160
tools/wine-tests.sh build/windows
echo "-- the setup program and the portable exe"
tools/wine-delivery-tests.sh build/windows
echo "-- the one setup in a 32-bit prefix: the 32-bit program"
WINEARCH=win32 tools/wine-delivery-tests.sh build/windows build/windows-x86
tools/check-reproducible.sh windows

stage "The whole program"
cmake --preset release -DOHMIRA_WERROR=ON -DOHMIRA_TESTS=ON -DOHMIRA_BENCH=ON >/dev/null
cmake --build --preset release -j"$jobs"

stage "The window on Wayland: Weston, qt6-wayland, real keys"
tools/quiet-ctest.sh --preset release -L wayland

stage "The Debian package"
tools/check-package.sh build/release
tools/check-reproducible.sh debian
# The last stage's time is ctest's own, in its summary, which ends the output.
stage "Every suite of the whole program"

ctest --preset release -j"$jobs" -LE wayland
