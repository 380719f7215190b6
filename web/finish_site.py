#!/usr/bin/env python3
"""Finishes the browser build's site folder once the program is linked.

    finish_site.py SOURCE_WEB_DIR SITE_DIR

Copies the page (with the build's name in its files' addresses) and the manifest, and writes the offline worker (sw.js) with the
list of the site's files and a version made from their contents, so that every
new build is a new version to the browsers that have the old one.
"""
import hashlib
import json
import os
import shutil
import sys

# Served and kept offline, in this order (the page first).
SITE_FILES = ["index.html", "cricket.js", "cricket.wasm", "cricket.data", "manifest.webmanifest",
              "icon-192.png", "icon-512.png"]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, site = sys.argv[1], sys.argv[2]
    # The build, named by its program and data: the page asks for them by addresses that say it,
    # so a cache holding another build's files is never asked.
    build = hashlib.sha256()
    for name in ("cricket.js", "cricket.wasm", "cricket.data"):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            sys.exit(f"finish_site: {path} is missing")
        with open(path, "rb") as data:
            build.update(name.encode() + b"\0" + data.read())
    with open(os.path.join(source, "index.html"), encoding="utf-8") as page:
        html = page.read().replace("@BUILD@", build.hexdigest()[:16])
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as out:
        out.write(html)
    shutil.copyfile(os.path.join(source, "manifest.webmanifest"), os.path.join(site, "manifest.webmanifest"))
    digest = hashlib.sha256()
    for name in SITE_FILES:
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            sys.exit(f"finish_site: {path} is missing")
        digest.update(name.encode() + b"\0")
        with open(path, "rb") as data:
            digest.update(data.read())
    with open(os.path.join(source, "sw.js.in"), encoding="utf-8") as template:
        worker = template.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(SITE_FILES))
    # Written only when it changes, so that an unchanged build is no update.
    target = os.path.join(site, "sw.js")
    if not os.path.isfile(target) or open(target, encoding="utf-8").read() != worker:
        with open(target, "w", encoding="utf-8") as out:
            out.write(worker)


if __name__ == "__main__":
    main()
