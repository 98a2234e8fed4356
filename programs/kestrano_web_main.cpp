// The program in a web page: opens the page's platform, runs KESTRANO in it, and closes it again.
#include <cstring>
#include <string>

#include "editor/level_storage.h"
#include "kit/program_error.h"
#include "platform/characters/code_page_437.h"
#include "platform/web/web_files.h"
#include "platform/web/web_platform.h"
#include "programs/kestrano_web_links.h"
#include "programs/web_options.h"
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

// The page gives the program no argument for the player's folder, and
// WEB_SCRATCH_OPTION for a scratch one, then perhaps WEB_WATCH_OPTION and a
// link (programs/web_options.h). Every game is recorded; the page keeps the
// recordings of the player's folder's games, and offers the ways through the
// levels any game won.
int main(int argc, char** argv) {
    bool scratch = argc > 1 && std::strcmp(argv[1], WEB_SCRATCH_OPTION) == 0;
    bool watch = scratch && argc == 4 && std::strcmp(argv[2], WEB_WATCH_OPTION) == 0;
    webPlatformOpen(scratch);
    int status = 0;
    if (watch) {
        status = watchLinkedWay(argv[3]);
    } else {
        Program program;
        program.record.folder = WEB_RECORDINGS_FOLDER;
        program.record.programVersion = KESTRANO_VERSION;
        status = runProgram(program);
    }
    webPlatformClose(status);
    return status;
}
