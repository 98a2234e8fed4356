#!/bin/sh
# Installs the Debian packages the browser build and its test need, only those that are missing:
# Emscripten (with node-acorn, which its optimiser loads), Debian's Chromium, node with npm, and brotli for the
# precompressed files of make web-dist.
set -e
PACKAGES="emscripten node-acorn chromium python3 brotli"
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
exec "$(dirname "$0")/install-missing.sh" $PACKAGES
