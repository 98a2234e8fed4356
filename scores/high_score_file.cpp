// Reads and writes KESTRANO.HIG: the score grammar, the record codec, the qualification and the update.
#include "scores/high_score_file.h"

#include <cstdlib>

#include "kit/files.h"
#include "kit/number_text.h"
#include "platform/platform.h"

const char* const HIGHSCORE_FILE_NAME = "KESTRANO.HIG";

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a run of digits from `i`.
std::size_t skipDigits(const std::string& text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The end of an exponent from `i` ("E", an optional sign, digits), or `i` when
// none stands there.
std::size_t skipExponent(const std::string& text, std::size_t i) {
    if (i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return i;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t end = skipDigits(text, j);
    return end > j ? end : i;
}

// The length of the decimal number at the start of `text`, 0 when none.
std::size_t numberLength(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t whole = skipDigits(text, i);
    std::size_t end = whole;
    if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
    bool anyDigit = whole > i || end > whole + 1;
    if (!anyDigit) return 0;
    return skipExponent(text, end);
}

std::string fitted(const std::string& text, std::size_t length) {
    std::string field = text.substr(0, length);
    field.resize(length, ' ');
    return field;
}

// The bytes of a field from a file's bytes, zero bytes past the file's end.
std::string fieldAt(const std::string& bytes, std::size_t offset, std::size_t length) {
    std::string field = offset < bytes.size() ? bytes.substr(offset, length) : std::string();
    field.resize(length, '\0');
    return field;
}

HighScoreEntry entryAt(const std::string& bytes, int place) {
    std::size_t base = static_cast<std::size_t>(place - 1) * HIGHSCORE_RECORD_LENGTH;
    return HighScoreEntry{
        fieldAt(bytes, base, SCORE_FIELD_LENGTH),
        fieldAt(bytes, base + SCORE_FIELD_LENGTH, NAME_FIELD_LENGTH),
        fieldAt(bytes, base + SCORE_FIELD_LENGTH + NAME_FIELD_LENGTH, DATE_FIELD_LENGTH),
        fieldAt(bytes, base + SCORE_FIELD_LENGTH + NAME_FIELD_LENGTH + DATE_FIELD_LENGTH, TIME_FIELD_LENGTH),
    };
}

// The file's first 5120 bytes, after creating it empty when it is missing.
std::string readTableBytes() {
    createFileIfMissing(HIGHSCORE_FILE_NAME);
    return readFileHead(HIGHSCORE_FILE_NAME, HIGHSCORE_TABLE_BYTES).value_or(std::string());
}

}  // namespace

double scoreValue(const std::string& field) {
    std::size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    std::string number = field.substr(start, numberLength(field.substr(start)));
    if (number.empty()) return 0;
    // Only a checked decimal number reaches strtod, so it reads no hexadecimal,
    // infinity or not-a-number; an exponent too large gives infinity.
    return std::strtod(number.c_str(), nullptr);
}

HighScoreTable tableOfBytes(const std::string& bytes) {
    HighScoreTable table;
    for (int place = 1; place <= HIGHSCORE_ENTRIES; ++place) table[place - 1] = entryAt(bytes, place);
    return table;
}

std::string recordOfEntry(const HighScoreEntry& entry) {
    std::string record = fitted(entry.score, SCORE_FIELD_LENGTH) + fitted(entry.name, NAME_FIELD_LENGTH) +
                         fitted(entry.date, DATE_FIELD_LENGTH) + fitted(entry.time, TIME_FIELD_LENGTH);
    record.resize(HIGHSCORE_RECORD_LENGTH, '\0');
    return record;
}

HighScoreEntry newEntry(float score, const std::string& name, const std::string& date, const std::string& time) {
    return HighScoreEntry{numberText(score), name, date, time};
}

std::string bytesWithResult(const std::string& oldBytes, float score, const HighScoreEntry& entry) {
    HighScoreTable table = tableOfBytes(oldBytes);
    std::string bytes;
    bool inserted = false;
    for (const HighScoreEntry& old : table) {
        if (!inserted && scoreValue(old.score) < score) {
            bytes += recordOfEntry(entry);
            inserted = true;
        }
        if (bytes.size() < HIGHSCORE_TABLE_BYTES) bytes += recordOfEntry(old);
    }
    return bytes;
}

std::string todayText() {
    std::string us = platformDateText();  // mm-dd-yyyy
    return us.substr(3, 2) + "." + us.substr(0, 2) + "." + us.substr(6, 4);
}

bool qualifiesForHighScore(float money) {
    FolderLock turn;
    return scoreValue(tableOfBytes(readTableBytes())[HIGHSCORE_ENTRIES - 1].score) < money;
}

HighScoreTable readHighScoreTable() {
    FolderLock turn;
    return tableOfBytes(readTableBytes());
}

void insertHighScore(float score, const std::string& name, const std::string& date) {
    HighScoreEntry entry = newEntry(score, name, date, platformTimeText());
    FolderLock turn;  // another copy of the program in this folder updates the table before or after, never between
    std::string oldBytes = readTableBytes();
    replaceFileHeadAtomically(HIGHSCORE_FILE_NAME, bytesWithResult(oldBytes, score, entry));
}
