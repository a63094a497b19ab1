#!/usr/bin/env bash
# Packs the finished site, its compressed copies and the nginx rules into the release file
# ohmira-web-<version>.tar.gz: one folder of that name holding site/ and ohmira.nginx.conf. Two
# builds of one commit give the same bytes: every entry carries the release date (or
# SOURCE_DATE_EPOCH), root's numeric owner and fixed modes, in the order of their names.
#   tools/web-release.sh SITE RULES VERSION EPOCH OUTPUT
set -euo pipefail
site=$1 rules=$2 version=$3 epoch=${SOURCE_DATE_EPOCH:-$4} output=$5
name=ohmira-web-$version
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
cp -R "$site" "$stage/$name/site"
cp "$rules" "$stage/$name/ohmira.nginx.conf"
tar -C "$stage" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --mode='u=rwX,go=rX' --format=gnu -cf - "$name" | gzip -9 -n >"$output.tmp"
mv "$output.tmp" "$output"
