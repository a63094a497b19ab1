#!/usr/bin/env bash
# Installs the Debian packages that a task needs, and only those that are missing.
# Usage: tools/deps.sh core|run|test|screenshots|package|windows|windows-x86|wasm|arm|web
# "windows" also builds the libraries of the Windows program (libjpeg-turbo from Debian's own
# source package, with the same toolchain) into build/windows-deps, once; "windows-x86" the same
# for the 32-bit program into build/windows-x86-deps, with 32-bit Wine (the i386 architecture).
set -euo pipefail

core=(cmake g++ make)
run=("${core[@]}" qt6-base-dev libjpeg62-turbo-dev fonts-wine xdg-utils)
test=("${run[@]}" libgtest-dev libbenchmark-dev xvfb xauth locales clang libclang-rt-14-dev
      libxcb1-dev libxcb-damage0-dev xdotool x11-utils dpkg-dev file desktop-file-utils appstream
      lintian qt6ct adwaita-qt6 fonts-dejavu-core python3-pyatspi gir1.2-atspi-2.0 at-spi2-core
      dbus weston qt6-wayland)
windows=(cmake make nsis g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
         binutils-mingw-w64-x86-64 wine64 nasm googletest dpkg-dev xvfb xauth x11-utils fonts-wine
         osslsigncode file)
# The 32-bit program: the i686 compilers, and Wine's 32-bit half for a 32-bit prefix.
windows_x86=("${windows[@]}" g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
             binutils-mingw-w64-i686 wine32:i386)
# The core in WebAssembly under Node.js, and for 64-bit ARM under qemu; GoogleTest from its
# sources, built with each toolchain.
wasm=(cmake make emscripten nodejs googletest)
# The browser program: its split in two (binaryen's wasm-split), its fonts (fonts-wine; woff2 and
# python3-fonttools to pack them), its precompressed files (brotli), Chromium and WebKitGTK with
# their drivers for its tests (WebKitGTK on Xvfb, with a desktop's font settings from xsettingsd,
# in a Czech locale), Firefox ESR (driven through its own protocol, as Debian has no
# geckodriver), and nginx over https (openssl for its certificate, curl to read what it sends) as
# a host serves the site, with h2load (nghttp2-client) for a crowd of clients, and Apache
# (apache2-bin alone, which starts no service; media-types for its /etc/mime.types) beside it.
web=("${wasm[@]}" binaryen fonts-wine woff2 python3 brotli chromium chromium-driver
     python3-selenium webkit2gtk-driver xvfb xauth xsettingsd locales firefox-esr python3-fonttools
     nginx-light libnginx-mod-http-brotli-static openssl curl nghttp2-client apache2-bin
     media-types)
arm=(cmake make g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user googletest)

case "${1:-}" in
  core) wanted=("${core[@]}" libgtest-dev libbenchmark-dev) ;;
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  screenshots) wanted=("${run[@]}" xvfb xauth locales xdotool imagemagick openbox) ;;
  package) wanted=(dpkg-dev file desktop-file-utils appstream lintian) ;;
  windows) wanted=("${windows[@]}") ;;
  windows-x86) wanted=("${windows_x86[@]}") ;;
  wasm) wanted=("${wasm[@]}") ;;
  arm) wanted=("${arm[@]}") ;;
  web) wanted=("${web[@]}") ;;
  *) echo "usage: $0 core|run|test|screenshots|package|windows|windows-x86|wasm|arm|web" >&2; exit 2 ;;
esac

# wine32:i386 comes from the i386 architecture, which a fresh Debian does not have.
if [[ "$1" == windows-x86 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  [[ $(id -u) -eq 0 ]] && dpkg --add-architecture i386 || sudo dpkg --add-architecture i386
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  # Installing nginx starts its service on port 80; the tests start their own servers, so no
  # service may start while packages install (policy-rc.d's 101).
  policy=/usr/sbin/policy-rc.d
  own_policy=""
  if [[ ! -e $policy ]]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=1
  fi
  status=0
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || status=$?
  [[ -z $own_policy ]] || $sudo rm -f "$policy"
  ((status == 0)) || exit "$status"
  # An nginx installed here is the tests' alone: its service stays off at the next boot too.
  if [[ " ${missing[*]} " == *" nginx-light "* ]] && command -v systemctl >/dev/null; then
    $sudo systemctl disable --now nginx >/dev/null 2>&1 || true
  fi
fi

# The Czech runs need a Czech locale, which a fresh Debian does not generate; WebKitGTK's English
# runs an English one.
if [[ "$1" == test || "$1" == screenshots || "$1" == web ]]; then
  for locale in cs_CZ en_US; do
    locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8\$" ||
      $sudo localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  done
fi

[[ "$1" == windows || "$1" == windows-x86 ]] || exit 0

# libjpeg for Windows: Debian's libjpeg-turbo source, fetched through a source list that is
# added for the suites this machine already uses and removed again, and built static with the
# Windows toolchain (with its SIMD code, which needs nasm).
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ "$1" == windows-x86 ]]; then
  deps=$root/build/windows-x86-deps toolchain=$root/cmake/mingw-w64-i686.cmake
else
  deps=$root/build/windows-deps toolchain=$root/cmake/mingw-w64.cmake
fi
[[ -f "$deps/lib/libjpeg.a" ]] && exit 0
work=$(mktemp -d)
sources=/etc/apt/sources.list.d/ohmira-deb-src.sources
cleanup() {
  $sudo rm -f "$sources" "${sources%.sources}.list"
  rm -rf "$work"
}
trap cleanup EXIT
if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ "$file" == "$sources" ]] && continue
    sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/; /^#/d; p' "$file"
    echo
  done | $sudo tee "$sources" >/dev/null
fi
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $sudo tee "${sources%.sources}.list" >/dev/null
fi
echo "Fetching Debian's libjpeg-turbo source"
$sudo apt-get update -q >/dev/null
(cd "$work" && apt-get source -q libjpeg-turbo >/dev/null 2>&1)
$sudo rm -f "$sources" "${sources%.sources}.list"
$sudo apt-get update -q >/dev/null
source_dir=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[[ -n "$source_dir" ]] || { echo "apt-get source libjpeg-turbo gave no source" >&2; exit 1; }
echo "Building $(basename "$source_dir") for Windows"
cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON >/dev/null
cmake --build "$work/build" -j"$(nproc)" --target jpeg-static >/dev/null
# Only the library and its headers are wanted.
mkdir -p "$deps/lib" "$deps/include"
cp "$work/build/libjpeg.a" "$deps/lib/"
cp "$source_dir/jpeglib.h" "$source_dir/jmorecfg.h" "$source_dir/jerror.h" \
  "$work/build/jconfig.h" "$deps/include/"
echo "libjpeg for Windows: $deps/lib/libjpeg.a"
