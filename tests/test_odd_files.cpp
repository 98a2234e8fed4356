// One rule for odd files in every program: each input and output of each tool, met by a missing file, a
// folder, a FIFO, a device, a dangling link, a file it may not use, an empty file and a huge sparse one.
//
// Each input and output is opened as the game opens its files: a regular file or refused, on one line
// that names the file and why, and never a wait (a tool that waits is stopped by an alarm and fails).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_test_support.h"
#include "tests/support/program_runs.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t HUGE_BYTES = std::uintmax_t{1} << 40;  // 1 TiB, all of it a hole
constexpr int STOP_AFTER_SECONDS = 20;

enum class Odd { MISSING, FOLDER, FIFO, DEVICE, DANGLING_LINK, NO_PERMISSION, EMPTY, HUGE_SPARSE };

struct OddKind {
    Odd odd;
    const char* name;
    const char* words;  // what a refusal says after the file's name; "" when the kind is not refused alike
};

// clang-format off
const OddKind ODD_KINDS[] = {
    {Odd::MISSING,       "Missing",      ""},
    {Odd::FOLDER,        "Folder",       " is a folder, not a regular file"},
    {Odd::FIFO,          "Fifo",         " is a FIFO, not a regular file"},
    {Odd::DEVICE,        "Device",       " is a symbolic link to a device, not a regular file"},
    {Odd::DANGLING_LINK, "DanglingLink", " is a symbolic link that leads nowhere, not a regular file"},
    {Odd::NO_PERMISSION, "NoPermission", ": no permission"},
    {Odd::EMPTY,         "Empty",        ""},
    {Odd::HUGE_SPARSE,   "HugeSparse",   ""},
};
// clang-format on

void PrintTo(const OddKind& kind, std::ostream* out) {
    *out << kind.name;
}

// What a run must give: its status, and a line it writes (on standard output when `onStdout`), in
// which "@" stands for the odd file's path.
struct Outcome {
    int status;
    const char* line;
    bool onStdout = false;
};

// One input or output of one tool. The odd file is ROLE_FILE in the role's folder, which a role may
// fill first (a good level, a key script); an output that is missing, empty or huge is written.
struct Role {
    const char* name;
    const char* program;                 // the path of the built program
    std::vector<std::string> arguments;  // "@" for the odd file, "%" for the role's folder
    bool output;
    Outcome refused;               // for every kind with words, the words appended to its line
    Outcome missing, empty, huge;  // for an input
};

void PrintTo(const Role& role, std::ostream* out) {
    *out << role.name;
}

const char* const LEVEL = KESTRANO_LEVEL_PATH;
const char* const SCRIPT = KESTRANO_SCRIPT_PATH;
const char* const ICON = KESTRANO_ICON_PATH;
const char* const LAUNCHER = *KESTRANO_LAUNCHER_PATH ? "%/bin/kestrano-launch" : "";  // a copy, beside a stand-in game
const std::string ROLE_FILE = "odd";
const std::string EXIT_KEYS = "DOWN DOWN DOWN DOWN ENTER\n";
const Outcome WRITTEN = {0, ""};

// clang-format off
const Role ROLES[] = {
    {"LevelCheck", LEVEL, {"check", "@"}, false, {1, "kestrano-level: @"},
     {1, "kestrano-level: @: no such file"}, {1, "@: no level (0 bytes, a level file holds 384)", true},
     {1, "@: 1099511627776 bytes, a level;", true}},
    {"LevelSolve", LEVEL, {"solve", "@"}, false, {1, "kestrano-level: @"},
     {1, "kestrano-level: @: no such file"}, {1, "kestrano-level: @: no level (0 bytes, a level file holds 384)"},
     {1, "kestrano-level: @: no way to an exit, the level has none"}},
    {"LevelRenderInput", LEVEL, {"render", "@", "%/out.png"}, false, {1, "kestrano-level: @"},
     {1, "kestrano-level: @: no such file"}, {1, "kestrano-level: @: no level (0 bytes, a level file holds 384)"},
     WRITTEN},
    {"LevelRenderOutput", LEVEL, {"render", "%/LEVEL1.KSL", "@"}, true,
     {1, "kestrano-level: the picture is not written: @"}, {}, {}, {}},
    {"IconOutput", ICON, {"32", "@"}, true, {1, "kestrano-icon: the icon is not written: @"}, {}, {}, {}},
    {"ScriptInput", SCRIPT, {"--dir", "%/game", "@"}, false, {1, "kestrano-script: the script is not read: @"},
     {1, "kestrano-script: the script is not read: @: no such file"}, WRITTEN,
     {1, "kestrano-script: the script @ is over 16 MiB"}},
    {"ScriptTrace", SCRIPT, {"--dir", "%/game", "--trace", "@", "%/keys.txt"}, true,
     {1, "kestrano-script: the trace is not written: @"}, {}, {}, {}},
    {"ScriptTextLog", SCRIPT, {"--dir", "%/game", "--textlog", "@", "%/keys.txt"}, true,
     {1, "kestrano-script: the text log is not written: @"}, {}, {}, {}},
    {"ScriptShot", SCRIPT, {"--dir", "%/game", "--shots", "%/shots", "%/shot.txt"}, true,
     {1, "kestrano-script: the picture is not written: @"}, {}, {}, {}},
    {"LauncherPlay", LAUNCHER, {"--play", "@"}, false, {1, "kestrano-launch: @"},
     {1, "kestrano-launch: @: no such file"}, {1, "kestrano-launch: @: no level (0 bytes, a level file holds 384)"},
     {0, "the game's level: 384 bytes", true}},
};
// clang-format on

std::string replaced(std::string text, const std::string& path, const std::string& folder) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, path);
    for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, folder);
    return text;
}

// The role's folder: a good level, a key script, a game folder and a shots folder, and a copy of the
// launcher beside a stand-in game that tells the size of the level it is given; all of it open to
// nobody, who runs a tool when a permission is what the case is about.
void fillRoleFolder(const std::string& folder) {
    writeFile(folder + "/LEVEL1.KSL", levelOf({"2338"}));
    writeFile(folder + "/keys.txt", EXIT_KEYS);
    writeFile(folder + "/shot.txt", "SHOT " + ROLE_FILE + " " + EXIT_KEYS);
    for (const char* sub : {"game", "shots", "bin"}) fs::create_directory(folder + "/" + sub);
    writeFile(folder + "/game/LEVEL1.KSL", levelOf({"2338"}));
    if (*KESTRANO_LAUNCHER_PATH) fs::copy_file(KESTRANO_LAUNCHER_PATH, folder + "/bin/kestrano-launch");
    writeFile(folder + "/bin/kestrano", "#!/bin/sh\necho \"the game's level: $(wc -c < LEVEL1.KSL) bytes\"\n");
    for (const char* entry : {"", "/game", "/shots", "/bin", "/bin/kestrano", "/bin/kestrano-launch"}) {
        if (fs::exists(folder + entry)) fs::permissions(folder + entry, fs::perms::all);
    }
    for (const char* entry : {"/LEVEL1.KSL", "/keys.txt", "/shot.txt", "/game/LEVEL1.KSL"}) {
        fs::permissions(folder + entry, fs::perms::all);
    }
}

// Makes the odd file at `path`: something of its kind, or nothing; false, with the reason in `why`, where
// the system cannot make it (a FIFO, a link on Windows).
bool makeOdd(Odd odd, const std::string& path, const std::string& folder, std::string& why) {
    switch (odd) {
        case Odd::MISSING: break;
        case Odd::FOLDER: fs::create_directory(path); break;
        case Odd::FIFO: return makeFifo(path, why);
        case Odd::DEVICE: return makeSymlink("/dev/null", path, why);
        case Odd::DANGLING_LINK: return makeSymlink(folder + "/nowhere", path, why);
        case Odd::NO_PERMISSION:
            writeFile(path, levelOf({"2338"}));
            fs::permissions(path, runningAsRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
            break;
        case Odd::EMPTY: writeFile(path, ""); break;
        case Odd::HUGE_SPARSE: {
            writeFile(path, "");
            std::error_code failed;
            fs::resize_file(path, HUGE_BYTES, failed);
            if (failed) why = "this file system holds no file of 1 TiB: " + failed.message();
            return !failed;
        }
    }
    return true;
}

// Why the case cannot hold on this system; "" when it can. The Windows build has neither kestrano-icon
// nor kestrano-launch (its kestrano.exe is the start, with the game and its window in one process), and no
// other user whose file this one may not read.
std::string notHere(const Role& role, const OddKind& kind) {
    if (!*role.program) return std::string(role.name) + ": the Linux build's program";
#if defined(_WIN32)
    if (kind.odd == Odd::NO_PERMISSION) return "no other user here whose file this one may not read";
#endif
    (void)kind;
    return "";
}

// What the case must give.
Outcome expected(const Role& role, const OddKind& kind) {
    if (*kind.words) return role.refused;
    if (role.output) return WRITTEN;
    if (kind.odd == Odd::MISSING) return role.missing;
    return kind.odd == Odd::EMPTY ? role.empty : role.huge;
}

// Whether the other user of the permission case can start the program at all, which needs every folder on
// its way open to them (a build inside a folder closed to others, as a fresh mktemp -d is, is not); else why.
bool otherUserCanStart(const std::string& program, std::string& why) {
    ProgramRun probe = runProgram(program, {"--version"}, {true, STOP_AFTER_SECONDS});
    if (probe.status != 127) return true;
    why = "another user cannot start " + program + " here: a folder on its way is closed to them";
    return false;
}

class OddFiles : public ::testing::TestWithParam<std::tuple<Role, OddKind>> {};

TEST_P(OddFiles, AreRefusedOnOneLineOrUsedAsTheGameWouldNeverWaitedFor) {
    const auto& [role, kind] = GetParam();
    std::string why = notHere(role, kind);
    if (!why.empty()) GTEST_SKIP() << why;
    TempDir dir;
    fillRoleFolder(dir.path);
    std::string path = role.name == std::string("ScriptShot") ? dir.path + "/shots/" + ROLE_FILE + ".png"
                                                              : dir.path + "/" + ROLE_FILE;
    if (!makeOdd(kind.odd, path, dir.path, why)) GTEST_SKIP() << why;
    std::vector<std::string> arguments;
    for (const std::string& argument : role.arguments) arguments.push_back(replaced(argument, path, dir.path));
    std::string program = replaced(role.program, path, dir.path);
    if (kind.odd == Odd::NO_PERMISSION && !otherUserCanStart(program, why)) GTEST_SKIP() << why;
    ProgramRun run = runProgram(program, arguments, {kind.odd == Odd::NO_PERMISSION, STOP_AFTER_SECONDS});

    Outcome want = expected(role, kind);
    ASSERT_NE(run.status, -1) << "stopped by the alarm: it waited";
    EXPECT_EQ(run.status, want.status) << run.err;
    std::string line = replaced(want.line, path, dir.path) + (*kind.words ? kind.words : "");
    const std::string& said = want.onStdout ? run.out : run.err;
    if (want.status != 0 || *want.line) {
        EXPECT_EQ(firstLine(said).substr(0, line.size()), line) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    if (role.output && want.status == 0) {
        EXPECT_GT(fs::file_size(path), 0u) << "the output is written";
        EXPECT_LT(fs::file_size(path), HUGE_BYTES) << "the output is replaced";
    }
    EXPECT_FALSE(fs::exists(dir.path + "/nowhere")) << "nothing is made through a dangling link";
    if (kind.odd == Odd::FIFO) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path))) << "the FIFO is left alone";
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Role, OddKind>>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Tools, OddFiles,
                         ::testing::Combine(::testing::ValuesIn(ROLES), ::testing::ValuesIn(ODD_KINDS)), caseName);

}  // namespace
