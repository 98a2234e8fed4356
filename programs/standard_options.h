// The two options every KESTRANO program answers alike: --help gives its usage, --version its version.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "shell/check_screen.h"

// The game's note after its --version line: the check screen's version is the DOS program's, told so
// that neither reads as a mistake.
inline std::string gameVersionNote() {
    return std::string("The check screen shows \"Version ") + CHECK_SCREEN_VERSION +
           "\", the version text of the DOS original, kept as it was.\n";
}

// True, after printing the answer on stdout, when the one argument is --help or --version.
// --version gives the program and the release on its first line, then versionNote's lines if any.
inline bool answerStandardOption(int argc, char** argv, const char* program, const char* usage,
                                 const char* versionNote = "") {
    if (argc != 2) return false;
    std::string_view option = argv[1];
    if (option == "--version") std::printf("%s %s\n%s", program, KESTRANO_VERSION, versionNote);
    else if (option == "--help") std::fputs(usage, stdout);
    else return false;
    return true;
}
