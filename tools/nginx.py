"""Debian's nginx over https and HTTP/2, serving a folder with the site's own rules
(platform/web/ohmira.nginx.conf) and the TLS of the site's whole server
(platform/web/ohmira.server.nginx.conf) as a host serves it: for the checks (Nginx), and run as
  python3 tools/nginx.py SITE WORK PORT
for a look in the foreground (tools/serve-web.sh), its configuration, certificate, pid, logs and
temporary files in WORK. Run as root, its workers are www-data's, and read a copy of the folder
that www-data can read (a checkout under /root is not)."""
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

PLATFORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../platform/web")
RULES = os.path.join(PLATFORM, "ohmira.nginx.conf")
SERVER = os.path.join(PLATFORM, "ohmira.server.nginx.conf")
BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"

# Room for many more connections than one client's default limit of 1,024 open files lets it
# hold, and short waits for a client that holds one without asking or reading: a slow or
# greedy client cannot lock the others out. No limit by address: on 127.0.0.1 every client has
# the same one.
CONFIG = """load_module %(brotli)s;
%(user)s
worker_processes 1;
worker_rlimit_nofile 16384;
pid %(work)s/nginx.pid;
error_log %(work)s/error.log;
events { worker_connections 8192; }
http {
    access_log %(work)s/access.log;
    client_body_temp_path %(work)s/client-body;
    proxy_temp_path %(work)s/proxy;
    fastcgi_temp_path %(work)s/fastcgi;
    uwsgi_temp_path %(work)s/uwsgi;
    scgi_temp_path %(work)s/scgi;
    client_header_timeout 10s;
    client_body_timeout 10s;
    send_timeout 10s;
    keepalive_timeout 30s;
    reset_timedout_connection on;
%(servers)s
}
"""

SITE_SERVER = """    server {
        listen 127.0.0.1:%(port)d ssl http2;
        server_name localhost;
        ssl_certificate %(work)s/certificate.pem;
        ssl_certificate_key %(work)s/key.pem;
%(tls)s
        root %(folder)s;
        include %(rules)s;
    }"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def certificate(folder):
    """A certificate of its own for this machine's names (localhost, 127.0.0.1), made once in
    the folder; a browser takes it only when told to ignore certificate errors."""
    key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "certificate.pem")
    if not os.path.exists(cert):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "3650", "-subj",
                        "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
    os.chmod(key, 0o600)
    return cert


def tls_settings():
    """The TLS lines of the site's whole server (all its ssl_ directives but the certificate's
    files), so that a look here offers what a host offers."""
    with open(SERVER) as f:
        text = f.read()
    lines = re.findall(r"^\s*(ssl_(?!certificate)\w+\s[^;]*;)", text, re.M)
    return "\n".join("        " + line for line in lines)


def as_root():
    return hasattr(os, "geteuid") and os.geteuid() == 0


def readable_copy(folder, copy):
    """The folder copied to copy/, every folder and file in it readable by all."""
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(folder, copy)
    for where, folders, files in os.walk(copy):
        os.chmod(where, 0o755)
        for name in files:
            os.chmod(os.path.join(where, name), 0o644)
    return copy


def nginx_config(servers, work):
    """The top-level configuration around the servers' blocks, its pid, logs and temporary
    files in work/; run as root, its workers are www-data's."""
    return CONFIG % {"brotli": BROTLI, "user": "user www-data;" if as_root() else "",
                     "work": work, "servers": servers}


def command(work):
    return ["nginx", "-p", work, "-c", os.path.join(work, "nginx.conf"), "-e",
            os.path.join(work, "error.log"), "-g", "daemon off;"]


def prepare(folder, port, work):
    """Work's configuration for the folder on the port, and its certificate; the command that
    runs nginx in the foreground with them."""
    os.makedirs(work, exist_ok=True)
    certificate(work)
    server = SITE_SERVER % {"port": port, "work": work, "tls": tls_settings(),
                            "folder": os.path.abspath(folder), "rules": os.path.abspath(RULES)}
    with open(os.path.join(work, "nginx.conf"), "w") as f:
        f.write(nginx_config(server, work))
    return command(work)


def wait_until_listening(process, port, work):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                return
        if process.poll() is not None:
            break
        time.sleep(0.05)
    raise RuntimeError("nginx did not start: " + open(os.path.join(work, "error.log")).read())


class Nginx:
    """The folder over https on 127.0.0.1, on one port that stays its own when the server is
    stopped and started again, as a host can be; its files in a temporary folder of its own,
    which holds the copy it serves (site: change the served files there)."""

    def __init__(self, folder):
        self.work = tempfile.mkdtemp(prefix="ohmira-nginx-")
        os.chmod(self.work, 0o755)
        self.site = readable_copy(folder, os.path.join(self.work, "site"))
        self.port = free_port()
        self.command = prepare(self.site, self.port, self.work)
        self.process = None
        self.start()

    @property
    def address(self):
        return "https://127.0.0.1:%d/" % self.port

    def start(self):
        self.process = subprocess.Popen(self.command)
        wait_until_listening(self.process, self.port, self.work)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.work, ignore_errors=True)


def main(site, work, port):
    work = os.path.abspath(work)
    # The copy outside the checkout, in a folder www-data can reach.
    copy = tempfile.mkdtemp(prefix="ohmira-site-")
    os.chmod(copy, 0o755)
    try:
        process = subprocess.Popen(prepare(readable_copy(site, os.path.join(copy, "site")), port,
                                           work))
        for stop in (signal.SIGINT, signal.SIGTERM):
            signal.signal(stop, lambda number, frame: process.terminate())
        wait_until_listening(process, port, work)
        print("Ohmira: https://127.0.0.1:%d/ (its certificate is this machine's own; Ctrl+C "
              "ends)" % port, flush=True)
        return process.wait()
    finally:
        shutil.rmtree(copy, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
