#!/usr/bin/env bash
# Checks the two ways the Windows program reaches a user, under Wine on a display of its own, in
# a fresh prefix: the setup program installs for the current user, installs again over itself and
# uninstalls, leaving nothing behind; the portable exe runs from an empty folder and writes
# nothing. Registry and files are compared with the Wine server stopped, since it writes the
# registry to disk only when it ends; key names are compared, not values, as Wine rewrites some
# values of its own.
# With WINEARCH=win32 and the 32-bit build's folder as the second argument, the same in a 32-bit
# prefix, where the one setup must install the 32-bit program.
#   tools/wine-delivery-tests.sh [build folder [folder of the program it installs]]
#   (default build/windows for both, with the installer built)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$OHMIRA_ROOT
build=$(cd "${1:-$root/build/windows}" && pwd)
program_build=$(cd "${2:-$build}" && pwd)
own_display "$0" "$build" "$program_build"
use_prefix "$program_build/delivery-prefix"
wine=$WINE
server=$WINESERVER

exe=$program_build/ui/ohmira.exe
setup=$(setup_exe "$build")
check=$program_build/tests/start_check.exe
echo "== In a ${WINEARCH:-win64} prefix: the setup must install $(file -b "$exe" | cut -d, -f1)"
for file in "$exe" "$setup" "$check"; do
  [[ -f "$file" ]] || { echo "missing ${file:-the setup program}: build the targets ohmira, installer and start_check" >&2; exit 1; }
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
work=$(mktemp -d)
trap '"$server" -k 2>/dev/null || true; rm -rf "$work"' EXIT

rm -rf "$WINEPREFIX"
"$root/tools/wine-prefix.sh" 96
# Wine's own first-start writes (its desktop, its shell folders) come before the first record.
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
home=$WINEPREFIX/drive_c/users/$user
instdir=$home/AppData/Local/Programs/Ohmira
instdir_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Ohmira"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ohmira.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ohmira'

# The server ends a few seconds after the last program; a program that keeps running fails it.
stop_server() {
  if ! timeout 60 "$server" -w; then
    echo "the Wine server did not end within 60 s of the last program" >&2
    "$server" -k 2>/dev/null || true
    return 1
  fi
}
# Records the key names of the prefix's registry and the files under drive_c/users, Temp aside.
record() {
  stop_server
  (cd "$WINEPREFIX/drive_c/users" && find . -path '*/Temp' -prune -o -print | sort) >"$work/$1.files"
  # Wine writes its own colours under Control Panel the first time one of its programs needs them.
  sed -n 's/^\(\[.*\]\) [0-9]*$/\1/p' "$WINEPREFIX"/{system,user,userdef}.reg |
    grep -vxF '[Control Panel\\Colors]' | sort >"$work/$1.keys"
}
# Compares two records; prints what the second one gained or lost.
same_as() {
  local kind status=0
  for kind in files keys; do
    if ! diff "$work/$1.$kind" "$work/$2.$kind" >"$work/diff" 2>&1; then
      fail "$3: the $kind differ ($(grep -c '^[<>]' "$work/diff" || true) lines)"
      sed -n 's/^> /  new: /p; s/^< /  gone: /p' "$work/diff" | head -n 20
      status=1
    fi
  done
  ((status)) || pass "$3: the same registry keys and the same files under drive_c/users"
}
value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
started() {
  local out
  if out=$("$wine" "$check" "$1" 2>&1 | tr -d '\r'); then
    pass "$2 starts and works: $(grep -c '^start_check' <<<"$out") steps"
  else
    fail "$2 did not start or work"
  fi
  sed 's/^/  /' <<<"$out"
}

echo "== The setup program: $(basename "$setup"), $(stat -c %s "$setup") bytes"
record before-install
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the silent setup ended with status $?"
installed() {
  local instdir=${2:-$instdir} instdir_windows=${3:-$instdir_windows}
  if cmp -s "$exe" "$instdir/ohmira.exe"; then pass "$1: ohmira.exe installed"; else fail "$1: no ohmira.exe like the built one in $instdir"; fi
  [[ -f "$instdir/uninstall.exe" ]] && pass "$1: uninstall.exe" || fail "$1: no uninstall.exe"
  local extra
  extra=$(ls -A "$instdir" | grep -vx -e ohmira.exe -e uninstall.exe || true)
  [[ -z "$extra" ]] || fail "$1: more files than the program and its uninstaller: $extra"
  [[ -f "$shortcut" ]] && pass "$1: Start-menu shortcut Ohmira" || fail "$1: no Start-menu shortcut $shortcut"
  local name expected
  declare -A want=(
    [DisplayName]=Ohmira [DisplayVersion]=1.0.0 [Publisher]=Zarvent
    [DisplayIcon]="$instdir_windows\\ohmira.exe,0" [InstallLocation]="$instdir_windows"
    [UninstallString]="\"$instdir_windows\\uninstall.exe\""
    [QuietUninstallString]="\"$instdir_windows\\uninstall.exe\" /S"
    [NoModify]=0x1 [NoRepair]=0x1)
  for name in "${!want[@]}"; do
    expected=${want[$name]}
    [[ "$(value "$name")" == "$expected" ]] || fail "$1: $name is '$(value "$name")', not '$expected'"
  done
  local size
  size=$(value EstimatedSize)
  if [[ "$size" =~ ^0x[0-9a-f]+$ ]] && (( size >= $(stat -c %s "$exe") / 1024 )); then
    pass "$1: the Apps entry, EstimatedSize $((size)) KB"
  else
    fail "$1: EstimatedSize is '$size'"
  fi
}
installed "install"
started "$instdir_windows\\ohmira.exe" "the installed program"
# Signed, the setup and the uninstaller it wrote, with the certificate the build was given.
certificate=$(sed -n 's/^OHMIRA_SIGNING_CERT:FILEPATH=//p' "$build/CMakeCache.txt")
for program in "$setup" "$instdir/uninstall.exe"; do
  if osslsigncode verify -CAfile "$certificate" -in "$program" >"$work/verify" 2>&1; then
    pass "$(basename "$program"): signed, $(sed -n 's/^\s*Signing time: //p' "$work/verify" | head -n 1)"
  else
    fail "$(basename "$program"): no valid signature"; sed 's/^/  /' "$work/verify" | tail -n 5
  fi
done

# A damaged copy is replaced by the next install.
printf 'damaged' >"$instdir/ohmira.exe"
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the second silent setup ended with status $?"
installed "install over an installed copy"

# Into another folder: the copy in the first one goes, by its own uninstaller; one copy, one Apps
# entry and one shortcut remain, and the setup run again offers the folder it is in.
# (ASCII: Wine's reg writes a value to a pipe in its console code page.)
other=$WINEPREFIX/drive_c/Programy/Ohmira
other_windows='C:\Programy\Ohmira'
"$wine" "$setup" /S "/D=$other_windows" </dev/null >/dev/null 2>&1 || fail "the setup into another folder ended with status $?"
stop_server
installed "install into another folder" "$other" "$other_windows"
[[ ! -e "$instdir" ]] && pass "another folder: the first copy is gone" || fail "another folder: $instdir is still there ($(ls -A "$instdir" | tr '\n' ' '))"
# The shortcut holds the target's path in ANSI or in UTF-16.
LC_ALL=C grep -qaE 'Programy|P.r.o.g.r.a.m.y' "$shortcut" 2>/dev/null &&
  pass "another folder: the one shortcut starts the new copy" || fail "another folder: the shortcut does not name $other_windows"
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup run again ended with status $?"
stop_server
installed "run again with no folder given: where it is" "$other" "$other_windows"
[[ ! -e "$instdir" ]] && pass "run again: nothing in the default folder" || fail "run again: the default folder $instdir was made"
# An uninstaller that is not the installed copy's leaves the Apps entry and the shortcut alone.
stale=$WINEPREFIX/drive_c/Stale
mkdir -p "$stale"
cp "$other/uninstall.exe" "$stale/"
"$wine" 'C:\Stale\uninstall.exe' /S </dev/null >/dev/null 2>&1 || fail "the stale uninstaller ended with status $?"
stop_server
[[ ! -e "$stale" ]] && pass "a stale uninstaller removes its own folder" || fail "$stale is still there"
installed "after a stale uninstaller" "$other" "$other_windows"
instdir=$other instdir_windows=$other_windows

"$wine" "$instdir_windows\\uninstall.exe" /S </dev/null >/dev/null 2>&1 ||
  fail "the silent uninstaller ended with status $?"
# It returns at once and goes on from a copy of itself in Temp: the server ends with the last
# program, once that copy has finished.
stop_server
[[ ! -e "$instdir" ]] && pass "uninstall: $instdir is gone" || fail "uninstall: $instdir is still there"
[[ ! -e "$shortcut" ]] && pass "uninstall: the shortcut is gone" || fail "uninstall: the shortcut is still there"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "uninstall: $key is still there" || pass "uninstall: the Apps entry is gone"
record after-uninstall
same_as before-install after-uninstall "uninstall"

echo "== The portable program"
portable=$WINEPREFIX/drive_c/Ohmira-portable
rm -rf "$portable"
mkdir "$portable"
cp "$exe" "$portable/"
record before-portable
started 'C:\Ohmira-portable\ohmira.exe' "ohmira.exe alone in an empty folder"
record after-portable
same_as before-portable after-portable "the portable run"
left=$(ls -A "$portable")
[[ "$left" == ohmira.exe ]] && pass "the portable folder holds ohmira.exe alone" ||
  fail "the portable folder holds: $left"

echo
if ((failures)); then
  echo "delivery: $failures problems"
  exit 1
fi
echo "delivery: the setup program and the portable exe are fine"
