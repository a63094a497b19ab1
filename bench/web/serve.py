#!/usr/bin/python3
"""A static server for the benches: the site's folder on 127.0.0.1 at the port given, with
.wasm as application/wasm, and with --gzip every answer compressed (gzip -9) for a client that
takes it, as a host configured for it serves the site.

    bench/web/serve.py folder port [--gzip]"""
import functools
import gzip
import http.server
import io
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from browser import Quiet  # noqa: E402


class Handler(Quiet):
    compress = False

    def send_head(self):
        if not self.compress or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = self.translate_path(self.path)
        if path.endswith("/"):
            path += "index.html"
        try:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9, mtime=0)
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    Handler.compress = "--gzip" in sys.argv[3:]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=folder))
    server.serve_forever()


if __name__ == "__main__":
    main()
