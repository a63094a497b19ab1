#!/usr/bin/env bash
# Packs the finished site, its compressed copies and what a host needs to put it up into the
# release file ohmira-web-<version>.tar.gz: one folder of that name holding site/, the nginx
# rules (ohmira.nginx.conf), the whole nginx server (ohmira.server.nginx.conf) and the Apache one
# (ohmira.apache.conf) beside them, and deploy.sh (tools/web-deploy.sh). Two builds of one commit
# give the same bytes: every entry carries the release date (or SOURCE_DATE_EPOCH), root's
# numeric owner and fixed modes, in the order of their names.
#   tools/web-release.sh SITE RULES VERSION EPOCH OUTPUT
# A host puts a release up with its deploy.sh, never by unpacking it over the live folder (which
# would write index.html before the files it names):
#   deploy.sh --reload ohmira-web-<version>.tar.gz /srv/ohmira
# unpacks it into a folder of its own under /srv/ohmira/releases/, links in the hashed files of
# the builds kept before it, has nginx test its rules, switches the symlink /srv/ohmira/current
# to it in one rename, has nginx read the rules, and keeps the last 3 builds deployed (--keep N
# for another number).
set -euo pipefail
site=$1 rules=$2 version=$3 epoch=${SOURCE_DATE_EPOCH:-$4} output=$5
platform=$(dirname "$rules")
name=ohmira-web-$version
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
cp -R "$site" "$stage/$name/site"
cp "$rules" "$stage/$name/ohmira.nginx.conf"
cp "$platform/ohmira.server.nginx.conf" "$platform/ohmira.apache.conf" "$stage/$name/"
cp "$(dirname "$0")/web-deploy.sh" "$stage/$name/deploy.sh"
tar -C "$stage" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --mode='u=rwX,go=rX' --format=gnu -cf - "$name" | gzip -9 -n >"$output.tmp"
mv "$output.tmp" "$output"
