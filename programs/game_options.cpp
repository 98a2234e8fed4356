// The game's own options: --record, --recordings, --replay and --pace, as rows of a program's table.
#include "programs/game_options.h"

#include "shell/check_screen.h"

std::vector<PairRule> gameOptionRules() {
    return {
        {"--pace", "--replay", PairRule::Kind::NEEDS},
        {"--replay", "--record", PairRule::Kind::EXCLUDES},
        {"--replay", "--recordings", PairRule::Kind::EXCLUDES},
    };
}

const char* const GAME_OPTION_NOTES =
    "While a replay is shown, Space or P pauses, Right or . steps, + or Up is faster, - or Down slower,\n"
    "ESC or Q leaves. Without --record or --recordings, nothing is recorded; kestrano-level verify plays\n"
    "a replay back.";

std::vector<OptionRow> gameOptionRows(const std::vector<OptionRow>& more) {
    // Made at the first call, since a program's table may be made before this file's globals.
    static const std::string RECORDINGS_HELP =
        "each game is saved as a replay of its own in DIR, made when missing;\n"
        "DIR keeps the last " +
        std::to_string(RECORDINGS_KEPT) + " games and the best game of each level set";
    static const std::string REPLAY_HELP = "shows the replay's game as it was played, a move every " +
                                           std::to_string(WATCH_INTERVAL_DEFAULT_MS) +
                                           " ms,\nthen ends; nothing is read or written in the folder";
    std::vector<OptionRow> rows = {
        {.name = "--record",
         .value = "FILE",
         .help = "each game is saved as a replay in FILE, the last game replacing the one before"},
        {.name = "--recordings", .value = "DIR", .help = RECORDINGS_HELP},
        {.name = "--replay", .value = "FILE", .help = REPLAY_HELP},
        {.name = "--pace",
         .value = "MS",
         .help = "with --replay: a move every MS milliseconds",
         .range = NumberRange{WATCH_INTERVAL_MIN_MS, WATCH_INTERVAL_MAX_MS}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

bool recordsGames(const GameOptions& options) {
    return !options.record.file.empty() || !options.record.folder.empty();
}

GameOptions gameOptionsOf(const CommandLine& line) {
    GameOptions options;
    options.record.file = line.text("--record");
    options.record.folder = line.text("--recordings");
    options.replay = line.text("--replay");
    options.paceMs = static_cast<int>(line.number("--pace", WATCH_INTERVAL_DEFAULT_MS));
    return options;
}

std::string gameVersionNote() {
    return std::string("The check screen shows \"Version ") + CHECK_SCREEN_VERSION +
           "\", the version text of the DOS original, kept as it was.\n";
}
