#!/usr/bin/env python3
"""Serves the browser build's site as a host would, on this machine only.

    serve.py SITE_DIR [--port PORT] [--bind ADDRESS]

Compressed (gzip) when the browser takes it, with each file's content type (a
wasm program streams only as application/wasm), the offline worker allowed the
site's whole scope and fetched fresh, and the page and the worker never kept
stale by a cache. Port 0 picks a free one. The first line out says where it serves.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading
from urllib.parse import unquote

CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
# What is worth compressing (a PNG already is).
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}
# Asked for afresh on every visit: the page and the worker say which build plays.
FRESH = {"index.html", "sw.js", "manifest.webmanifest"}


class Site:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.gzipped = {}  # path -> (modification time, size, compressed bytes)

    def file(self, url_path):
        """The real path of a file of the site, or None."""
        name = url_path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        path = os.path.realpath(os.path.join(self.root, name.lstrip("/")))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def compressed(self, path):
        stat = os.stat(path)
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            known = self.gzipped.get(path)
            if known and known[0] == key:
                return known[1]
        with open(path, "rb") as data:
            body = gzip.compress(data.read(), compresslevel=6)
        with self.lock:
            self.gzipped[path] = (key, body)
        return body


def is_well_formed(raw_path):
    """True when every % escape of the path is whole and the whole decodes as UTF-8."""
    try:
        unquote(raw_path, errors="strict")
    except UnicodeDecodeError:
        return False
    at = raw_path.find("%")
    while at >= 0:
        if not all(c in "0123456789abcdefABCDEF" for c in raw_path[at + 1:at + 3]) or len(raw_path) < at + 3:
            return False
        at = raw_path.find("%", at + 1)
    return True


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.respond(with_body=True)

        def do_HEAD(self):
            self.respond(with_body=False)

        def refuse(self, status, words, with_body):
            body = words.encode() + b"\n"
            self.send_response(status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def respond(self, with_body):
            # A path no browser sends (no leading slash, a NUL or a broken escape) is the
            # client's mistake, answered as one rather than by dropping the connection.
            name = unquote(self.path, errors="strict") if is_well_formed(self.path) else None
            if name is None or not name.startswith("/") or "\0" in name:
                self.refuse(400, "bad request", with_body)
                return
            try:
                path = site.file(name)
            except (ValueError, OSError):
                self.refuse(400, "bad request", with_body)
                return
            if path is None:
                body = b"not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if with_body:
                    self.wfile.write(body)
                return
            name = os.path.basename(path)
            extension = os.path.splitext(name)[1]
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            if extension in COMPRESSED and accepts:
                body = site.compressed(path)
                encoding = "gzip"
            else:
                with open(path, "rb") as data:
                    body = data.read()
                encoding = None
            self.send_response(200)
            self.send_header("Content-Type", CONTENT_TYPES.get(extension, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if name in FRESH:
                self.send_header("Cache-Control", "no-cache")
            else:
                self.send_header("Cache-Control", "max-age=3600")
            if name == "sw.js":
                self.send_header("Service-Worker-Allowed", "/")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def log_message(self, format, *args):
            pass  # quiet: the page's own console says what matters

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve: no site in {options.site} (run scripts/web first)")
    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler_for(Site(options.site)))
    server.daemon_threads = True
    print(f"serving {options.site} on http://{options.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
