#!/bin/sh
# Installs those of the named Debian packages that are missing, through sudo when not run as root.
# With KESTRANO_NO_INSTALL=1, or on a system without apt, installs nothing and names the packages
# (those missing, where dpkg can tell) for you to install, or their like on another system.
# --no-install-recommends first leaves out what they recommend.
set -e
options=""
if [ "${1:-}" = --no-install-recommends ]; then
    options=$1
    shift
fi
missing=""
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
if [ "${KESTRANO_NO_INSTALL:-}" = 1 ] || ! command -v apt-get >/dev/null 2>&1; then
    why="KESTRANO_NO_INSTALL=1"
    command -v apt-get >/dev/null 2>&1 || why="no apt-get here"
    echo "Not installing ($why); the build needs these Debian packages, or their like:$missing"
    exit 0
fi
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get -o DPkg::Lock::Timeout=600 update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y $options $missing
