// Fuzzes a whole run of the program on the headless platform: fuzzed keys over a fuzzed level file.
//
// Input: 384 bytes of LEVEL1.KSL (a shorter input is filled with blanks), then
// one key per byte from the table below. After every key the board, the counters, the player's
// square and the files of the folder are checked; the run must end with 0 or 1.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/level_file.h"
#include "platform/headless/headless.h"
#include "shell/program.h"
#include "tests/support/program_checks.h"

namespace {

// Key words of the script reader: every key that some screen of the program reads.
const char* const KEYS[16] = {"UP",      "DOWN",    "LEFT",    "RIGHT",   "ENTER",   "ESC",     "F1",      "CHR(43)",
                              "CHR(45)", "BKSP",    "CHR(97)", "CHR(90)", "CHR(49)", "CHR(46)", "CHR(32)", "CHR(47)"};

constexpr std::size_t MAX_KEYS = 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enterFuzzFolder();
    emptyFuzzFolder();
    std::size_t fileLength = std::min<std::size_t>(size, LEVEL_TEXT_LENGTH);
    std::string level(reinterpret_cast<const char*>(data), fileLength);
    level.resize(LEVEL_TEXT_LENGTH, ' ');
    writeFuzzFile("LEVEL1.KSL", level);
    std::string script;
    for (std::size_t i = fileLength; i < size && i < fileLength + MAX_KEYS; ++i) {
        script += KEYS[data[i] & 15];
        script += ' ';
    }

    HeadlessSetup setup;
    setup.script = scriptReaderOf(script);
    setup.keepTrace = false;
    setup.beforeEachWait = checkWatchedProgram;
    headlessStart(std::move(setup));
    Program program;
    watchProgram(&program);
    int status = runProgram(program);
    if (status != 0 && status != 1) fuzzFailure("exit status " + std::to_string(status));
    if (!watchedProgramFault().empty()) fuzzFailure(watchedProgramFault());
    std::string after = folderFault(true);
    if (!after.empty()) fuzzFailure("after the run: " + after);
    return 0;
}
