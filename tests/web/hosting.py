#!/usr/bin/python3
"""The site as a host puts it up, and as a security scan, a cache and a crowd meet it, on
127.0.0.1: the local server (tools/nginx.py), the release's whole nginx server
(platform/web/ohmira.server.nginx.conf, with this machine's certificates, the releases put up by
tools/web-deploy.sh) and Apache with the release's file for it (platform/web/ohmira.apache.conf)
on the same folder.
- README shows the whole nginx server as its file has it;
- TLS (openssl s_client, every suite it knows): 1.3 offered, 1.0 and 1.1 refused by the server,
  over 1.2 only forward-secret AEAD suites, no session tickets;
- no version in Server or on an error page; strict transport security over https for a host's
  name, never over plain http, which only redirects; a thousand ranges answered with the file
  once; one Cache-Control beside a host's own expires, and nginx -t refusing one beside the
  rules;
- h2load's 5,000 requests over 100 connections, none failed; with hundreds of connections held
  open half asked, a new client is still served;
- two releases of one version and date, one character apart: a client that revalidates its copy
  of the first gets the second's bytes;
- deploys while a client polls the page and every file it names, and the site's last build step
  (tools/finish-site.py, given --raw) run over a served folder likewise: no error; the hashed
  files of the builds kept stay, those of older builds go;
- Apache sends what nginx sends.
Prints a line a check, and the figures; exits non-zero when a check failed.

    tests/web/hosting.py --site build/web/site [--raw build/web/site-raw]"""
import argparse
import email.utils
import glob
import http.client
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
import nginx  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
PLATFORM = os.path.join(ROOT, "platform/web")
RULES = os.path.join(PLATFORM, "ohmira.nginx.conf")
HOST = "calc.example.com"
VERSION, EPOCH = "1.0.0", 1767225600  # one version, one date for every release made here
SMALL = ("index.html", "sw.js", "manifest.webmanifest")  # the files a new release changes
ENCODINGS = ("br, gzip", "gzip", "identity")
MODULES = "/usr/lib/apache2/modules"
VERSIONED = re.compile(rb"/\d|\d+\.\d+\.\d+|Debian")  # nginx/1.22.1, Apache/2.4.72 (Debian)

failures = []


def check(what, ok, detail=""):
    print(("ok:   " if ok else "FAIL: ") + what + ("" if ok else "  (" + str(detail) + ")"),
          flush=True)
    if not ok:
        failures.append(what)


def wait_for(condition, bound=10):
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


class Answer:
    """A response: its status (0 when none came), its header fields in order, its body."""

    def __init__(self, raw):
        if not raw:
            self.status, self.fields, self.body = 0, [], b""
            return
        head, _, self.body = raw.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        self.status = int(lines[0].split()[1])
        self.fields = []
        for line in lines[1:]:
            name, _, value = line.partition(":")
            self.fields.append((name.strip().lower(), value.strip()))

    def all(self, name):
        return [value for field, value in self.fields if field == name]

    def get(self, name):
        values = self.all(name)
        return values[0] if values else None


def fetch(port, path, encoding="identity", scheme="https", headers=(), host=HOST):
    """One request with curl (HTTP/2 over https) to the port on 127.0.0.1 under the name."""
    command = ["curl", "-sk", "--max-time", "10", "-i", "-H", "Accept-Encoding: " + encoding,
               "--resolve", "%s:%d:127.0.0.1" % (host, port),
               "%s://%s:%d/%s" % (scheme, host, port, path)]
    if scheme == "https":
        command.insert(1, "--http2")
    for header in headers:
        command += ["-H", header]
    result = subprocess.run(command, capture_output=True, timeout=15)
    return Answer(result.stdout if result.returncode == 0 else b"")


def listening(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def start(command, port, log):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    if not wait_for(lambda: process.poll() is not None or listening(port)):
        process.kill()
        raise RuntimeError("%s did not start" % command[0])
    if process.poll() is not None:
        raise RuntimeError("%s did not start: %s" % (command[0], open(log).read()))
    return process


def stop(process):
    if process.poll() is None:
        process.terminate()
        process.wait(10)


# The servers -------------------------------------------------------------------------------

def certificates(work):
    """An EC and an RSA certificate for the host's name, so that every suite of both kinds is
    put to the server."""
    made = []
    for kind, options in (("ec", ["ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"]),
                          ("rsa", ["rsa:2048"])):
        key, cert = os.path.join(work, kind + "-key.pem"), os.path.join(work, kind + ".pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey"] + options + [
            "-nodes", "-days", "30", "-subj", "/CN=" + HOST, "-addext",
            "subjectAltName=DNS:" + HOST, "-keyout", key, "-out", cert],
            check=True, capture_output=True, timeout=60)
        made.append((cert, key))
    return made


def hosted_server(work, root, built, ports, certs):
    """The release's whole nginx server on the ports (https, http), its certificate's lines
    and the folder of the releases this machine's; a third server on plain http including the
    rules as some hosts' port-80 blocks do, a fourth serving the folder built (as a host may
    serve a build's folder); the host's own expires in its http block."""
    with open(os.path.join(PLATFORM, "ohmira.server.nginx.conf")) as f:
        text = f.read()
    text = "\n".join(line for line in text.splitlines() if "[::]" not in line)
    text = text.replace("listen 443 ssl http2;", "listen 127.0.0.1:%d ssl http2;" % ports[0])
    text = text.replace("listen 80;", "listen 127.0.0.1:%d;" % ports[1])
    text = re.sub(r"ssl_certificate \S+;", " ".join("ssl_certificate %s;" % c for c, _ in certs),
                  text)
    text = re.sub(r"ssl_certificate_key \S+;",
                  " ".join("ssl_certificate_key %s;" % k for _, k in certs), text)
    text = text.replace("/srv/ohmira", root)
    text += """
server {
    listen 127.0.0.1:%d;
    server_name %s;
    root %s/current/site;
    include %s/ohmira.nginx.conf;
}

server {
    listen 127.0.0.1:%d;
    root %s;
    include %s;
}
""" % (ports[2], HOST, root, root, ports[3], built, RULES)
    config = nginx.nginx_config("    expires 1h;\n" + text, work)
    with open(os.path.join(work, "nginx.conf"), "w") as f:
        f.write(config)
    return nginx.command(work)


def apache_server(work, root, ports, certs):
    """Apache with the release's site for it on the ports (https, http), loading what Debian's
    a2enmod would, and /etc/mime.types as Debian's does."""
    with open(os.path.join(PLATFORM, "ohmira.apache.conf")) as f:
        text = f.read()
    text = text.replace("<VirtualHost *:443>", "<VirtualHost 127.0.0.1:%d>" % ports[0])
    text = text.replace("<VirtualHost *:80>", "<VirtualHost 127.0.0.1:%d>" % ports[1])
    text = re.sub(r"SSLCertificateFile \S+", "\n".join(
        "SSLCertificateFile %s\n    SSLCertificateKeyFile %s" % pair for pair in certs), text)
    text = re.sub(r"\n\s*SSLCertificateKeyFile /etc/\S+", "", text)
    text = text.replace("/srv/ohmira", root)
    with open(os.path.join(work, "site.conf"), "w") as f:
        f.write(text)
    modules = ["mpm_event", "authz_core", "alias", "dir", "mime", "headers", "rewrite",
               "socache_shmcb", "ssl", "http2"]
    user = "User www-data\nGroup www-data\n" if os.geteuid() == 0 else ""
    config = """ServerRoot %(work)s
ServerName localhost
DefaultRuntimeDir %(work)s
PidFile %(work)s/apache.pid
ErrorLog %(work)s/apache-error.log
LogLevel error
Listen 127.0.0.1:%(https)d https
Listen 127.0.0.1:%(http)d
%(user)s%(modules)s
TypesConfig /etc/mime.types
SSLSessionCache shmcb:%(work)s/tls-sessions(512000)
<Directory />
    Options FollowSymLinks
    AllowOverride None
    Require all denied
</Directory>
Include %(work)s/site.conf
""" % {"work": work, "https": ports[0], "http": ports[1], "user": user,
       "modules": "\n".join("LoadModule %s_module %s/mod_%s.so" % (m, MODULES, m)
                            for m in modules)}
    with open(os.path.join(work, "apache.conf"), "w") as f:
        f.write(config)
    return ["apache2", "-d", work, "-f", os.path.join(work, "apache.conf"), "-DFOREGROUND"]


# Releases ----------------------------------------------------------------------------------

def compress(path):
    with open(path + ".gz", "wb") as f:
        f.write(subprocess.run(["gzip", "-9", "-n", "-c", path], check=True,
                               stdout=subprocess.PIPE, timeout=60).stdout)
    subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True, timeout=60)


def replace(site, name, old, new):
    path = os.path.join(site, name)
    with open(path, "rb") as f:
        data = f.read()
    if old.encode() not in data:
        raise LookupError("%s does not hold %s" % (name, old))
    with open(path, "wb") as f:
        f.write(data.replace(old.encode(), new.encode()))
    compress(path)


def release(site, work, label, edit=None, rules=None):
    """A release file of a copy of the site, of the one version and date, the copy changed by
    edit(copy) first."""
    copy = os.path.join(work, "site-" + label)
    shutil.copytree(site, copy)
    if edit:
        edit(copy)
    output = os.path.join(work, "ohmira-web-%s-%s.tar.gz" % (VERSION, label))
    # The date given wins over one the environment sets.
    subprocess.run([os.path.join(ROOT, "tools/web-release.sh"), copy,
                    rules or RULES, VERSION, str(EPOCH), output],
                   check=True, timeout=60, env=dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH)))
    return output, copy


def one_character(copy):
    """The next build of the same date: the page, the worker and the manifest one character
    apart from the first's, each of the same size."""
    replace(copy, "index.html", "<title>Ohmira</title>", "<title>OhmirA</title>")
    replace(copy, "manifest.webmanifest", '"name": "Ohmira"', '"name": "OhmirA"')
    with open(os.path.join(copy, "sw.js")) as f:
        build = re.search(r"'ohmira-([0-9a-f]{16})'", f.read()).group(1)
    replace(copy, "sw.js", build, build[:-1] + ("0" if build[-1] != "0" else "1"))


def renamed_start(digit):
    """A build whose start.js has another hash, named by its page and its worker."""
    def edit(copy):
        old = os.path.basename(glob.glob(os.path.join(copy, "start.*.js"))[0])
        new = "start.%s.js" % (digit * 16)
        for suffix in ("", ".br", ".gz"):
            os.rename(os.path.join(copy, old + suffix), os.path.join(copy, new + suffix))
        replace(copy, "index.html", old, new)
        replace(copy, "sw.js", old, new)
    return edit


def deploy(tarball, root, env=None):
    """tools/web-deploy.sh, with nginx's reload when given its command (env)."""
    reload = ["--reload"] if env else []
    return subprocess.run([os.path.join(ROOT, "tools/web-deploy.sh")] + reload + [tarball, root],
                          capture_output=True, text=True, timeout=60, env=env)


# TLS ---------------------------------------------------------------------------------------

def handshake(port, *options):
    """openssl s_client's handshake with the port: the protocol and suite agreed, or None, and
    its whole output."""
    result = subprocess.run(["openssl", "s_client", "-connect", "127.0.0.1:%d" % port,
                             "-servername", HOST] + list(options),
                            input=b"", capture_output=True, timeout=15)
    output = (result.stdout + result.stderr).decode("latin-1")
    agreed = re.search(r"^New, (\S+), Cipher is (\S+)", output, re.M)
    if not agreed or agreed.group(2) == "(NONE)":
        return None, output
    return agreed.groups(), output


def suites():
    """Every suite this OpenSSL knows for TLS 1.2 and before, by name, with its key exchange
    and cipher."""
    listing = subprocess.run(["openssl", "ciphers", "-v", "ALL:COMPLEMENTOFALL:@SECLEVEL=0"],
                             check=True, capture_output=True, text=True, timeout=15).stdout
    known = {}
    for line in listing.splitlines():
        fields = line.split()
        if fields[1] != "TLSv1.3":
            known[fields[0]] = (fields[2][3:], fields[4][4:])
    return known


def tls(name, port, known):
    agreed, output = handshake(port, "-tls1_3")
    check("%s: TLS 1.3 offered" % name, agreed and agreed[0] == "TLSv1.3", output[-300:])
    suites13 = [suite for suite in ("TLS_AES_256_GCM_SHA384", "TLS_CHACHA20_POLY1305_SHA256",
                                    "TLS_AES_128_GCM_SHA256", "TLS_AES_128_CCM_SHA256",
                                    "TLS_AES_128_CCM_8_SHA256")
                if handshake(port, "-tls1_3", "-ciphersuites", suite)[0]]
    for version, option in (("1.0", "-tls1"), ("1.1", "-tls1_1")):
        agreed, output = handshake(port, option, "-cipher", "ALL:@SECLEVEL=0")
        # Refused by the server: its alert, not the client's own refusal to ask.
        check("%s: TLS %s refused by the server" % (name, version),
              agreed is None and re.search(r"SSL alert number \d+", output), output[-300:])
    accepted = [suite for suite in known
                if handshake(port, "-tls1_2", "-cipher", suite + ":@SECLEVEL=0")[0]]
    weak = [suite for suite in accepted if known[suite][0] != "ECDH" or not re.match(
        r"(AESGCM|CHACHA20)", known[suite][1])]
    check("%s: over TLS 1.2 only forward-secret AEAD suites (no CBC)" % name,
          accepted and not weak, weak or "none at all")
    agreed, output = handshake(port, "-tls1_2")
    check("%s: no TLS session tickets" % name,
          agreed and "session ticket lifetime hint" not in output, output[-300:])
    print("%s: TLS 1.3 suites %s; TLS 1.2 suites %s (of %d tried)"
          % (name, ", ".join(suites13), ", ".join(accepted), len(known)), flush=True)


# Load --------------------------------------------------------------------------------------

def crowd(name, port, paths):
    """h2load: 5,000 requests over 100 connections."""
    result = subprocess.run(["h2load", "-n", "5000", "-c", "100", "-H", "Accept-Encoding: br"]
                            + ["https://127.0.0.1:%d/%s" % (port, path) for path in paths],
                            capture_output=True, text=True, timeout=120)
    requests = re.search(r"requests: (\d+) total, \d+ started, \d+ done, (\d+) succeeded, "
                         r"(\d+) failed, (\d+) errored, (\d+) timeout", result.stdout)
    codes = re.search(r"status codes: (\d+) 2xx", result.stdout)
    speed = re.search(r"finished in ([\d.]+\w+), ([\d.]+) req/s", result.stdout)
    ok = (requests and codes and requests.group(1) == requests.group(2) == codes.group(1) == "5000"
          and requests.group(3) == requests.group(4) == requests.group(5) == "0")
    check("%s: h2load, 5,000 requests over 100 connections, every one answered 2xx" % name, ok,
          result.stdout[-600:] + result.stderr[-300:])
    if speed:
        print("%s: h2load finished in %s, %s requests/s" % (name, speed.group(1), speed.group(2)),
              flush=True)


HELD = 300  # several times the 64 connections the local server used to allow


def slow_clients(name, port):
    """HELD connections, each through its TLS handshake and then half a request, held open;
    then a new client."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    held = []
    try:
        try:
            for _ in range(HELD):
                connection = context.wrap_socket(
                    socket.create_connection(("127.0.0.1", port), 10), server_hostname="localhost")
                connection.sendall(b"GET / HTTP/1.1\r\nHost: localhost\r\n")
                held.append(connection)
        except OSError as error:
            check("%s: %d connections held half asked" % (name, HELD), False,
                  "the server refused connection %d: %s" % (len(held) + 1, error))
        started = time.monotonic()
        answer = fetch(port, "", "br", host="localhost")
        took = time.monotonic() - started
        check("%s: with %d connections held half asked, a new client is served (%.2f s)"
              % (name, HELD, took), answer.status == 200 and took < 5, answer.status)
        open_still = 0
        for connection in held:
            connection.setblocking(False)
            try:
                open_still += connection.recv(1) != b""
            except (ssl.SSLWantReadError, BlockingIOError):
                open_still += 1
            except OSError:
                pass
        check("%s: the held connections were all still open then" % name, open_still == HELD,
              "%d of %d" % (open_still, HELD))
    finally:
        for connection in held:
            connection.close()


# Requests a cache would make -----------------------------------------------------------------

def variant(encoding):
    return {"br, gzip": ".br", "gzip": ".gz", "identity": ""}[encoding]


def revalidation(name, port, old, new, validators):
    """Each small file in each encoding, asked for with the validators of the old release's
    copy: those the server gave for it, else those nginx makes by default (its file's
    time and size; the release's date)."""
    for path in SMALL:
        for encoding in ENCODINGS:
            suffix = variant(encoding)
            size = os.path.getsize(os.path.join(old, path + suffix))
            tag, modified = validators.get((path, encoding), (None, None))
            tag = tag or '"%x-%x"' % (EPOCH, size)
            modified = modified or email.utils.formatdate(EPOCH, usegmt=True)
            answer = fetch(port, path, encoding, headers=(
                "If-None-Match: " + tag, "If-Modified-Since: " + modified))
            with open(os.path.join(new, path + suffix), "rb") as f:
                wanted = f.read()
            check("%s: %s (%s) revalidated with the old release's validators: the new bytes"
                  % (name, path, encoding), answer.status == 200 and answer.body == wanted,
                  "%d, %d bytes" % (answer.status, len(answer.body)))


class Poller(threading.Thread):
    """A client asking for the page and every file it names again and again over one kept-alive
    connection, as a browser does; a request on a connection the server closed while idle is
    sent once more on a new one, as a browser does."""

    def __init__(self, port, secure=True):
        super().__init__(daemon=True)
        self.port = port
        self.secure = secure
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        self.context.check_hostname = False
        self.context.verify_mode = ssl.CERT_NONE
        self.connection = None
        self.polls = 0
        self.errors = []
        self.running = True

    def get(self, path, encoding):
        for attempt in range(2):
            fresh = self.connection is None
            if fresh and self.secure:
                self.connection = http.client.HTTPSConnection("127.0.0.1", self.port,
                                                              context=self.context, timeout=10)
            elif fresh:
                self.connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
            try:
                self.connection.request("GET", "/" + path, headers={
                    "Host": HOST, "Accept-Encoding": encoding})
                response = self.connection.getresponse()
                body = response.read()
                if response.getheader("Connection", "").lower() == "close":
                    self.connection.close()
                    self.connection = None
                return response.status, body
            except (http.client.HTTPException, OSError) as error:
                self.connection.close()
                self.connection = None
                if fresh:
                    return repr(error), b""
        return "two connections failed", b""

    def run(self):
        while self.running:
            status, page = self.get("", "identity")
            if status != 200:
                self.errors.append(("/", status))
            for path in sorted(set(re.findall(rb'"([\w./-]+\.[0-9a-f]{16}\.[a-z0-9]+)"', page))):
                status, _ = self.get(path.decode(), "br, gzip")
                if status != 200:
                    self.errors.append((path.decode(), status))
            self.polls += 1

    def finish(self):
        self.running = False
        self.join(20)


# The checks ----------------------------------------------------------------------------------

def headers_and_limits(site, local, hosted, ports):
    for name, port in (("local", local.port), ("server block", ports["https"]),
                       ("Apache", ports["apache"])):
        host = "localhost" if name == "local" else HOST
        answers = [fetch(port, "", "br", host=host), fetch(port, "nothing.html", host=host)]
        servers = set(answer.get("server") for answer in answers)
        check("%s: Server names no version (%s)" % (name, ", ".join(sorted(servers))),
              all(value and not re.search(r"\d", value) for value in servers), servers)
        check("%s: the error page names no version" % name,
              answers[1].status == 404 and not re.search(VERSIONED, answers[1].body),
              answers[1].body[-200:])
        # A hashed name not (or no longer) there must be asked for again: the file may come.
        missing = fetch(port, "start.0123456789abcdef.js", host=host)
        check("%s: a missing hashed name is a 404 kept by no cache (%s)"
              % (name, missing.get("cache-control")),
              missing.status == 404 and "max-age" not in (missing.get("cache-control") or ""),
              missing.status)
        if name == "local":
            continue
        secure = fetch(port, "", "br")
        check("%s: strict transport security over https for %s" % (name, HOST),
              secure.get("strict-transport-security") == "max-age=31536000",
              secure.get("strict-transport-security"))
        plain = fetch(ports["http" if name == "server block" else "apache-http"],
                      "ohmira.css?x=1", scheme="http")
        check("%s: plain http only redirects to https, with no strict transport security and no "
              "version" % name,
              plain.status == 301 and plain.get("location") == "https://%s/ohmira.css?x=1" % HOST
              and plain.get("strict-transport-security") is None
              and not re.search(r"\d", plain.get("server") or "")
              and not re.search(VERSIONED, plain.body),
              (plain.status, plain.fields, plain.body[-120:]))
    included = fetch(ports["plain"], "", "br", scheme="http")
    check("the rules included in a plain http server: their headers, no strict transport "
          "security", included.status == 200 and included.get("x-content-type-options") ==
          "nosniff" and included.get("strict-transport-security") is None, included.fields)

    program = sorted(glob.glob(os.path.join(site, "ohmira.*.wasm")))[0]
    size = os.path.getsize(program)
    ranges = "bytes=" + ",".join("%d-%d" % (i, i) for i in range(1000))
    for name, port, host in (("local", local.port, "localhost"),
                             ("server block", ports["https"], HOST),
                             ("Apache", ports["apache"], HOST)):
        many = fetch(port, os.path.basename(program), headers=("Range: " + ranges,), host=host)
        one = fetch(port, os.path.basename(program), headers=("Range: bytes=5-5",), host=host)
        check("%s: 1,000 one-byte ranges of the %d-byte program answered with it once (%d, "
              "%d bytes)" % (name, size, many.status, len(many.body)),
              many.status == 200 and len(many.body) == size)
        check("%s: one range is still served as one" % name,
              one.status == 206 and len(one.body) == 1, (one.status, len(one.body)))

    style = os.path.basename(sorted(glob.glob(os.path.join(site, "ohmira.*.css")))[0])
    for path in ("", style, os.path.basename(program)):
        answer = fetch(ports["https"], path, "br")
        check("server block: one Cache-Control for /%s beside the host's own expires (%s)"
              % (path, "; ".join(answer.all("cache-control"))),
              len(answer.all("cache-control")) == 1)
    beside = os.path.join(hosted["work"], "beside.conf")
    with open(os.path.join(hosted["work"], "nginx.conf")) as f:
        config = f.read()
    with open(beside, "w") as f:
        f.write(config.replace("    root %s/current/site;" % hosted["root"],
                               "    expires 1h;\n    root %s/current/site;" % hosted["root"], 1))
    result = subprocess.run(["nginx", "-t", "-p", hosted["work"], "-c", beside, "-e",
                             os.path.join(hosted["work"], "beside.log")],
                            capture_output=True, text=True, timeout=30)
    check("an expires of the host's beside the rules: nginx -t refuses it and says why",
          result.returncode != 0 and '"expires" directive is duplicate' in result.stderr,
          result.stderr[-300:])


def same_as_nginx(site, ports):
    """Every kind of file, in every encoding, and errors: the same status, headers and bytes
    from Apache as from nginx."""
    one = lambda pattern: os.path.relpath(sorted(glob.glob(os.path.join(site, pattern)))[0], site)
    paths = ["", "index.html", "sw.js", "manifest.webmanifest", "fonts/LICENSE.txt",
             one("ohmira.*.css"), one("ohmira.*.js"), one("ohmira.*.wasm"),
             one("fonts/tahoma.*.woff2"), one("icons/icon-192.*.png"),
             one("pictures/banner.*.jpg"), "nothing.html", "nothing.0123456789abcdef.js"]
    compared = ("content-type", "content-encoding", "vary", "cache-control", "etag",
                "last-modified", "content-security-policy", "x-content-type-options",
                "referrer-policy", "permissions-policy", "cross-origin-opener-policy",
                "strict-transport-security")
    differ = []
    for path in paths:
        for encoding in ENCODINGS:
            a, b = fetch(ports["https"], path, encoding), fetch(ports["apache"], path, encoding)
            names = compared if a.status == 200 else compared[3:]
            if a.status != b.status or (a.status == 200 and a.body != b.body):
                differ.append("/%s (%s): %d, %d" % (path, encoding, a.status, b.status))
            differ += ["/%s (%s) %s: %r, %r" % (path, encoding, name, a.all(name), b.all(name))
                       for name in names if a.all(name) != b.all(name)]
    check("Apache sends what nginx sends: %d files and errors in %d encodings, %d headers each"
          % (len(paths), len(ENCODINGS), len(compared)), not differ, "; ".join(differ[:6]))


def validators_and_deploys(site, work, root, ports, env):
    first, first_site = release(site, work, "first")
    second, second_site = release(site, work, "second", one_character)
    sizes = [(os.path.getsize(os.path.join(first_site, p)),
              os.path.getsize(os.path.join(second_site, p))) for p in SMALL]
    check("the second release's page, worker and manifest have the first's sizes and date",
          all(a == b for a, b in sizes), sizes)
    result = deploy(first, root, env)
    check("the first release deploys", result.returncode == 0, result.stderr)
    validators = {}
    for path in SMALL:
        for encoding in ENCODINGS:
            answer = fetch(ports["https"], path, encoding)
            validators[(path, encoding)] = (answer.get("etag"), answer.get("last-modified"))
    given = sorted(set(v for pair in validators.values() for v in pair if v))
    check("no validator for a cache to send back with the page, the worker or the manifest",
          not given, given)
    result = deploy(second, root, env)
    check("the second release of the same date deploys", result.returncode == 0, result.stderr)
    for name, port in (("server block", ports["https"]), ("Apache", ports["apache"])):
        revalidation(name, port, first_site, second_site, validators)

    # Builds that each name another start.js, deployed while a client polls.
    names = {"first": os.path.basename(glob.glob(os.path.join(first_site, "start.*.js"))[0])}
    builds = {"first": first}
    for label, digit in (("third", "a"), ("fourth", "b"), ("fifth", "c")):
        builds[label], _ = release(site, work, label, renamed_start(digit))
        names[label] = "start.%s.js" % (digit * 16)
    poller = Poller(ports["https"])
    poller.start()
    deploys = 0
    try:
        # Kept: the last three deployed. After the fifth, the first's start.js is gone; after
        # the first again (a rollback, its folder pruned by then), the third's.
        steps = (("third", ["first", "third"], []), ("fourth", ["first", "third", "fourth"], []),
                 ("fifth", ["third", "fourth", "fifth"], ["first"]),
                 ("first", ["fourth", "fifth", "first"], ["third"]))
        for label, reachable, gone in steps:
            before = poller.polls
            wait_for(lambda: poller.polls >= before + 10 or not poller.is_alive())
            result = deploy(builds[label], root, env)
            deploys += result.returncode == 0
            check("the %s release deploys while the client polls" % label,
                  result.returncode == 0, result.stderr)
            for build in reachable:
                answer = fetch(ports["https"], names[build], "br")
                check("after the %s: the %s build's start.js is served" % (label, build),
                      answer.status == 200, answer.status)
            for build in gone:
                answer = fetch(ports["https"], names[build], "br")
                check("after the %s: the %s build's start.js is gone with its build"
                      % (label, build), answer.status == 404, answer.status)
            folders = sorted(os.listdir(os.path.join(root, "releases")))
            check("after the %s: three builds' folders kept" % label,
                  len([f for f in folders if not f.startswith(".") and f != "deployed"]) == 3,
                  folders)
        # A release whose rules nginx refuses: the one before stays live.
        broken = os.path.join(work, "broken", "ohmira.nginx.conf")
        os.makedirs(os.path.dirname(broken))
        for name in ("ohmira.server.nginx.conf", "ohmira.apache.conf"):
            shutil.copy(os.path.join(PLATFORM, name), os.path.dirname(broken))
        with open(RULES) as f:
            text = f.read()
        with open(broken, "w") as f:
            f.write(text + "\nno_such_directive on;\n")
        refused, _ = release(site, work, "refused", renamed_start("d"), broken)
        links = lambda: [os.readlink(os.path.join(root, name))
                         for name in ("current", "ohmira.nginx.conf")]
        live, folders = links(), sorted(os.listdir(os.path.join(root, "releases")))
        before = poller.polls
        wait_for(lambda: poller.polls >= before + 10 or not poller.is_alive())
        result = deploy(refused, root, env)
        check("a release whose rules nginx refuses is not deployed: the build and rules before "
              "stay live, its folder is gone",
              result.returncode != 0 and links() == live and folders == sorted(
                  os.listdir(os.path.join(root, "releases")))
              and fetch(ports["https"], names["first"], "br").status == 200, result.stderr)
        before = poller.polls
        wait_for(lambda: poller.polls >= before + 10 or not poller.is_alive())
    finally:
        poller.finish()
    check("%d deploys (each with nginx's reload) while a client polled: %d polls of the page "
          "and its files, no error" % (deploys, poller.polls),
          poller.polls > 40 and not poller.errors, poller.errors[:5])


def rebuilds(site, raw, built, port):
    """tools/finish-site.py, the site's last build step, run again and again over the folder
    the server serves while a client polls it."""
    pictures = sorted(set(os.path.join(ROOT, "assets", name.split(".")[0] + ".jpg")
                          for name in os.listdir(os.path.join(site, "pictures"))))
    command = ["/usr/bin/python3", os.path.join(ROOT, "tools/finish-site.py"), raw, built,
               os.path.join(PLATFORM, "site/sw.js.in")] + pictures
    subprocess.run(command, check=True, timeout=120)
    poller = Poller(port, secure=False)
    poller.start()
    runs = 0
    try:
        for _ in range(4):
            before = poller.polls
            wait_for(lambda: poller.polls >= before + 10 or not poller.is_alive())
            runs += subprocess.run(command, timeout=120).returncode == 0
        before = poller.polls
        wait_for(lambda: poller.polls >= before + 10 or not poller.is_alive())
    finally:
        poller.finish()
    leftovers = [name for name in os.listdir(os.path.dirname(built)) if name != "site"]
    check("the site's build rewrote the folder %d times while a client polled it: %d polls of "
          "the page and its files, no error, nothing left beside it" % (runs, poller.polls),
          runs == 4 and poller.polls > 40 and not poller.errors and not leftovers,
          (poller.errors[:5], leftovers))


def readme_server():
    """README's copy of the whole nginx server: the file's lines but its comments."""
    with open(os.path.join(PLATFORM, "ohmira.server.nginx.conf")) as f:
        wanted = [line.strip() for line in f if line.strip() and not line.strip().startswith("#")]
    with open(os.path.join(ROOT, "README.md")) as f:
        text = f.read()
    block = re.search(r"\n( {6}server \{\n(?: {6}.*\n|\n)*)", text)
    shown = [line.strip() for line in (block.group(1) if block else "").splitlines()
             if line.strip()]
    check("README shows the whole nginx server as its file has it", shown == wanted,
          [line for line in wanted if line not in shown][:3] or shown[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--raw", help="the files the site's build wrote (build/web/site-raw), "
                        "for its last step run while a client polls")
    arguments = parser.parse_args()
    site = os.path.abspath(arguments.site)
    os.umask(0o022)  # what is made here, www-data's workers read
    work = tempfile.mkdtemp(prefix="ohmira-hosting-")
    os.chmod(work, 0o755)
    servers = []
    local = None
    try:
        started = time.monotonic()
        root = os.path.join(work, "srv")
        certs = certificates(work)
        ports = {name: nginx.free_port() for name in
                 ("https", "http", "plain", "built", "apache", "apache-http")}
        hosted = {"work": os.path.join(work, "nginx"), "root": root}
        os.makedirs(hosted["work"])
        env = dict(os.environ, OHMIRA_NGINX="nginx -p %s -c %s/nginx.conf -e %s/error.log"
                   % ((hosted["work"],) * 3))
        apache_work = os.path.join(work, "apache")
        os.makedirs(apache_work)
        built = os.path.join(work, "built", "site")
        os.makedirs(os.path.dirname(built))
        local = nginx.Nginx(site)

        # The server block serves the release put up first.
        initial, _ = release(site, work, "initial")
        result = deploy(initial, root)
        check("a release deploys into an empty folder", result.returncode == 0, result.stderr)
        servers.append(start(hosted_server(hosted["work"], root, built,
                                           (ports["https"], ports["http"], ports["plain"],
                                            ports["built"]), certs), ports["https"],
                             os.path.join(hosted["work"], "error.log")))
        servers.append(start(apache_server(apache_work, root,
                                           (ports["apache"], ports["apache-http"]), certs),
                             ports["apache"], os.path.join(apache_work, "apache-error.log")))

        readme_server()
        known = suites()
        for name, port in (("local", local.port), ("server block", ports["https"]),
                           ("Apache", ports["apache"])):
            tls(name, port, known)
        headers_and_limits(site, local, hosted, ports)
        same_as_nginx(site, ports)
        files = ["", "sw.js", os.path.basename(sorted(glob.glob(os.path.join(
            site, "ohmira.*.wasm")))[0]), "manifest.webmanifest"]
        crowd("local", local.port, files)
        crowd("server block", ports["https"], files)
        slow_clients("local", local.port)
        validators_and_deploys(site, work, root, ports, env)
        if arguments.raw:
            rebuilds(site, os.path.abspath(arguments.raw), built, ports["built"])
        else:
            print("the site's build over a served folder: not run (no --raw)", flush=True)
        print("hosting: %.1f s" % (time.monotonic() - started), flush=True)
    finally:
        for process in servers:
            stop(process)
        if local:
            local.remove()
        shutil.rmtree(work, ignore_errors=True)
    print("hosting: %d failed" % len(failures) if failures else "hosting: every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
