#!/usr/bin/env bash
# Builds the Debian package in a build folder and checks what it holds: the program, the desktop
# entry, the icons, the AppStream metadata and the Debian documents, then runs
# desktop-file-validate, appstreamcli and lintian on them.
# Usage: tools/check-package.sh [build folder, default build/release]
# Builds and cpack runs take the machine's build lock (tools/lib.sh), so they never overlap with
# other builds on the machine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$OHMIRA_ROOT
build=$(realpath -m "${1:-$root/build/release}")
app_id=cz.example.Ohmira

# Tools that the checks need, installed only when missing.
"$root/tools/deps.sh" package

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

# Configure a fresh default folder; build, so that a changed CMakeLists.txt regenerates the
# CPack configuration before cpack reads it.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  if [[ "$build" != "$root/build/release" ]]; then
    echo "$build is not a configured build folder" >&2
    exit 1
  fi
  (cd "$root" && locked cmake --preset release >/dev/null)
fi
locked cmake --build "$build" -j"$(nproc)" >/dev/null
if [[ ! -f "$build/CPackConfig.cmake" ]]; then
  echo "$build has no CPack configuration (was it configured with OHMIRA_GUI=OFF?)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== cpack -G DEB in $build"
if ! (cd "$build" && locked cpack -G DEB) >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "cpack failed" >&2
  exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log" | tail -n 1)
if [[ -z "$deb" || ! -f "$deb" ]]; then
  cat "$work/cpack.log"
  echo "cpack named no .deb file" >&2
  exit 1
fi
echo "package: $deb"

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
field() { dpkg-deb -f "$deb" "$1"; }

echo "== Control fields"
version=$(field Version)
[[ "$(field Package)" == ohmira ]] && pass "Package: ohmira" || fail "Package is '$(field Package)'"
[[ "$version" == 1.0.0 ]] && pass "Version: $version" || fail "Version is '$version', not 1.0.0"
depends=$(field Depends)
for dependency in fonts-wine xdg-utils libqt6widgets6 libc6; do
  # Each entry of Depends is a package name, maybe followed by a version constraint.
  if tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -q "^$dependency\( \|$\)"; then
    pass "Depends on $dependency"
  else
    fail "Depends lacks $dependency: $depends"
  fi
done
[[ "$(field Recommends)" == qt6-wayland ]] && pass "Recommends: qt6-wayland" ||
  fail "Recommends is '$(field Recommends)', not qt6-wayland"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@example\.com\>$ ]] && pass "Maintainer: $(field Maintainer)" ||
  fail "Maintainer '$(field Maintainer)' is not 'Name <someone@example.com>'"
[[ "$(field Section)" =~ ^(math|utils)$ ]] && pass "Section: $(field Section)" ||
  fail "Section is '$(field Section)'"
[[ "$(field Homepage)" == https://* ]] && pass "Homepage: $(field Homepage)" ||
  fail "Homepage is '$(field Homepage)'"
# The long description is the lines after the synopsis; it must say more than the synopsis.
[[ $(field Description | sed 1d | tr -d ' .\n') ]] && pass "Description has a long part" ||
  fail "Description has no long part"

echo "== Files"
binary=usr/bin/ohmira
desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
doc=usr/share/doc/ohmira
manpage=usr/share/man/man1/ohmira.1.gz
has() {  # $1 is a path in the package
  if [[ -f "$tree/$1" ]]; then pass "$1"; return 0; fi
  fail "$1 is missing"
  return 1
}
if has "$binary"; then
  info=$(file -b "$tree/$binary")
  [[ -x "$tree/$binary" && "$info" == ELF* ]] || fail "$binary is not an executable ELF file: $info"
  [[ "$info" == *", stripped"* ]] || fail "$binary is not stripped: $info"
fi
has "$desktop" || true
has "$metainfo" || true
for size in 16 22 24 32 48 64 128 256 512; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if has "$icon"; then
    info=$(file -b "$tree/$icon")
    [[ "$info" == "PNG image data, $size x $size,"* ]] || fail "$icon is not a $size px PNG: $info"
  fi
done
svg=usr/share/icons/hicolor/scalable/apps/$app_id.svg
if has "$svg"; then
  grep -q '<svg' "$tree/$svg" || fail "$svg is not an SVG image"
fi
if has "$doc/copyright"; then
  head -n 1 "$tree/$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$doc/copyright is not in the machine-readable format"
  grep -q '^License: MIT$' "$tree/$doc/copyright" || fail "$doc/copyright names no MIT license"
fi
if has "$doc/changelog.gz"; then
  top=$(gzip -dc "$tree/$doc/changelog.gz" | head -n 1)
  [[ "$top" == "ohmira ($version) "* ]] || fail "the changelog starts with '$top', not version $version"
fi
if has "$manpage"; then
  gzip -t "$tree/$manpage" || fail "$manpage is not a gzip file"
fi

echo "== Owners and permissions"
bad=$(dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print "owner " $2 ": " $6; next }
  /^d/ && $1 != "drwxr-xr-x" { print $1 ": " $6; next }
  /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print $1 ": " $6; next }
  /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print $1 ": " $6 }')
[[ -z "$bad" ]] && pass "root/root, 755 directories and programs, 644 files" || fail "wrong owner or mode: $bad"

echo "== Desktop entry"
if [[ -f "$tree/$desktop" ]]; then
  key() { sed -n "s/^$1=//p" "$tree/$desktop" | head -n 1; }
  if desktop-file-validate "$tree/$desktop"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
  [[ "$(key Exec)" == ohmira ]] || fail "Exec is '$(key Exec)', not ohmira"
  [[ "$(key Name)" == Ohmira ]] || fail "Name is '$(key Name)'"
  for localized in 'Name\[cs\]' 'Comment\[cs\]' Comment Keywords; do
    [[ -n "$(key "$localized")" ]] || fail "the desktop entry has no ${localized//\\/}"
  done
  [[ "$(key Terminal)" == false ]] || fail "Terminal is not false"
  [[ "$(key Icon)" == "$app_id" ]] || fail "Icon is '$(key Icon)', not the installed icon $app_id"
fi

echo "== AppStream metadata"
if [[ -f "$tree/$metainfo" ]]; then
  if appstreamcli validate --no-net "$tree/$metainfo"; then pass "appstreamcli validate"; else fail "appstreamcli validate"; fi
  xml=$(cat "$tree/$metainfo")
  grep -q "<id>$app_id</id>" <<<"$xml" || fail "the metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" <<<"$xml" ||
    fail "the metainfo launches no $app_id.desktop"
  grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" <<<"$xml" ||
    fail "the metainfo has no release $version with a date"
  grep -q '<binary>ohmira</binary>' <<<"$xml" || fail "the metainfo provides no binary ohmira"
  for tag in name summary; do
    grep -q "<$tag xml:lang=\"cs\">" <<<"$xml" || fail "the metainfo has no Czech $tag"
  done
  grep -q '<p xml:lang="cs">' <<<"$xml" || fail "the metainfo has no Czech description"
  [[ "$xml" != *@*@* ]] || fail "the metainfo keeps an unreplaced @VARIABLE@"
  images=$(sed -n 's:.*<image[^>]*>\([^<]*\)</image>.*:\1:p' <<<"$xml")
  for shot in 1-home 2-cross-section 3-breaker 4-conductor; do
    grep -q "^https://[^/]\+/.*/$shot\.png$" <<<"$images" || fail "no https screenshot $shot.png"
  done
  # Each screenshot needs a caption in English and one in Czech.
  uncaptioned=$(awk '
    /<screenshot[ >]/ { inside = 1; en = 0; cs = 0; image = "" }
    inside && /<caption>/ { en = 1 }
    inside && /<caption xml:lang="cs">/ { cs = 1 }
    inside && /<image/ { image = $0 }
    /<\/screenshot>/ { inside = 0; if (!en || !cs) print image }' <<<"$xml")
  [[ -z "$uncaptioned" ]] || fail "screenshots without an English and a Czech caption: $uncaptioned"
fi

echo "== lintian"
status=0
# With the informational tags, which is where lintian reports what the build did not harden.
lintian -I --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
errors=$(grep -c '^E: ' "$work/lintian.log" || true)
warnings=$(grep -c '^W: ' "$work/lintian.log" || true)
if ((errors)); then
  fail "lintian reports $errors errors"
elif ((status)); then
  fail "lintian stopped with status $status"
else
  pass "lintian: no errors, $warnings warnings"
fi
hardening=$(grep -c ' hardening-' "$work/lintian.log" || true)
((hardening == 0)) && pass "lintian: no hardening tag" || fail "lintian reports $hardening hardening tags"

echo "== Hardening of usr/bin/ohmira, as Debian builds its packages"
program="$tree/usr/bin/ohmira"
dynamic=$(readelf -dW "$program")
grep -q 'BIND_NOW' <<<"$dynamic" && pass "bound now (BIND_NOW)" || fail "no BIND_NOW"
grep -q 'Flags:.*PIE' <<<"$dynamic" && pass "position independent (PIE)" || fail "not PIE"
readelf -lW "$program" | grep -q GNU_RELRO && pass "read-only relocations (GNU_RELRO)" ||
  fail "no GNU_RELRO"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" && pass "the stack protector" || fail "no stack protector"
fortified=$(grep -c '__[a-z_]*_chk@' <<<"$symbols" || true)
((fortified > 0)) && pass "fortified calls: $fortified" || fail "no fortified call (_FORTIFY_SOURCE)"

echo
if ((failures)); then
  echo "check-package: $failures problems in $(basename "$deb")"
  exit 1
fi
echo "check-package: $(basename "$deb") is fine (lintian warnings: $warnings)"
