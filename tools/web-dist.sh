#!/bin/sh
# Writes BUILD/dist/: only the files a static web host needs for the page, each beside its .gz (and its
# .br where brotli is installed), for a server that sends a file's precompressed form when asked; with a
# native kestrano-level as the second argument, also the level pack's gallery in dist/gallery/, linking to the page.
set -e
build=${1:-build-web}
level_tool=${2:-}
dist="$build/dist"
rm -rf "$dist"
mkdir -p "$dist/icons"
while read -r name; do
    cp "$build/$name" "$dist/$name"
    gzip -9 -n -k "$dist/$name"
    if command -v brotli >/dev/null 2>&1; then brotli -q 11 -k "$dist/$name"; fi
done < "$build/dist-files.txt"
# The page under the name it had too, so that a link to kestrano.html (kestrano-level link --base
# .../kestrano.html) opens it from a host as it does from the build folder.
cp "$dist/index.html" "$dist/kestrano.html"
gzip -9 -n -k "$dist/kestrano.html"
if command -v brotli >/dev/null 2>&1; then brotli -q 11 -k "$dist/kestrano.html"; fi
if [ -n "$level_tool" ]; then
    "$level_tool" gallery "$(dirname "$0")/../levels" "$dist/gallery" --base ../ --title "The level pack" >/dev/null
    gzip -9 -n -k "$dist/gallery/index.html"
    echo "web-dist: the pack's gallery in $dist/gallery/"
fi
echo "web-dist: $(wc -l < "$build/dist-files.txt") files in $dist, $(cat "$dist"/*.gz "$dist"/icons/*.gz | wc -c) bytes gzipped"
