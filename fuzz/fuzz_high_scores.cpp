// Fuzzes the high-score file: the score field reader, the table reader and the update of a file of any bytes.
//
// Input: three bytes of a score (a whole number), then the file's bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "kit/files.h"
#include "kit/program_error.h"
#include "platform/headless/headless.h"
#include "scores/high_score_file.h"

namespace {

void checkTable(const HighScoreTable& table) {
    for (const HighScoreEntry& entry : table) {
        if (entry.score.size() != SCORE_FIELD_LENGTH || entry.name.size() != NAME_FIELD_LENGTH ||
            entry.date.size() != DATE_FIELD_LENGTH || entry.time.size() != TIME_FIELD_LENGTH) {
            fuzzFailure("a field of the wrong length");
        }
        double value = scoreValue(entry.score);
        if (std::isnan(value)) fuzzFailure("a score field read as not-a-number");
    }
}

// The update's 5120 bytes: forty whole records, the entry in its place, the places below moved down.
void checkUpdate(const std::string& oldBytes, float score, const HighScoreEntry& entry, const std::string& bytes) {
    if (bytes.size() != HIGHSCORE_TABLE_BYTES) fuzzFailure("a table of " + std::to_string(bytes.size()) + " bytes");
    HighScoreTable before = tableOfBytes(oldBytes), after = tableOfBytes(bytes);
    checkTable(after);
    int place = 0;
    while (place < HIGHSCORE_ENTRIES && !(scoreValue(before[place].score) < score)) ++place;
    for (int k = 0; k < HIGHSCORE_ENTRIES; ++k) {
        const HighScoreEntry& expected = k < place ? before[k] : k == place ? entry : before[k - 1];
        if (recordOfEntry(after[k]) != recordOfEntry(expected)) fuzzFailure("place " + std::to_string(k + 1));
        if (bytes.find_first_not_of('\0', k * HIGHSCORE_RECORD_LENGTH + 51) < (k + 1) * HIGHSCORE_RECORD_LENGTH) {
            fuzzFailure("a record's tail is not zero bytes");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    float score = static_cast<float>(data[0] | data[1] << 8 | data[2] << 16);
    std::string oldBytes(reinterpret_cast<const char*>(data + 3), size - 3);
    scoreValue(oldBytes.substr(0, SCORE_FIELD_LENGTH));
    checkTable(tableOfBytes(oldBytes));
    HighScoreEntry entry = newEntry(score, "FUZZ", "01.02.2003", "04:05:06");
    checkUpdate(oldBytes, score, entry, bytesWithResult(oldBytes, score, entry));

    // The same through the file, as the end of a game does it.
    enterFuzzFolder();
    emptyFuzzFolder();
    writeFuzzFile(HIGHSCORE_FILE_NAME, oldBytes);
    headlessStart(HeadlessSetup{});
    bool inserted = false;
    try {
        inserted = qualifiesForHighScore(score);
        if (inserted) insertHighScore(score, "FUZZ", todayText());
        checkTable(readHighScoreTable());
    } catch (const ProgramError& error) {
        fuzzFailure("error " + std::to_string(error.errorNumber) + " in a writable folder");
    }
    // The file: a whole table, and whatever stood past it before still there.
    std::string after = readFuzzFile(HIGHSCORE_FILE_NAME);
    if (!inserted && after != oldBytes) fuzzFailure("a file changed without a new result");
    if (inserted && after.size() != std::max(oldBytes.size(), HIGHSCORE_TABLE_BYTES)) fuzzFailure("a torn file");
    if (oldBytes.size() > HIGHSCORE_TABLE_BYTES &&
        after.compare(HIGHSCORE_TABLE_BYTES, std::string::npos, oldBytes, HIGHSCORE_TABLE_BYTES) != 0) {
        fuzzFailure("the bytes past the table changed");
    }
    return 0;
}
