#!/bin/sh
# Installs those of the named Debian packages that are missing, through sudo when not run as root;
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
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get -o DPkg::Lock::Timeout=600 update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y $options $missing
