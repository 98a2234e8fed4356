#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -e
PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev desktop-file-utils"
# The fuzz build (clang with its libFuzzer and sanitizer runtimes).
PACKAGES="$PACKAGES clang libclang-rt-14-dev"
# The real-window test: a virtual X server, synthetic keys, screenshots and their comparison.
PACKAGES="$PACKAGES xvfb xdotool imagemagick"
missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
