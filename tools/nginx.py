"""Debian's nginx over https and HTTP/2, serving a folder with the site's own rules
(platform/web/ohmira.nginx.conf) as a host serves it: for the checks (Nginx), and run as
  python3 tools/nginx.py SITE WORK PORT
for a look in the foreground (tools/serve-web.sh), its configuration, certificate, pid, logs and
temporary files in WORK."""
import os
import pwd
import shutil
import socket
import subprocess
import sys
import tempfile
import time

RULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../platform/web/ohmira.nginx.conf")
BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"

CONFIG = """load_module %(brotli)s;
%(user)s
worker_processes 1;
pid %(work)s/nginx.pid;
error_log %(work)s/error.log;
events { worker_connections 64; }
http {
    access_log %(work)s/access.log;
    client_body_temp_path %(work)s/client-body;
    proxy_temp_path %(work)s/proxy;
    fastcgi_temp_path %(work)s/fastcgi;
    uwsgi_temp_path %(work)s/uwsgi;
    scgi_temp_path %(work)s/scgi;
    server {
        listen 127.0.0.1:%(port)d ssl http2;
        server_name localhost;
        ssl_certificate %(work)s/certificate.pem;
        ssl_certificate_key %(work)s/key.pem;
        root %(folder)s;
        include %(rules)s;
    }
}
"""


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
    return cert


def nginx_config(folder, port, work):
    """The top-level configuration that serves the folder with the site's rules, its pid, logs
    and temporary files in work/; run as root, its workers read as the folder's owner."""
    user = ""
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        user = "user %s;" % pwd.getpwuid(os.stat(folder).st_uid).pw_name
    return CONFIG % {"brotli": BROTLI, "user": user, "work": work, "port": port,
                     "folder": os.path.abspath(folder), "rules": os.path.abspath(RULES)}


def prepare(folder, port, work):
    """Work's configuration for the folder on the port, and its certificate; the command that
    runs nginx in the foreground with them."""
    os.makedirs(work, exist_ok=True)
    certificate(work)
    with open(os.path.join(work, "nginx.conf"), "w") as f:
        f.write(nginx_config(folder, port, work))
    return ["nginx", "-p", work, "-c", os.path.join(work, "nginx.conf"), "-e",
            os.path.join(work, "error.log"), "-g", "daemon off;"]


class Nginx:
    """The folder over https on 127.0.0.1, on one port that stays its own when the server is
    stopped and started again, as a host can be; its files in a temporary folder of its own."""

    def __init__(self, folder):
        self.work = tempfile.mkdtemp(prefix="ohmira-nginx-")
        self.port = free_port()
        self.command = prepare(folder, self.port, self.work)
        self.process = None
        self.start()

    @property
    def address(self):
        return "https://127.0.0.1:%d/" % self.port

    def start(self):
        self.process = subprocess.Popen(self.command)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError("nginx did not start: " + open(os.path.join(self.work,
                                                                       "error.log")).read())

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.work, ignore_errors=True)


if __name__ == "__main__":
    site, work, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    command = prepare(site, port, os.path.abspath(work))
    print("Ohmira: https://127.0.0.1:%d/ (its certificate is this machine's own; Ctrl+C ends)"
          % port, flush=True)
    os.execvp(command[0], command)
