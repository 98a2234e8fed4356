#!/bin/sh
# Fails when a line of C++ changed since the format base (tools/format-base, a commit of main) is not as
# clang-format lays it out with .clang-format; `tools/check-format.sh --fix` lays those lines out instead.
# Only changed lines are looked at, uncommitted ones included: older lines keep their hand layout until
# they are touched. Without the base commit (a shallow clone) the lines of HEAD's own commit are checked.
cd "$(dirname "$0")/.." || exit 1
fix=no
[ "${1:-}" = --fix ] && fix=yes

command -v clang-format >/dev/null && command -v git-clang-format >/dev/null ||
    { echo "format: clang-format is missing (package clang-format; make test installs it)"; exit 1; }
git rev-parse --git-dir >/dev/null 2>&1 || { echo "format: not a git checkout, nothing to compare"; exit 0; }

base=$(sed -n 's/^\([0-9a-f]\{40\}\).*/\1/p' tools/format-base)
if ! git merge-base --is-ancestor "$base" HEAD 2>/dev/null; then
    base=$(git rev-parse --verify -q HEAD~1) || { echo "format: no commit to compare with"; exit 0; }
fi

# The generated glyph tables are left as they are made. (An EM_JS block holds one call into the page's
# bridge, which clang-format lays out like C++.)
files=""
for file in $(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'); do
    case "$file" in *_data.cpp) continue ;; esac
    files="$files $file"
done
[ -z "$files" ] && { echo "format: ok (no C++ changed since ${base%"${base#???????}"})"; exit 0; }

if [ $fix = yes ]; then
    git clang-format --quiet --force --style file "$base" -- $files
    exit 0
fi
out=$(git clang-format --diff --style file "$base" -- $files)
case "$out" in
    diff*|*"
diff"*)
        echo "$out"
        echo "format: the lines above are not laid out as .clang-format says; tools/check-format.sh --fix"
        echo "format: lays them out (a hand-laid table goes between // clang-format off and on)"
        exit 1 ;;
esac
echo "format: ok"
