#!/bin/sh
# Installs the Debian packages that the named needs call for, only those that are missing:
#   game     the game, kestrano-script and kestrano-level (make play); CLI11, their command-line reader
#   test     the test suite, the benchmarks and the format check (make test, make test-asan, make bench);
#            python3 for the code page test's independent table, ImageMagick for the installed icons' pixels
#   window   the real-window test: a virtual X server, a window manager, synthetic keys, screenshots and
#            their comparison
#   fuzz     the fuzz build: clang with the libFuzzer and sanitizer runtimes of the same version
#   package  the Debian package (make deb, make test-deb): debhelper, lintian, the validators, git,
#            xdg-mime and the MIME database for the file types
#   windows  the Windows zip and installer (make windows): MinGW-w64, zip, wixl for the MSI, and apt-get
#            source's unpacker
#   wine     the Windows tests (make test-windows): GoogleTest's sources, unzip for the zip, msitools'
#            msiinfo for the installer, Wine's 64-bit loader without what it recommends
# KESTRANO_NO_INSTALL=1 (or a system without apt) installs nothing and names the packages instead.
set -e
[ $# -gt 0 ] || { echo "usage: $0 game|test|window|fuzz|package|windows|wine..." >&2; exit 2; }
here="$(dirname "$0")"
packages=""
for need in "$@"; do
    case "$need" in
        game) packages="$packages g++ cmake make pkg-config libsdl2-dev libpng-dev libcli11-dev" ;;
        test) packages="$packages googletest libgtest-dev libbenchmark-dev desktop-file-utils groff-base man-db clang-format python3 imagemagick" ;;
        window) packages="$packages xvfb xdotool imagemagick openbox x11-utils" ;;
        package) packages="$packages git dpkg-dev debhelper fakeroot pkgconf lintian appstream desktop-file-utils groff-base man-db xdg-user-dirs xdg-utils shared-mime-info" ;;
        fuzz) command -v clang++ >/dev/null 2>&1 || packages="$packages clang" ;;
        windows) packages="$packages g++-mingw-w64-x86-64-posix zip wixl dpkg-dev" ;;
        wine) packages="$packages googletest unzip msitools" ;;
        *) echo "$0: unknown need $need" >&2; exit 2 ;;
    esac
done
"$here/install-missing.sh" $packages
case " $* " in
    *" wine "*) "$here/install-missing.sh" --no-install-recommends wine64 ;;
esac
case " $* " in
    *" fuzz "*)
        # The runtimes must come from the clang the build uses, whatever its version.
        version=$(clang++ --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
        "$here/install-missing.sh" "libclang-rt-${version:-VERSION}-dev" ;;
esac
