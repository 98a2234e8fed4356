// The program in a web page: opens the page's platform, runs KESTRANO in it, and closes it again.
#include <string>

#include "editor/level_storage.h"
#include "kit/program_error.h"
#include "platform/characters/code_page_437.h"
#include "platform/web/web_platform.h"
#include "shell/program.h"

// For the page's upload (platform/web/page/files_panel.js): the file a level brought in under the name
// `utf8` (without its extension) is kept as: the one the editor's save writes when that name is typed on
// the page's keys (each character as its code page 437 code, one it lacks typing nothing); "" when the
// editor would ask for another name. The text lasts until the next call.
extern "C" const char* webLevelFileName(const char* utf8) {
    static std::string kept;
    try {
        kept = newLevelFileOf(cp437OfTypedText(utf8));
    } catch (const ProgramError&) {
        kept = "";
    }
    return kept.c_str();
}

int main() {
    webPlatformOpen();
    Program program;
    int status = runProgram(program);
    webPlatformClose(status);
    return status;
}
