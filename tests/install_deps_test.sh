#!/bin/sh
# The package installer's way out: with KESTRANO_NO_INSTALL=1, or where there is no apt-get, it installs
# nothing, names the missing packages and lets the build go on. apt-get and sudo are stand-ins that note
# any call. Usage: install_deps_test.sh SOURCE_DIR
set -u
source=$1
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

mkdir "$t/bin" "$t/bare"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/called"\n' "$tool" "$t" > "$t/bin/$tool"
    chmod +x "$t/bin/$tool"
done
# A system without apt: only what the script itself runs.
for tool in sh grep id dpkg-query; do
    found=$(command -v "$tool") && ln -s "$found" "$t/bare/$tool"
done

missing=kestrano-no-such-package
# expect WHAT PATH NO_INSTALL: the installer's run says it installs nothing and names the package.
expect() {
    rm -f "$t/called"
    out=$(PATH="$2" KESTRANO_NO_INSTALL="$3" sh "$source/tools/install-missing.sh" "$missing" 2>&1)
    code=$?
    [ $code -eq 0 ] || fail "$1: status $code: $out"
    echo "$out" | grep -q "^Not installing .*$missing" || fail "$1: does not name the package: $out"
    [ ! -e "$t/called" ] || fail "$1: called $(cat "$t/called")"
}
expect "KESTRANO_NO_INSTALL=1" "$t/bin:$PATH" 1
expect "no apt-get" "$t/bare" ""

# Without the variable and with apt-get, the missing package goes to apt-get.
PATH="$t/bin:$PATH" KESTRANO_NO_INSTALL= sh "$source/tools/install-missing.sh" "$missing" >/dev/null 2>&1
grep -q "install -y  *$missing" "$t/called" 2>/dev/null || fail "apt-get was not asked to install $missing"

end_checks "package installer: ok"
