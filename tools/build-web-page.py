#!/usr/bin/env python3
"""Builds the page around the game into the browser build's folder: the HTML and its one script, the page's
modules and the facts module it shares with the program bundled and minified by esbuild (page.HASH.js, named
after its bytes, with its source map beside it), the icons, favicon.ico, the web app manifest and the service
worker, whose cache is named after the build and which knows each file's SHA-256.

Usage: build-web-page.py PAGE_SOURCES OUT ICON_TOOL FACTS_TOOL PROGRAM FACTORY EXPORTS ESBUILD: the two tools
are kestrano-icon and kestrano-page-facts of a native build, PROGRAM the name of the program's files
(PROGRAM.js, .wasm, .data), FACTORY the function PROGRAM.js defines, EXPORTS the list of what the program
exports for the page (platform/web/exports.txt), which the link was given, ESBUILD the bundler (make web
installs it)."""
import hashlib
import json
import pathlib
import re
import shutil
import struct
import subprocess
import sys

ICON_SIZES = [32, 192, 512]
MASKABLE_SIZES = [192, 512]  # the manifest's icons that a launcher may cut to its own shape
PAGE = "index.html"  # the server's root is the game
OLD_PAGE = "kestrano.html"  # the same page under the name it had, for the build folder's old links only
FACTS = "facts.js"
ENTRY_MODULE = "page.js"
MODULES = "page-modules"  # the build's copy of the modules with the facts module, which the bundle is made of
SCRIPT_TARGET = "es2022"  # what the browsers the page is for all run (top-level await, class fields)


def program_files(program):
    return [f"{program}.js", f"{program}.wasm", f"{program}.data"]


def build_id(source, out, program):
    """A name for this build: it changes whenever any file the page is made of changes."""
    digest = hashlib.sha256()
    for path in [out / name for name in program_files(program) + [FACTS]] + sorted(source.iterdir()):
        digest.update(path.name.encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()[:16]


def make_icons(tool, out):
    icons = out / "icons"
    icons.mkdir(exist_ok=True)
    for size in ICON_SIZES:
        subprocess.run([tool, str(size), str(icons / f"kestrano-{size}.png")], check=True)
    for size in MASKABLE_SIZES:
        subprocess.run([tool, "--maskable", str(size), str(icons / f"kestrano-{size}-maskable.png")], check=True)
    # An .ico file may hold a PNG as it is: a header, one directory entry, the picture.
    png = (icons / "kestrano-32.png").read_bytes()
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(png), 22)
    (out / "favicon.ico").write_bytes(header + png)
    return (["favicon.ico"] + [f"icons/kestrano-{size}.png" for size in ICON_SIZES] +
            [f"icons/kestrano-{size}-maskable.png" for size in MASKABLE_SIZES])


def worker_files(out, files):
    """The worker's list of the build's files, each with the SHA-256 of its bytes; the root is index.html."""
    digest = lambda name: hashlib.sha256((out / (PAGE if name == "./" else name)).read_bytes()).hexdigest()
    return ", ".join(f'["{name}", "{digest(name)}"]' for name in ["./"] + sorted(files))


def program_exports(path):
    """The names of the program's exports: the first word of each line of the list that is no comment."""
    lines = pathlib.Path(path).read_text().splitlines()
    return [line.split()[0] for line in lines if line.strip() and not line.startswith("#")]


def page_facts(tool, program, factory, exports):
    """The program's facts as kestrano-page-facts prints them, and those of its build."""
    facts = json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)
    facts["PROGRAM_FILES"] = program_files(program)
    facts["PROGRAM_FACTORY"] = factory
    facts["PROGRAM_EXPORTS"] = program_exports(exports)
    return facts


def write_facts(facts, out):
    lines = ["// The facts the page shares with the program: written by tools/build-web-page.py from what",
             "// kestrano-page-facts prints of the program's own tables, and from the build. Not to be edited.", ""]
    lines += [f"export const {name} = {json.dumps(value)};" for name, value in facts.items()]
    (out / FACTS).write_text("\n".join(lines) + "\n")


def fill_page(text, facts, build, script):
    """The HTML with the build's name, its facts (@NAME@) and its script."""
    text = text.replace("@BUILD@", build).replace("@PAGE_SCRIPT@", script)
    for name, value in facts.items():
        text = text.replace(f"@{name}@", str(value))
    for part, name in zip(["SCRIPT", "CODE", "DATA"], facts["PROGRAM_FILES"]):
        text = text.replace(f"@PROGRAM_{part}@", name)
    scores_extension = facts["SCORES_FILE"].rsplit(".", 1)[1]
    text = text.replace("@UPLOAD_ACCEPT@", f".{facts['LEVEL_EXTENSION']},.{scores_extension}")
    unknown = re.search(r"@[A-Z][A-Z0-9_]*@", text)  # not the style sheet's at-rules
    if unknown:
        sys.exit(f"build-web-page: the page names a fact nobody gives: {unknown.group()}")
    return text


def write_licences(source, out):
    """The program's licence and the PC fonts', whose text debian/copyright holds, beside the page."""
    root = source.parents[2]
    shutil.copyfile(root / "LICENSE", out / "LICENSE.txt")
    fonts = subprocess.run([root / "tools/licence-text.sh", "CC-BY-SA-4.0", root / "debian/copyright"],
                           check=True, capture_output=True, text=True).stdout
    (out / "FONTS-LICENSE.txt").write_text(fonts)
    return ["LICENSE.txt", "FONTS-LICENSE.txt"]


def bundle(source, out, esbuild):
    """The page's modules as one minified script named after its bytes, page.HASH.js, and its source map
    (page.HASH.js.map, the modules' text in it); gives the two names."""
    modules = out / MODULES
    shutil.rmtree(modules, ignore_errors=True)
    modules.mkdir()
    for path in sorted(source.glob("*.js")):
        if path.name != "service_worker.js":
            shutil.copyfile(path, modules / path.name)
            (out / path.name).unlink(missing_ok=True)  # as an earlier build served them, one by one
    shutil.copyfile(out / FACTS, modules / FACTS)
    for old in out.glob("page.*.js*"):
        old.unlink()
    made = out / "page.bundle.js"
    subprocess.run([esbuild, str(modules / ENTRY_MODULE), "--bundle", "--minify", "--format=esm", f"--target={SCRIPT_TARGET}",
                    "--sourcemap=external", "--legal-comments=none", "--log-level=warning", f"--outfile={made}"], check=True)
    code = made.read_bytes()
    script = f"page.{hashlib.sha256(code).hexdigest()[:10]}.js"
    (out / script).write_bytes(code + f"//# sourceMappingURL={script}.map\n".encode())
    source_map = json.loads((out / "page.bundle.js.map").read_text())
    source_map["file"] = script
    (out / f"{script}.map").write_text(json.dumps(source_map, separators=(",", ":")))
    made.unlink()
    (out / "page.bundle.js.map").unlink()
    return script, f"{script}.map"


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    icon_tool, facts_tool, program, factory, exports, esbuild = sys.argv[3:9]
    for tool in [icon_tool, facts_tool]:
        if not tool or not pathlib.Path(tool).is_file():
            sys.exit("build-web-page: the page needs kestrano-icon and kestrano-page-facts of a native build (make web builds them)")
    if not esbuild or not pathlib.Path(esbuild).is_file():
        sys.exit("build-web-page: the page needs esbuild, from platform/web/bundler/ (make web installs it)")
    facts = page_facts(facts_tool, program, factory, exports)
    write_facts(facts, out)
    build = build_id(source, out, program)
    script, source_map = bundle(source, out, esbuild)
    files = make_icons(icon_tool, out) + program_files(program) + [PAGE, script] + write_licences(source, out)
    shutil.copyfile(source / "manifest.webmanifest", out / "manifest.webmanifest")
    files.append("manifest.webmanifest")
    page = fill_page((source / "kestrano.html").read_text(), facts, build, script)
    for name in [PAGE, OLD_PAGE]:
        (out / name).write_text(page)
    worker = (source / "service_worker.js").read_text()
    (out / "sw.js").write_text(worker.replace("@BUILD@", build).replace('"@FILES@"', worker_files(out, files)))
    # The source map is for a host to serve, not for the worker to keep.
    (out / "dist-files.txt").write_text("\n".join(sorted(files + ["sw.js", source_map])) + "\n")


main()
