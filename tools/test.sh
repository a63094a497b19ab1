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

stage "The core on 64-bit ARM (binary128 long double), its suite under qemu"
tools/deps.sh arm
cmake --preset arm-core -DOHMIRA_WERROR=ON >/dev/null
# glibc warns of GoogleTest's getaddrinfo in a static program; the tests never call it.
cmake --build --preset arm-core -j"$jobs" 2>&1 |
  { grep -v -e "in statically linked applications" -e "SocketWriter::MakeConnection" || true; }
tools/quiet-ctest.sh --preset arm-core -j"$jobs"
tools/texts-diff.sh 100000 20261217 build/core/tests/core_texts \
  "qemu-aarch64 build/arm-core/tests/core_texts"

stage "The core on 32-bit ARM (armhf: long double is a double, no 128-bit integer), under qemu"
cmake --preset arm32-core -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset arm32-core -j"$jobs" 2>&1 |
  { grep -v -e "in statically linked applications" -e "SocketWriter::MakeConnection" || true; }
tools/quiet-ctest.sh --preset arm32-core -j"$jobs"
tools/texts-diff.sh 100000 20261217 build/core/tests/core_texts \
  "qemu-arm build/arm32-core/tests/core_texts"

stage "Every suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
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

stage "The Windows program: cross-built with mingw-w64, its suites under Wine"
tools/deps.sh windows
cmake --preset windows -DOHMIRA_WERROR=ON -DOHMIRA_TESTS=ON >/dev/null
cmake --build --preset windows -j"$jobs"
# One exe that needs nothing but the system's own DLLs; SHELL32.DLL is loaded when the first
# address is opened, so it is not among the imports.
imports=$(x86_64-w64-mingw32-objdump -p build/windows/ui/ohmira.exe |
  awk '/DLL Name:/ { print toupper($3) }' | sort | tr '\n' ' ')
expected="COMCTL32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL "
if [[ "$imports" != "$expected" ]]; then
  echo "ohmira.exe imports $imports; only $expected are allowed" >&2
  exit 1
fi
echo "ohmira.exe imports only $imports($(stat -c %s build/windows/ui/ohmira.exe) bytes)"
# Loaded at a random place, with the whole 64-bit range for it, and its data never run: dynamic
# base (0x40), high-entropy VA (0x20) and NX compatibility (0x100), as binutils 2.40 sets them.
characteristics=$(x86_64-w64-mingw32-objdump -p build/windows/ui/ohmira.exe |
  awk '/^DllCharacteristics/ { print $2 }')
if (( (0x$characteristics & 0x160) != 0x160 )); then
  echo "ohmira.exe has DllCharacteristics 0x$characteristics, without all of 0x160" >&2
  exit 1
fi
echo "ohmira.exe: DllCharacteristics 0x$characteristics (dynamic base, high-entropy VA, NX)"
tools/wine-tests.sh build/windows
echo "-- the setup program and the portable exe"
tools/wine-delivery-tests.sh build/windows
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
