#!/usr/bin/env python3
"""Finishes the browser build's site folder once the program is linked.

    finish_site.py SOURCE_WEB_DIR SITE_DIR

Copies the page and the manifest, and writes the offline worker (sw.js) with the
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
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(os.path.join(source, name), os.path.join(site, name))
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
