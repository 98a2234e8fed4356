#!/usr/bin/env python3
"""Builds the page around the game into the browser build's folder: the HTML and its scripts, the icons,
favicon.ico, the web app manifest and the service worker, whose cache is named after the build."""
import hashlib
import pathlib
import shutil
import struct
import subprocess
import sys

PROGRAM_FILES = ["kestrano.js", "kestrano.wasm", "kestrano.data"]
ICON_SIZES = [32, 192, 512]
PAGE = "index.html"  # the server's root is the game
OLD_PAGE = "kestrano.html"  # the same page under the name it had, for the build folder's old links only


def build_id(source, out):
    """A name for this build: it changes whenever any file the page is made of changes."""
    digest = hashlib.sha256()
    for path in [out / name for name in PROGRAM_FILES] + sorted(source.iterdir()):
        digest.update(path.name.encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()[:16]


def make_icons(tool, out):
    icons = out / "icons"
    icons.mkdir(exist_ok=True)
    for size in ICON_SIZES:
        subprocess.run([tool, str(size), str(icons / f"kestrano-{size}.png")], check=True)
    # An .ico file may hold a PNG as it is: a header, one directory entry, the picture.
    png = (icons / "kestrano-32.png").read_bytes()
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(png), 22)
    (out / "favicon.ico").write_bytes(header + png)
    return ["favicon.ico"] + [f"icons/kestrano-{size}.png" for size in ICON_SIZES]


def main():
    source, out, tool = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    if not tool or not pathlib.Path(tool).is_file():
        sys.exit("build-web-page: the page's icons need kestrano-icon of a native build (make web builds it)")
    build = build_id(source, out)
    files = make_icons(tool, out) + PROGRAM_FILES + [PAGE]
    for path in sorted(source.iterdir()):
        if path.suffix == ".js" and path.name != "service_worker.js":
            shutil.copyfile(path, out / path.name)
            files.append(path.name)
    shutil.copyfile(source / "manifest.webmanifest", out / "manifest.webmanifest")
    files.append("manifest.webmanifest")
    page = (source / "kestrano.html").read_text().replace("@BUILD@", build)
    for name in [PAGE, OLD_PAGE]:
        (out / name).write_text(page)
    worker = (source / "service_worker.js").read_text()
    listed = ", ".join(f'"{name}"' for name in ["./"] + sorted(files))
    (out / "sw.js").write_text(worker.replace("@BUILD@", build).replace('"@FILES@"', listed))
    (out / "dist-files.txt").write_text("\n".join(sorted(files + ["sw.js"])) + "\n")


main()
