#!/usr/bin/env bash
# Puts a release file (tools/web-release.sh) up beside the builds before it and makes it live at
# once, so that no client ever meets a half-written site:
#   tools/web-deploy.sh [--keep N] [--reload] ohmira-web-VERSION.tar.gz ROOT
# (the release file carries this script as deploy.sh). ROOT holds releases/, one folder a
# release file, named for its version and the start of its SHA-256 (two releases of one version
# and date are two folders); current, a symlink to the live one, whose site/ is the server's
# root; and ohmira.nginx.conf, a symlink to the rules the server includes:
# 1. the release unpacks into a temporary folder beside the others, renamed into place whole;
# 2. the hashed files of the builds kept before it are linked into its site/: a page still open
#    from one of them, or its service worker still installing, asks for them by name;
# 3. its rules are linked in; with --reload, nginx -t tests them, and if it refuses them they are
#    linked back and the deploy ends there;
# 4. one rename of a new symlink over current makes it live; with --reload, nginx then reads its
#    rules (OHMIRA_NGINX gives the command when it is not plain nginx);
# 5. only the last N builds deployed are kept, the live one among them (N is 3 unless told):
#    the others' folders are deleted, and the live site holds the hashed files of these alone.
# Deploying an earlier release file again (a rollback) makes it the newest: back to its folder
# when that is still kept, else into one unpacked anew.
set -euo pipefail

keep=3 reload=""
while [[ $# -gt 2 ]]; do
  case "$1" in
    --keep) keep=$2; shift 2 ;;
    --reload) reload=1; shift ;;
    *) break ;;
  esac
done
if [[ $# -ne 2 || ! $keep =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [--keep N] [--reload] ohmira-web-VERSION.tar.gz ROOT" >&2
  exit 2
fi
release=$1 root=$2
hashed='\.[0-9a-f]{16}\.[a-z0-9]+(\.br|\.gz)?$'

mkdir -p "$root/releases"
root=$(cd "$root" && pwd)
releases=$root/releases
history=$releases/deployed
# One deploy at a time: the steps below read what the one before left.
exec 9>"$root/.deploy.lock"
flock 9
# What an interrupted deploy left half unpacked.
rm -rf "$releases"/.new-*

name=$(tar -tzf "$release" | cut -d/ -f1 | sort -u)
if [[ ! $name =~ ^ohmira-web-[^[:space:]]+$ ]]; then
  echo "$release is no release file of the site" >&2
  exit 1
fi
folder=$name-$(sha256sum "$release" | cut -c1-12)
if [[ ! -d $releases/$folder ]]; then
  incoming=$(mktemp -d "$releases/.new-XXXXXX")
  tar -C "$incoming" -xzf "$release"
  [[ -f $incoming/$name/site/index.html ]] || { echo "$release holds no site/" >&2; exit 1; }
  # The build's own files, apart from those the deploys after it link in.
  (cd "$incoming/$name/site" && find . -type f -printf '%P\n' | LC_ALL=C sort) \
    >"$incoming/$name/site-files"
  mv -T "$incoming/$name" "$releases/$folder"
  rmdir "$incoming"
fi

# The builds kept once this one is live: the last distinct ones deployed, this one last.
mapfile -t kept < <({ [[ -f $history ]] && cat "$history"; echo "$folder"; } |
  tac | awk '!seen[$0]++' | head -n "$keep" | tac)
# Its site: its own files and the hashed files of the other builds kept, no more (a folder
# deployed again may hold those of builds gone since).
site=$releases/$folder/site
carried=$(mktemp) wanted=$(mktemp)
trap 'rm -f "$carried" "$wanted"' EXIT
for build in "${kept[@]}"; do
  [[ $build != "$folder" && -f $releases/$build/site-files ]] || continue
  grep -E "$hashed" "$releases/$build/site-files" | awk -v build="$build" '{print build "\t" $0}' \
    >>"$carried" || true
done
while IFS=$'\t' read -r build path; do
  [[ -e $site/$path ]] && continue
  mkdir -p "$(dirname "$site/$path")"
  ln "$releases/$build/site/$path" "$site/$path" 2>/dev/null ||
    cp -p "$releases/$build/site/$path" "$site/$path"
done <"$carried"
{ cat "$releases/$folder/site-files"; cut -f2 "$carried"; } | LC_ALL=C sort -u >"$wanted"
(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort) | LC_ALL=C comm -23 - "$wanted" |
  while read -r path; do rm -f "$site/$path"; done

# A symlink put in place in one rename.
link() {
  ln -sfn "$1" "$root/.$2.new"
  mv -T "$root/.$2.new" "$root/$2"
}
# The rules first: nginx reads them only when told, and so tests them before anything of the
# release is served.
rules=$(readlink "$root/ohmira.nginx.conf" 2>/dev/null || true)
link "releases/$folder/ohmira.nginx.conf" ohmira.nginx.conf
read -ra nginx <<<"${OHMIRA_NGINX:-nginx}"
if [[ -n $reload ]] && ! "${nginx[@]}" -t -q; then
  if [[ -n $rules ]]; then link "$rules" ohmira.nginx.conf; else rm -f "$root/ohmira.nginx.conf"; fi
  grep -qxF "$folder" "$history" 2>/dev/null || rm -rf "${releases:?}/$folder"
  echo "nginx refuses the rules of $folder: nothing changed" >&2
  exit 1
fi
link "releases/$folder" current
[[ -z $reload ]] || "${nginx[@]}" -s reload

printf '%s\n' "${kept[@]}" >"$history.new"
mv "$history.new" "$history"
for path in "$releases"/*/; do
  build=$(basename "$path")
  printf '%s\n' "${kept[@]}" | grep -qxF "$build" || rm -rf "$path"
done
echo "live: $folder (kept: ${kept[*]})"
