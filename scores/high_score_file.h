// KESTRANO.HIG: forty 128-byte records of score, name, date and time as text; the qualification and the update.
#pragma once

#include <array>
#include <cstddef>
#include <string>

extern const char* const HIGHSCORE_FILE_NAME;  // "KESTRANO.HIG"
constexpr std::size_t HIGHSCORE_RECORD_LENGTH = 128;
constexpr int HIGHSCORE_ENTRIES = 40;
constexpr std::size_t HIGHSCORE_TABLE_BYTES = HIGHSCORE_RECORD_LENGTH * HIGHSCORE_ENTRIES;  // 5120

// Field lengths of a record; they follow one another from offset 0, and the
// bytes from 51 to 127 are zero bytes.
constexpr std::size_t SCORE_FIELD_LENGTH = 10;
constexpr std::size_t NAME_FIELD_LENGTH = 23;
constexpr std::size_t DATE_FIELD_LENGTH = 10;
constexpr std::size_t TIME_FIELD_LENGTH = 8;

// One place of the table: four fixed-length texts, exactly as they stand in the
// file (zero bytes where the file holds none or ends early).
struct HighScoreEntry {
    std::string score;  // 10
    std::string name;   // 23
    std::string date;   // 10, dd.mm.yyyy
    std::string time;   // 8, hh:mm:ss
};

using HighScoreTable = std::array<HighScoreEntry, HIGHSCORE_ENTRIES>;

// The value of a score field: leading blanks skipped, then an optional sign,
// digits, an optional point and fraction, an optional exponent, read as far as
// they go. Anything else at the start gives 0 (hexadecimal, "inf", "nan" too).
double scoreValue(const std::string& field);

// The places of a file's first 5120 bytes; bytes past its end read as zero bytes.
HighScoreTable tableOfBytes(const std::string& bytes);

// One record of 128 bytes: the fields filled with blanks or cut to their
// lengths, then zero bytes.
std::string recordOfEntry(const HighScoreEntry& entry);

// The new entry for a result: the score's number text, the name, date, time.
HighScoreEntry newEntry(float score, const std::string& name, const std::string& date, const std::string& time);

// The table's new 5120 bytes after a result: the forty records with the entry
// at the first place whose value is below `score` (below all equal ones), the
// lower places moved down, the former place 40 dropped. Every record is
// written anew.
std::string bytesWithResult(const std::string& oldBytes, float score, const HighScoreEntry& entry);

// Today's date as dd.mm.yyyy, from the platform's mm-dd-yyyy.
std::string todayText();

// Creates the file empty when it is missing, reads place 40 and answers
// whether `money` beats its value.
bool qualifiesForHighScore(float money);

// The table as the file holds it now (created empty when it is missing).
HighScoreTable readHighScoreTable();

// Writes a result into its place: the table is read afresh, the whole new
// table is built in memory and saved with one atomic write, so a failure
// leaves the old file as it was. Bytes past 5120 stay as they were, and are
// never read into memory. The three steps on the file hold the folder's lock
// (kit/files.h), so two copies of the program in one folder each keep their
// result.
void insertHighScore(float score, const std::string& name, const std::string& date);
