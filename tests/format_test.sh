#!/bin/sh
# Tests of tools/check-format.sh in a small repository: a misshapen old line is left alone, a misshapen
# changed line fails (committed or not) until --fix lays it out, the one call into the page in an EM_JS block too.
# Usage: format_test.sh SOURCE_DIR.
set -u
source=$1
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

cd "$t" || exit 1
git init -q && git config user.email test@example.invalid && git config user.name test
mkdir tools game platform
cp "$source/tools/check-format.sh" tools/
cp "$source/.clang-format" .
printf 'int  old( int x ){return x;}\n' > game/old.cpp
git add -A && git commit -q -m base
git rev-parse HEAD > tools/format-base

check() {  # check WANTED_STATUS WHAT
    out=$(sh tools/check-format.sh 2>&1)
    [ $? -eq "$1" ] || fail "$2: $out"
}

check 0 "an old misshapen line, untouched"
printf 'int new_(int x) {\n    return x;\n}\n' > game/new.cpp
git add -A && git commit -q -m laid-out
check 0 "a new file laid out as the format says"
printf 'int  worse( int x ){return x;}\n' >> game/new.cpp
check 1 "a misshapen line not yet committed"
git commit -q -a -m misshapen
check 1 "a misshapen line committed since the base"
sh tools/check-format.sh --fix >/dev/null 2>&1
grep -q '^int worse(int x) {$' game/new.cpp || fail "--fix did not lay out the changed line: $(cat game/new.cpp)"
grep -q '^int  old( int x ){return x;}$' game/old.cpp || fail "--fix touched an old line"
check 0 "after --fix"
git commit -q -a -m fixed
printf 'EM_JS(void, hello, (int on), {   Module.kestrano.hello(on);  });\n' > platform/page.cpp
git add -A && git commit -q -m page
check 1 "a misshapen call into the page in EM_JS"
sh tools/check-format.sh --fix >/dev/null 2>&1
grep -q '^EM_JS(void, hello, (int on), { Module.kestrano.hello(on); });$' platform/page.cpp ||
    fail "--fix did not lay out the EM_JS line: $(cat platform/page.cpp)"

end_checks "format check: all cases pass"
