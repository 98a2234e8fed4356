// The program in a web page: opens the page's platform, runs KESTRANO in it, and closes it again.
#include "platform/web/web_platform.h"
#include "shell/program.h"

int main() {
    webPlatformOpen();
    Program program;
    int status = runProgram(program);
    webPlatformClose(status);
    return status;
}
