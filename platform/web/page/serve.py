#!/usr/bin/env python3
"""A small static server for the browser build.

    python3 platform/web/page/serve.py DIR PORT [--host HOST]

Serves DIR on 127.0.0.1:PORT (PORT 0 takes a free one) until stopped, and prints the
address it listens on as its first line ("Serving DIR at http://HOST:PORT/"). What it adds
to a plain file server:

- the right types: application/wasm (the browser compiles it as it streams), the packed
  assets (.data) as application/octet-stream, the web app manifest, ...;
- gzip whenever the client accepts it: a FILE.gz beside FILE (as new as it) is sent as it
  is, anything else compressible is compressed once and kept in memory, so what is measured
  on the wire is what a real host would send;
- the cross-origin isolation headers (COOP same-origin, COEP require-corp) on every answer,
  which threads need and which do no harm without them;
- no-cache with an ETag, so a browser revalidates (a cheap 304) and never runs a stale file
  beside a new one.

Only files under DIR are served: a path that leaves it (../, an absolute path, a symbolic
link pointing out) is answered 404, as are hidden files. Only GET and HEAD.
--host 0.0.0.0 serves to the local network, e.g. for a tablet. A browser gives shared memory
(which the game's threads need) and service workers only to a secure page: https, or
http on localhost. So for a tablet, serve https with a certificate it trusts,
--cert FILE --key FILE (PEM), or make the tablet's localhost this server (on Android over
USB: adb reverse tcp:PORT tcp:PORT).
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import posixpath
import signal
import socket
import ssl
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".ttf": "font/ttf",
    ".map": "application/json",
}
# Already compressed: gzip would only cost time.
INCOMPRESSIBLE = {".png", ".ogg", ".gz", ".br", ".jpg", ".jpeg", ".webp", ".woff2"}
COMMON_HEADERS = (
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
    ("Cross-Origin-Resource-Policy", "same-origin"),
    ("X-Content-Type-Options", "nosniff"),
    ("Cache-Control", "no-cache"),
)


class Gzipped:
    """Compressed bodies made on the fly, kept per file as long as the file is unchanged."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}  # path -> ((mtime_ns, size), bytes)

    def get(self, path, stamp):
        with self.lock:
            hit = self.kept.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self.lock:
            self.kept[path] = (stamp, body)
        return body


def accepts_gzip(header):
    """True when an Accept-Encoding value allows gzip (a q=0 refuses it)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() in ("gzip", "*"):
            q = params.strip()
            if q.startswith("q="):
                try:
                    return float(q[2:]) > 0
                except ValueError:
                    return False
            return True
    return False


def make_handler(root, gzipped, quiet):
    root = os.path.realpath(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "evcilik-serve"
        timeout = 60  # a connection idle this long is closed
        sys_version = ""
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

        def log_request(self, code="-", size="-"):
            pass  # logged by log_sent, with the bytes of the body

        def log_sent(self, code, size):
            """One line a request: METHOD PATH STATUS BODY-BYTES (what went on the wire)."""
            if not quiet:
                sys.stderr.write("%s %s %s %d\n" % (self.command, self.path, code, size))
                sys.stderr.flush()

        def resolve(self):
            """The file a request names, or None when it names none under the root."""
            raw = urllib.parse.urlsplit(self.path).path
            path = urllib.parse.unquote(raw)
            if "\0" in path or "\\" in path or not path.startswith("/"):
                return None
            parts = [p for p in path.split("/") if p]
            if any(p.startswith(".") for p in parts):  # .., hidden files, .git
                return None
            full = os.path.realpath(os.path.join(root, *parts))
            if os.path.commonpath([root, full]) != root:
                return None  # a symbolic link out of the root
            if os.path.isdir(full):
                if not raw.endswith("/"):
                    return ("redirect", raw + "/")
                full = os.path.join(full, "index.html")
            return full if os.path.isfile(full) else None

        def do_HEAD(self):
            self.answer(send_body=False)

        def do_GET(self):
            self.answer(send_body=True)

        def refuse(self, code, text):
            body = (text + "\n").encode()
            self.send_response(code)
            for k, v in COMMON_HEADERS:
                self.send_header(k, v)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)
            self.log_sent(code, 0 if self.command == "HEAD" else len(body))

        def answer(self, send_body):
            try:
                target = self.resolve()
            except (OSError, ValueError):
                target = None
            if isinstance(target, tuple):
                self.send_response(301)
                for k, v in COMMON_HEADERS:
                    self.send_header(k, v)
                self.send_header("Location", target[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.log_sent(301, 0)
                return
            if target is None:
                return self.refuse(404, "Not found")
            ext = posixpath.splitext(target)[1].lower()
            ctype = TYPES.get(ext, "application/octet-stream")
            try:
                st = os.stat(target)
                encoding = None
                body_path = target
                body = None
                if ext not in INCOMPRESSIBLE and accepts_gzip(self.headers.get("Accept-Encoding")):
                    encoding = "gzip"
                    pre = target + ".gz"
                    if os.path.isfile(pre) and os.stat(pre).st_mtime_ns >= st.st_mtime_ns:
                        body_path = pre
                    else:
                        body = gzipped.get(target, (st.st_mtime_ns, st.st_size))
                if body is None:
                    with open(body_path, "rb") as f:
                        body = f.read()
            except OSError:
                return self.refuse(404, "Not found")
            tag = hashlib.sha1(("%s:%d:%d:%s" % (target, st.st_mtime_ns, st.st_size, encoding)).encode()).hexdigest()
            etag = '"%s"' % tag[:20]
            not_modified = etag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
            self.send_response(304 if not_modified else 200)
            for k, v in COMMON_HEADERS:
                self.send_header(k, v)
            self.send_header("Content-Type", ctype)
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if not_modified:
                self.end_headers()
                self.log_sent(304, 0)
                return
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                try:
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    return
            self.log_sent(200, len(body) if send_body else 0)

    return Handler


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    tls = None  # an ssl.SSLContext for https

    def get_request(self):
        sock, addr = super().get_request()
        if self.tls:
            # The handshake happens in the request's own thread, at its first read, so a
            # client that never finishes it holds up no one else.
            sock = self.tls.wrap_socket(sock, server_side=True, do_handshake_on_connect=False)
        return sock, addr

    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        if isinstance(error, (ssl.SSLError, ConnectionError, TimeoutError)):
            sys.stderr.write("%s: %s\n" % (client_address[0], error))  # a client's fault, no trace
        else:
            super().handle_error(request, client_address)


def lan_addresses():
    """This machine's addresses others on the network could reach (best effort)."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main(argv=None):
    ap = argparse.ArgumentParser(description="Serve the browser build of Evcilik.")
    ap.add_argument("dir", help="the folder to serve (build-web)")
    ap.add_argument("port", type=int, nargs="?", default=8080, help="the port (0: any free one)")
    ap.add_argument("--host", default="127.0.0.1",
                    help="the address to listen on (0.0.0.0: every network, for a tablet)")
    ap.add_argument("--cert", help="serve https with this certificate (PEM)")
    ap.add_argument("--key", help="the certificate's private key (PEM)")
    ap.add_argument("--quiet", action="store_true",
                    help="do not log each request (otherwise: METHOD PATH STATUS BYTES on stderr)")
    args = ap.parse_args(argv)
    if not os.path.isdir(args.dir):
        print("serve.py: no such folder: %s" % args.dir, file=sys.stderr)
        return 2
    if not 0 <= args.port <= 65535:
        print("serve.py: not a port: %d" % args.port, file=sys.stderr)
        return 2
    if bool(args.cert) != bool(args.key):
        print("serve.py: --cert and --key go together", file=sys.stderr)
        return 2
    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            context.load_cert_chain(args.cert, args.key)
        except (OSError, ssl.SSLError) as e:
            print("serve.py: cannot use the certificate: %s" % e, file=sys.stderr)
            return 2
    try:
        httpd = Server((args.host, args.port), make_handler(args.dir, Gzipped(), args.quiet))
    except OSError as e:
        print("serve.py: cannot listen on %s:%d: %s" % (args.host, args.port, e.strerror), file=sys.stderr)
        return 1
    httpd.tls = context
    scheme = "https" if context else "http"
    host, port = httpd.server_address[:2]
    shown = "127.0.0.1" if host == "0.0.0.0" else host
    print("Serving %s at %s://%s:%d/" % (args.dir, scheme, shown, port), flush=True)
    if host == "0.0.0.0":
        for a in lan_addresses():
            print("  on the network: %s://%s:%d/" % (scheme, a, port), flush=True)
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=httpd.shutdown).start())
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
