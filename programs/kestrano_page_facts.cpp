// kestrano-page-facts: prints, as JSON, the facts the browser page shares with the program, read from the program's own
// tables.
#include <cstdio>
#include <string>

#include "game/level_file.h"
#include "replay/level_set.h"
#include "platform/screen/frame.h"
#include "platform/keys/pad_keys.h"
#include "platform/keys/pc_keys.h"
#include "platform/speech/around_player.h"
#include "platform/web/web_files.h"
#include "platform/web/web_pad.h"
#include "programs/command_line.h"
#include "programs/web_options.h"
#include "scores/high_score_file.h"

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string padButtons() {
    std::string list;
    for (const StandardButtonRow& row : STANDARD_BUTTONS)
        list += (list.empty() ? "" : ", ") + std::to_string(row.index);
    return "[" + list + "]";
}

// A browser names a function key as the PC's key table does ("F11").
std::string browserKeyName(PcKey key) {
    return PC_KEYS[static_cast<std::size_t>(key)].word;
}

const CommandTable FACTS_TABLE = {
    .program = "kestrano-page-facts",
    .about =
        "Prints, as JSON, the facts the browser page shares with the program, read from the program's\n"
        "own tables. The page's build reads them (tools/build-web-page.py).",
};

}  // namespace

// The names are those of the page's facts module (tools/build-web-page.py writes it).
int main(int argc, char** argv) {
    CommandReading reading = readCommandLine(FACTS_TABLE, argc, argv);
    if (!reading.run) return endReading(reading);
    std::printf("{\n");
    std::printf("  \"SCREEN_WIDTH\": %d,\n  \"SCREEN_HEIGHT\": %d,\n", FRAME_WIDTH, FRAME_HEIGHT);
    std::printf("  \"FOLDER\": %s,\n", quoted(WEB_FOLDER).c_str());
    std::printf("  \"SCRATCH_OPTION\": %s,\n", quoted(WEB_SCRATCH_OPTION).c_str());
    std::printf("  \"WATCH_OPTION\": %s,\n", quoted(WEB_WATCH_OPTION).c_str());
    std::printf("  \"RECORDINGS_FOLDER\": %s,\n", quoted(WEB_RECORDINGS_FOLDER).c_str());
    std::printf("  \"PACK_FOLDER\": %s,\n", quoted(WEB_PACK_FOLDER).c_str());
    std::printf("  \"SCORES_FILE\": %s,\n", quoted(HIGHSCORE_FILE_NAME).c_str());
    std::printf("  \"LEVEL_EXTENSION\": %s,\n", quoted(LEVEL_EXTENSION).c_str());
    std::printf("  \"FIRST_LEVEL_FILE\": %s,\n", quoted(levelFileName(1)).c_str());
    std::string pattern = levelFileName(1);
    pattern.replace(pattern.find('1'), 1, "{n}");  // level n's file: the pattern with n for {n}
    std::printf("  \"LEVEL_FILE_PATTERN\": %s,\n", quoted(pattern).c_str());
    std::printf("  \"LEVEL_BYTES\": %d,\n", LEVEL_TEXT_LENGTH);
    std::printf("  \"SET_MAGIC\": %s,\n", quoted(std::string(SET_MAGIC)).c_str());
    std::printf("  \"PAD_BUTTONS\": %s,\n", padButtons().c_str());
    std::printf("  \"FIRST_REPEAT_MS\": %d,\n", static_cast<int>(PAD_FIRST_REPEAT_MS));
    std::printf("  \"REPEAT_MS\": %d,\n", static_cast<int>(PAD_REPEAT_MS));
    std::printf("  \"FULL_SCREEN_KEY\": %s,\n", quoted(browserKeyName(FULL_SCREEN_KEY)).c_str());
    std::printf("  \"WHERE_KEY\": %s\n", quoted(browserKeyName(WHERE_KEY)).c_str());
    std::printf("}\n");
    return 0;
}
