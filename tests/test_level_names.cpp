// The level names of tests/level_names.txt held against the editor's save; the page's upload is held to them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;

struct NameRow {
    std::string typed;
    std::string kept;  // "": asked again
};

std::vector<NameRow> nameTable() {
    std::ifstream file(fs::path(KESTRANO_SOURCE_DIR) / "tests/level_names.txt");
    const std::regex row(R"re(^"([^"]*)"\s+(?:"([^"]*)"|-)\s*$)re");
    std::vector<NameRow> rows;
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(std::regex_match(line, match, row)) << line;
        if (!match.empty()) rows.push_back({match[1], match[2]});
    }
    return rows;
}

// The name as a script word that types it.
std::string typedWord(const std::string& text) {
    std::string word = "\"";
    for (char c : text) word += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return word + "\"";
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

// Whether a folder here can hold a file of the name: Windows holds none with "*" in it, say.
bool folderHolds(const std::string& name) {
    TempDir probe;
    std::ofstream(probe.file(name)) << "";
    return fs::exists(probe.file(name));
}

// A new level saved under each name of the table writes the table's file and nothing else; a name the
// table refuses, or one the system's folders cannot hold, is asked again, and the level is then saved as Z.
TEST(LevelNames, TheEditorSavesUnderTheTablesNames) {
    std::vector<NameRow> rows = nameTable();
    ASSERT_GE(rows.size(), 10u);
    for (NameRow row : rows) {
        SCOPED_TRACE(row.typed);
        if (!row.kept.empty() && !folderHolds(row.kept)) row.kept.clear();
        TempDir dir;
        std::string askedAgain;
        if (row.kept.empty()) {
            for (int i = 0; i < 12; ++i) askedAgain += "BKSP ";
            askedAgain += "\"Z\" ENTER";
        }
        RunResult run = runScript("DOWN ENTER F1 " + typedWord(row.typed) + " ENTER " + askedAgain, dir.path);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{row.kept.empty() ? "Z.KSL" : row.kept});
    }
}
