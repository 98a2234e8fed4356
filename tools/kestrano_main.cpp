// The windowed program: opens the SDL platform, runs KESTRANO in it, and closes it again.
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"

int main() {
    std::string error;
    if (!sdlPlatformOpen(error)) {
        std::fprintf(stderr, "kestrano: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Program program;
    int status = runProgram(program);
    sdlPlatformClose();
    return status;
}
