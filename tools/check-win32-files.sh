#!/bin/sh
# Compiles the file module and the Win32 file system calls for Windows with MinGW-w64 (syntax and warnings only,
# in a few seconds), so a change to the file module that Windows would not take shows on Linux too.
# Usage: check-win32-files.sh [COMPILER]; the compiler is x86_64-w64-mingw32-g++-posix unless named.
cd "$(dirname "$0")/.." || exit 1
compiler=${1:-x86_64-w64-mingw32-g++-posix}
command -v "$compiler" >/dev/null || { echo "win32 files: $compiler is missing (package g++-mingw-w64-x86-64-posix)"; exit 1; }
status=0
for source in platform/files/*win32*.cpp kit/files_*.cpp kit/program_error.cpp; do
    "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I. "$source" || status=1
done
[ $status -eq 0 ] && echo "win32 files: ok"
exit $status
