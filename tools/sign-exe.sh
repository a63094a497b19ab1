#!/bin/sh
# Signs a Windows program in place with Authenticode (osslsigncode), at a fixed signing time so
# that two builds give the same bytes; no time-stamp server is asked. makensis calls it for the
# uninstaller it writes into the setup and for the setup itself.
#   tools/sign-exe.sh program.exe certificate.pem key.pem unix-time
set -eu
program=$1 certificate=$2 key=$3 time=$4
osslsigncode sign -certs "$certificate" -key "$key" -h sha256 -n Ohmira \
  -i https://www.example.com -time "$time" -in "$program" -out "$program.signed" >/dev/null
mv "$program.signed" "$program"
