#!/usr/bin/env python3
"""Assembles the ready-to-serve folder of the browser build.

    make-site.py --out DIR --page DIR --program DIR/zubrix.js --data DEST=SRC... [--icon FILE]

The folder gets the page, the program (zubrix.js, zubrix.wasm), the shipped files packed into
one blob (zubrix-data.bin with its table zubrix-data.json), the teacher page with its program
(zubrix-teacher.js, zubrix-teacher.wasm, built beside the game's), the service worker with the
list of files to keep offline, and a gzip copy of every file beside it for servers that send
those.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys

PAGE_FILES = ["index.html", "zubrix-page.js", "manifest.webmanifest", "teacher.html",
              "teacher-page.js"]
# Fetched under the build's version by the pages.
PROGRAM_FILES = {"zubrix.js", "zubrix.wasm", "zubrix-data.json", "zubrix-data.bin",
                 "zubrix-teacher.js", "zubrix-teacher.wasm"}
# The teacher page's own files: the service worker keeps them once the page has been opened,
# so the game's first visit does not download them.
TEACHER_FILES = {"teacher-page.js", "zubrix-teacher.js", "zubrix-teacher.wasm"}


def pack_data(out_dir, items):
    toc, offset = [], 0
    with open(os.path.join(out_dir, "zubrix-data.bin"), "wb") as blob:
        for dest, src in sorted(items):
            with open(src, "rb") as f:
                data = f.read()
            blob.write(data)
            toc.append({"path": dest, "offset": offset, "size": len(data)})
            offset += len(data)
            # Typed arrays over the blob need no alignment for bytes; keep 8 for tidiness.
            pad = (-offset) % 8
            blob.write(b"\0" * pad)
            offset += pad
    with open(os.path.join(out_dir, "zubrix-data.json"), "w") as f:
        json.dump({"files": toc}, f, ensure_ascii=False, indent=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True, help="zubrix.js; zubrix.wasm lies beside it")
    parser.add_argument("--icon")
    parser.add_argument("--data", nargs="+", default=[], help="DEST=SRC")
    args = parser.parse_args()

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name in PAGE_FILES:
        shutil.copy(os.path.join(args.page, name), out)
    program_dir = os.path.dirname(os.path.abspath(args.program))
    for name in ("zubrix.js", "zubrix.wasm", "zubrix-teacher.js", "zubrix-teacher.wasm"):
        shutil.copy(os.path.join(program_dir, name), out)
    if args.icon:
        shutil.copy(args.icon, os.path.join(out, "zubrix.png"))
    pack_data(out, [tuple(d.split("=", 1)) for d in args.data])

    files = sorted(os.listdir(out))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:12]
    # The pages fetch the programs' files under the version; the service worker keeps those.
    for script in ("zubrix-page.js", "teacher-page.js"):
        page_path = os.path.join(out, script)
        with open(page_path) as f:
            page = f.read()
        with open(page_path, "w") as f:
            f.write(page.replace("'@VERSION@'", json.dumps(version)))
    with open(os.path.join(args.page, "sw.js")) as f:
        sw = f.read()

    def as_fetched(name):
        return f"{name}?v={version}" if name in PROGRAM_FILES else name

    offline = ["./"] + [as_fetched(n) for n in files if n not in TEACHER_FILES]
    later = [as_fetched(n) for n in files if n in TEACHER_FILES]
    sw = sw.replace("'@VERSION@'", json.dumps(version))
    sw = sw.replace("@FILES@", json.dumps(offline))
    sw = sw.replace("@LATER@", json.dumps(later))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(sw)
    files.append("sw.js")

    total_raw = total_gz = 0
    for name in sorted(files):
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if name.endswith(".png"):
            packed = data  # already compressed
        else:
            with open(path + ".gz", "wb") as f:
                f.write(packed)
        total_raw += len(data)
        total_gz += len(packed)
        print(f"{name:24} {len(data):>10} {len(packed):>10}", file=sys.stderr)
    print(f"{'total':24} {total_raw:>10} {total_gz:>10}  (bytes, gzip)", file=sys.stderr)
    with open(os.path.join(out, "VERSION"), "w") as f:
        f.write(version + "\n")


if __name__ == "__main__":
    main()
