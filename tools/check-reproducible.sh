#!/usr/bin/env bash
# Builds what a user receives a second time, from the same sources in another build folder, and
# compares the two byte for byte: for windows ohmira.exe and the setup program, for debian the
# Debian package, for web every file of the site (the compressed copies among them) and the
# release file that holds them. The first build is the preset's folder, built already.
#   tools/check-reproducible.sh windows|windows-x86|debian|web
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$OHMIRA_ROOT"
jobs=$(nproc)

same() {  # $1 $2 files, $3 what they are
  if cmp -s "$1" "$2"; then
    echo "ok:   $3 is byte-identical from two build folders ($(stat -c %s "$1") bytes, sha256 $(sha256sum "$1" | cut -c1-16))"
  else
    echo "FAIL: $3 differs between $1 and $2" >&2
    cmp "$1" "$2" | head -n 3 >&2 || true
    exit 1
  fi
}

case "${1:-}" in
  windows)
    first=build/windows second=build/windows-again
    locked cmake --preset windows -B "$second" -DOHMIRA_TESTS=OFF >/dev/null
    locked cmake --build "$first" -j"$jobs" --target ohmira installer >/dev/null
    locked cmake --build "$second" -j"$jobs" --target ohmira installer >/dev/null
    same "$first/ui/ohmira.exe" "$second/ui/ohmira.exe" ohmira.exe
    setup=$(basename "$(setup_exe "$first")")
    same "$first/$setup" "$second/$setup" "$setup"
    ;;
  windows-x86)
    first=build/windows-x86 second=build/windows-x86-again
    locked cmake --preset windows-x86 -B "$second" -DOHMIRA_TESTS=OFF >/dev/null
    locked cmake --build "$first" -j"$jobs" --target ohmira >/dev/null
    locked cmake --build "$second" -j"$jobs" --target ohmira >/dev/null
    same "$first/ui/ohmira.exe" "$second/ui/ohmira.exe" "the 32-bit ohmira.exe"
    ;;
  debian)
    first=build/release second=build/release-again
    locked cmake --preset release -B "$second" -DOHMIRA_TESTS=OFF -DOHMIRA_BENCH=OFF >/dev/null
    packages=()
    for folder in "$first" "$second"; do
      locked cmake --build "$folder" -j"$jobs" >/dev/null
      log=$(cd "$folder" && locked cpack -G DEB 2>&1)
      packages+=("$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log" | tail -n 1)")
    done
    same "${packages[0]}" "${packages[1]}" "$(basename "${packages[0]}")"
    ;;
  web)
    first=build/web second=build/web-again
    locked cmake --preset web -B "$second" -DOHMIRA_TESTS=OFF >/dev/null
    locked cmake --build "$first" -j"$jobs" --target web_release >/dev/null
    locked cmake --build "$second" -j"$jobs" --target web_release >/dev/null
    (cd "$first/site" && find . -type f | sort) >"$second/first-files"
    (cd "$second/site" && find . -type f | sort) >"$second/second-files"
    same "$second/first-files" "$second/second-files" "the list of the site's files"
    while read -r file; do
      same "$first/site/$file" "$second/site/$file" "site/${file#./}"
    done <"$second/first-files"
    release=$(cd "$first" && ls -t ohmira-web-*.tar.gz | head -n 1)
    same "$first/$release" "$second/$release" "$release"
    ;;
  *) echo "usage: $0 windows|windows-x86|debian|web" >&2; exit 2 ;;
esac
