// The fuzz targets' scratch folder and the checks they share.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/program_checks.h"

void enterFuzzFolder() {
    // Static, so one process keeps one folder over all its inputs; later calls only change back
    // into it.
    static std::string folder;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrano-fuzz-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so pattern must be writable and
        // afterwards holds the real path.
        if (!mkdtemp(pattern.data())) fuzzFailure("no scratch folder");
        folder = pattern;
    }
    if (::chdir(folder.c_str()) != 0) fuzzFailure("cannot enter the scratch folder");
}

// Deletes whatever the current folder holds, subfolders too, so enterFuzzFolder must run first.
void emptyFuzzFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

void writeFuzzFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string readFuzzFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, and the range is then empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fuzzFailure(const std::string& what) {
    std::fprintf(stderr, "broken rule: %s\n", what.c_str());
    // Abort rather than exit, since libFuzzer takes the signal as a crash and saves the input.
    std::abort();
}

void checkGame(const Board& board, const GameState& game) {
    std::string fault = boardCodesFault(board);
    if (fault.empty()) fault = gameFault(board, game, true);
    if (!fault.empty()) fuzzFailure(fault);
}
