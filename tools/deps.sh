#!/usr/bin/env bash
# Installs the Debian packages that a task needs, and only those that are missing.
# Usage: tools/deps.sh core|run|test|screenshots|package
set -euo pipefail

core=(cmake g++ make)
run=("${core[@]}" qt6-base-dev libjpeg62-turbo-dev fonts-wine xdg-utils)
test=("${run[@]}" libgtest-dev libbenchmark-dev xvfb xauth locales clang libclang-rt-14-dev
      libxcb1-dev libxcb-damage0-dev xdotool x11-utils dpkg-dev file desktop-file-utils appstream
      lintian)

case "${1:-}" in
  core) wanted=("${core[@]}" libgtest-dev libbenchmark-dev) ;;
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  screenshots) wanted=("${run[@]}" xvfb xauth locales xdotool imagemagick) ;;
  package) wanted=(dpkg-dev file desktop-file-utils appstream lintian) ;;
  *) echo "usage: $0 core|run|test|screenshots|package" >&2; exit 2 ;;
esac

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
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Czech runs need a Czech locale, which a fresh Debian does not generate.
if [[ "$1" == test || "$1" == screenshots ]] &&
  ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  $sudo localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi
