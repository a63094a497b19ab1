#!/usr/bin/python3
"""Makes the site from the files its build wrote (the page, its style, the program, the fonts,
the icons, the pictures): every file but index.html, the service worker, the manifest and
fonts/LICENSE.txt gets its content hash in its name, as ohmira.3f9c0a1b2c3d4e5f.wasm, so that a
host can let browsers keep it for a year; then the service worker (from its template) with the
list of the files it keeps (every picture for 96 dpi screens, none of the denser ones, which it
keeps as the page fetches them) and a hash of the whole build; then, beside each text file and the program,
its .br (brotli -q 11) and .gz (gzip -9 -n), for a server that sends them as they are.
The page's own icons (its <link rel="icon">s) go into index.html as data: addresses and not into
the site: a browser fetches the tab's icon while the program is still coming, and over HTTP/1.1
on a connection of its own, which shares the link with the program's first part. ohmira.js
begins with V8's hint that all its functions are called as it loads.

The names are given in this order, each file's hash taken once what it names carries theirs:
the program, the pictures and regional.js, then ohmira.js (which names the program and
regional.js), ohmira.css (the fonts), start.js, then the manifest and index.html. The pictures are given apart: the program names
them by their hashed names already (assets/EmbedFiles.cmake), and the site must hold those; the
hash is the first 16 hex digits of the file's SHA-256.
The site is written whole into a new folder beside site-folder, which then takes its place in one
step: a server that serves site-folder during a build serves the old build or the new one, never
a folder half written or none.

    tools/finish-site.py raw-folder site-folder sw.js.in [picture.jpg ...]"""
import base64
import ctypes
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

KEPT_NAMES = {"index.html", "sw.js", "manifest.webmanifest", "fonts/LICENSE.txt"}
COMPRESSED = (".html", ".css", ".js", ".webmanifest", ".txt", ".wasm")
NAMING = (".html", ".css", ".js", ".webmanifest")  # what can name another file
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z0-9]+$")
DENSER = re.compile(r"^(.*)@[0-9]+x(\.[a-z0-9]+)$")  # banner@2x.jpg, the banner for 2x screens


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def hashed_name(path, data):
    stem, extension = os.path.splitext(path)
    return "%s.%s%s" % (stem, digest(data), extension)


def unhashed(path):
    return re.sub(r"\.[0-9a-f]{16}(\.[a-z0-9]+)$", r"\1", path)


def exchange(first, second):
    """Swaps two folders in one step (Linux's renameat2 with RENAME_EXCHANGE); False where the
    C library or the file system cannot."""
    renameat2 = getattr(ctypes.CDLL(None, use_errno=True), "renameat2", None)
    if renameat2 is None:
        return False
    at_cwd, rename_exchange = -100, 2
    return renameat2(at_cwd, os.fsencode(first), at_cwd, os.fsencode(second),
                     rename_exchange) == 0


def new_folder(site):
    """An empty folder beside site, for its next build, once the ones a stopped build left
    there are removed."""
    parent, name = os.path.split(os.path.abspath(site))
    for left in glob.glob(os.path.join(parent, ".%s.new-*" % name)):
        shutil.rmtree(left, ignore_errors=True)
    staging = tempfile.mkdtemp(prefix=".%s.new-" % name, dir=parent)
    os.chmod(staging, 0o755)
    return staging


def publish(staging, site):
    """Puts the finished folder staging in the place of site, and removes the old build."""
    if not os.path.isdir(site):
        os.rename(staging, site)
    elif exchange(staging, site):
        shutil.rmtree(staging)
    else:
        # Two renames, with a moment between them when there is no site.
        old = staging + ".old"
        os.rename(site, old)
        os.rename(staging, site)
        shutil.rmtree(old)


def main(raw, site, template, pictures):
    files = {}
    for folder, _, names in os.walk(raw):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), raw).replace(os.sep, "/")
            if path.endswith((".br", ".gz")):
                continue
            with open(os.path.join(raw, path), "rb") as f:
                files[path] = f.read()
    for picture in pictures:
        with open(picture, "rb") as f:
            data = f.read()
        files[hashed_name("pictures/" + os.path.basename(picture), data)] = data
    page = files["index.html"].decode()
    for path, kind in re.findall(r'<link rel="icon" href="([^"]+)"[^>]* type="([^"]+)"', page):
        data = base64.b64encode(files.pop(path)).decode()
        page = page.replace('href="%s"' % path, 'href="data:%s;base64,%s"' % (kind, data))
    files["index.html"] = page.encode()
    # V8 then compiles all of the program's script as it streams in, off the page's thread, and
    # not each function at its first call on it: the program's start calls most of them.
    files["ohmira.js"] = b"//# allFunctionsCalledOnLoad\n" + files["ohmira.js"]
    renamed = {}

    def rename(path):
        data = files[path]
        if path.endswith(NAMING):
            for old, new in renamed.items():
                data = data.replace(old.encode(), new.encode())
        files[path] = data
        if path in KEPT_NAMES:
            return
        new = path if HASHED.search(path) else hashed_name(path, data)
        renamed[path] = new

    # Whatever names nothing comes first; then each file after those it names.
    first = [path for path in files if path not in
             {"ohmira.js", "ohmira.css", "start.js", "index.html", "manifest.webmanifest"}]
    for path in sorted(first) + ["ohmira.js", "ohmira.css", "start.js", "manifest.webmanifest",
                                 "index.html"]:
        rename(path)
    program = files["ohmira.wasm"]
    for path in files:
        if path.startswith("pictures/") and path.encode() not in program:
            sys.exit("finish-site: the program does not name %s" % path)

    staging = new_folder(site)
    written = []
    for path, data in sorted(files.items()):
        name = renamed.get(path, path)
        target = os.path.join(staging, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        written.append(name)

    # The worker: the build's files (no compressed copies) and one hash of their names and
    # contents, so that any change makes a new worker and a new cache. It keeps the pictures for
    # 96 dpi screens at once, and a denser one once the page has fetched it; it knows for each
    # denser picture the one to show in its place with no network.
    by_name = {unhashed(path): path for path in files if path.startswith("pictures/")}
    denser = {}
    for name, path in by_name.items():
        match = DENSER.match(name)
        if match:
            plain = by_name.get(match.group(1) + match.group(2))
            if plain is None:
                sys.exit("finish-site: %s has no picture for 96 dpi beside it" % name)
            denser[path] = plain
    whole = hashlib.sha256()
    for name in sorted(written):
        with open(os.path.join(staging, name), "rb") as f:
            whole.update(("%s %s\n" % (name, hashlib.sha256(f.read()).hexdigest())).encode())
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    listed = ", ".join(["'./'"] + ["'%s'" % name for name in sorted(written)
                                   if name not in denser])
    worker = worker.replace("@OHMIRA_SITE_HASH@", whole.hexdigest()[:16])
    worker = worker.replace("@OHMIRA_SITE_FILES@", listed)
    worker = worker.replace("@OHMIRA_DENSER_FILES@", ", ".join(
        "'%s': '%s'" % (name, denser[name]) for name in sorted(denser)))
    with open(os.path.join(staging, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    written.append("sw.js")

    brotli = shutil.which("brotli") or sys.exit("finish-site: brotli is missing (package brotli)")
    for name in sorted(written):
        if not name.endswith(COMPRESSED):
            continue
        source = os.path.join(staging, name)
        with open(source + ".gz", "wb") as f:
            f.write(subprocess.run(["gzip", "-9", "-n", "-c", source], check=True,
                                   stdout=subprocess.PIPE).stdout)
        subprocess.run([brotli, "-q", "11", "-f", "-o", source + ".br", source], check=True)
    publish(staging, site)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
