// Helpers for the high-score tests: score files written field by field, and their records read back.
#pragma once

#include <string>
#include <vector>

// A text filled with blanks to `length` (never cut: fixtures stay within their fields).
inline std::string blankFilled(const std::string& text, size_t length) {
    std::string field = text;
    field.resize(length, ' ');
    return field;
}

// One 128-byte record from its four fields as they should stand in the file.
inline std::string scoreRecord(const std::string& score, const std::string& name,
                               const std::string& date = "01.01.2000", const std::string& time = "10:00:00") {
    std::string record = blankFilled(score, 10) + blankFilled(name, 23) + blankFilled(date, 10) + blankFilled(time, 8);
    record.resize(128, '\0');
    return record;
}

// Record n (1 to 40) of a file's bytes, zero bytes past its end.
inline std::string recordOf(const std::string& bytes, int n) {
    size_t at = static_cast<size_t>(n - 1) * 128;
    std::string record = at < bytes.size() ? bytes.substr(at, 128) : "";
    record.resize(128, '\0');
    return record;
}

// A file of forty places from the given scores (blank-led number texts), each
// place named "P<n>"; places past the list are zero bytes.
inline std::string tableOfScores(const std::vector<std::string>& scores) {
    std::string bytes;
    for (size_t i = 0; i < scores.size(); ++i) bytes += scoreRecord(scores[i], "P" + std::to_string(i + 1));
    bytes.resize(40 * 128, '\0');
    return bytes;
}

// Forty places scored 4000, 3900, ..., 100 (place n holds 100 x (41 - n)).
inline std::string fullTable() {
    std::vector<std::string> scores;
    for (int n = 1; n <= 40; ++n) scores.push_back(" " + std::to_string(100 * (41 - n)));
    return tableOfScores(scores);
}
