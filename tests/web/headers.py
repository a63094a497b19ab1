#!/usr/bin/python3
"""What a host sends with the site: serves it with nginx and the site's rules
(platform/web/ohmira.nginx.conf) over https, and reads the answers with curl over HTTP/2: the
types, the compressed copies (brotli for a client that takes it, gzip for one that takes only
gzip, the file as it is for one that takes neither) with Vary, the cache rules for hashed and
unhashed names, and the security headers, strict transport security only for a host's own name.
Prints a line a check, and the bytes a first visit transfers (the page, the worker and every file
it keeps, each once) with brotli, with gzip and as they are; exits non-zero when a check failed.

    tests/web/headers.py --site build/web/site"""
import argparse
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import check, ending  # noqa: E402
from nginx import Nginx  # noqa: E402

IMMUTABLE = "public, max-age=31536000, immutable"


def answer(address, path, encoding=None, host=None):
    """The status line's version and the headers, lower-cased names."""
    command = ["curl", "-sk", "--http2", "-o", "/dev/null", "-D", "-", address + path]
    if encoding is not None:
        command += ["-H", "Accept-Encoding: " + encoding]
    if host is not None:
        command += ["-H", "Host: " + host]
    lines = subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()
    headers = {}
    for line in lines[1:]:
        if ":" in line:
            name, value = line.split(":", 1)
            headers[name.strip().lower()] = value.strip()
    return lines[0], headers


def first_visit(address, site):
    """The bytes of the bodies a first visit transfers for each encoding: the page and the
    worker, and the files the worker keeps (those the page loads itself among them, which the
    worker then takes from the browser's cache)."""
    with open(os.path.join(site, "sw.js")) as f:
        kept = re.findall(r"'([^']*)'", re.search(r"const files = \[(.*?)\];", f.read()).group(1))
    paths = sorted(set(["", "sw.js"] + [path.lstrip("./") for path in kept]))
    figures = []
    for encoding in ("br, gzip", "gzip", "identity"):
        total = 0
        for path in paths:
            total += int(subprocess.run(
                ["curl", "-sk", "--http2", "-o", "/dev/null", "-w", "%{size_download}", "-H",
                 "Accept-Encoding: " + encoding, address + path],
                check=True, capture_output=True, text=True).stdout)
        figures.append(total)
    print("a first visit transfers %d bytes with brotli, %d with gzip, %d as they are (%d files)"
          % (*figures, len(paths)), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    site = parser.parse_args().site
    server = Nginx(site)
    try:
        address = server.address
        one = lambda pattern: os.path.relpath(sorted(glob.glob(os.path.join(site, pattern)))[0],
                                              site)
        files = {
            "": "text/html; charset=utf-8",
            "index.html": "text/html; charset=utf-8",
            one("ohmira.*.css"): "text/css; charset=utf-8",
            one("ohmira.*.js"): "text/javascript; charset=utf-8",
            one("ohmira.*.wasm"): "application/wasm",
            "sw.js": "text/javascript; charset=utf-8",
            "manifest.webmanifest": "application/manifest+json; charset=utf-8",
            one("fonts/tahoma.*.woff2"): "font/woff2",
            "fonts/LICENSE.txt": "text/plain; charset=utf-8",
            one("icons/icon-192.*.png"): "image/png",
            one("pictures/banner.*.jpg"): "image/jpeg",
        }
        for path, kind in files.items():
            line, headers = answer(address, path, "br, gzip")
            name = path or "/"
            check("%s over HTTP/2 as %s" % (name, kind),
                  line.startswith("HTTP/2 200") and headers.get("content-type") == kind,
                  (line, headers.get("content-type")))
            hashed = name not in ("/", "index.html", "sw.js", "manifest.webmanifest",
                                  "fonts/LICENSE.txt")
            wanted = IMMUTABLE if hashed else "no-cache"
            check("%s kept %s" % (name, "a year, immutable" if hashed else "only when asked anew"),
                  headers.get("cache-control") == wanted, headers.get("cache-control"))
            if path.endswith((".woff2", ".png", ".jpg")):
                check(name + " as it is", "content-encoding" not in headers,
                      headers.get("content-encoding"))
                continue
            check(name + " in brotli for a client that takes it",
                  headers.get("content-encoding") == "br", headers.get("content-encoding"))
            check(name + " varies by Accept-Encoding", headers.get("vary") == "Accept-Encoding",
                  headers.get("vary"))
            _, gzip_only = answer(address, path, "gzip")
            check(name + " in gzip for a client that takes only gzip",
                  gzip_only.get("content-encoding") == "gzip", gzip_only.get("content-encoding"))
            _, plain = answer(address, path, "identity")
            check(name + " as it is for a client that takes neither",
                  "content-encoding" not in plain, plain.get("content-encoding"))

        _, headers = answer(address, "")
        policy = headers.get("content-security-policy", "")
        directives = dict((part.split(" ", 1) + [""])[:2] for part in
                          (p.strip() for p in policy.split(";")) if part)
        check("the policy runs the site's own scripts and WebAssembly, nothing inline or eval'd",
              directives.get("script-src") == "'self' 'wasm-unsafe-eval'", policy)
        for directive in ("object-src", "base-uri", "form-action", "frame-ancestors"):
            check("the policy's %s is 'none'" % directive, directives.get(directive) == "'none'",
                  directives.get(directive))
        check("no 'unsafe-inline' or 'unsafe-eval' anywhere in the policy",
              "unsafe-inline" not in policy and "unsafe-eval'" not in policy.replace(
                  "wasm-unsafe-eval", ""), policy)
        for name, value in (("x-content-type-options", "nosniff"),
                            ("referrer-policy", "no-referrer"),
                            ("cross-origin-opener-policy", "same-origin")):
            check("%s: %s" % (name, value), headers.get(name) == value, headers.get(name))
        permissions = headers.get("permissions-policy", "")
        check("the permissions policy turns off the camera, the microphone and the location",
              all(feature + "=()" in permissions for feature in
                  ("camera", "microphone", "geolocation")), permissions)
        check("no strict transport security for this machine's own address",
              "strict-transport-security" not in headers, headers.get("strict-transport-security"))
        _, named = answer(address, "", host="calc.example.com")
        check("strict transport security for a host's name",
              named.get("strict-transport-security", "").startswith("max-age="),
              named.get("strict-transport-security"))
        first_visit(address, site)
    finally:
        server.remove()
    return ending("headers")


if __name__ == "__main__":
    sys.exit(main())
