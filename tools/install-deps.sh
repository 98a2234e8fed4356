#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -e
PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev desktop-file-utils"
# The fuzz build (clang with its libFuzzer and sanitizer runtimes).
PACKAGES="$PACKAGES clang libclang-rt-14-dev"
# The real-window test: a virtual X server, synthetic keys, screenshots and their comparison.
PACKAGES="$PACKAGES xvfb xdotool imagemagick"
exec "$(dirname "$0")/install-missing.sh" $PACKAGES
