#!/bin/sh
# Builds the Debian package the Debian way: dpkg-buildpackage (dh with the CMake build system) in a clean
# copy of the tree, which leaves kestrano_VERSION_ARCH.deb in build-deb/. Usage: tools/make-deb.sh [JOBS]
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
out=build-deb
version=$(dpkg-parsechangelog -S Version)
copy="$out/kestrano-$version"

rm -rf "$out"
mkdir -p "$copy"
# The clean copy: the files git knows of, as they stand (edits not yet committed included), and none of
# the build folders; without git, everything but the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard | while IFS= read -r file; do
        [ -e "$file" ] || [ -L "$file" ] && printf '%s\n' "$file"
    done | tar -cf - -T - | tar -xf - -C "$copy"
else
    tar --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$copy"
fi

(cd "$copy" && dpkg-buildpackage --build=binary --no-sign -j"$jobs")
rm -rf "$copy"
deb="$out/kestrano_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "make deb: no $deb" >&2; exit 1; }
echo "make deb: $deb"
