// Reads key scripts a word at a time into steps of keys and pictures.
#include "platform/headless/script.h"

#include <cctype>

#include "platform/keys/key_names.h"

namespace {

// Turns script text into steps, reading a word at a time from the place the reader holds, so a run
// can pause between any two steps and go on later. Callers use readScriptStep, which sends groups,
// quoted text and SHOT words to their own helpers; these get their characters through takeChar. A
// refused word leaves its message in the reader's error, which ends the reading for good. Keys
// travel as length-prefixed codes in one string, built by packKey and taken apart by the packedKey
// functions.
constexpr int END_OF_SCRIPT = -1;

enum class WordKind { NONE, OPEN, CLOSE, TEXT, PLAIN };

// A word of the script. "..." is only opened here (WordKind::TEXT); its characters
// are read one by one after it. A plain word keeps at most SCRIPT_WORD_LIMIT + 1
// characters: any longer one is refused anyway.
struct Word {
    WordKind kind = WordKind::NONE;
    std::string text;
    int line = 0;
};

int peekChar(const ScriptReader& reader) {
    const ScriptPlace& place = reader.place;
    // The cast keeps byte 0xFF at 255; as a negative char it could equal END_OF_SCRIPT and cut the
    // script short. It also gives std::isspace a value it accepts.
    return place.at < reader.text.size() ? static_cast<unsigned char>(reader.text[place.at]) : END_OF_SCRIPT;
}

int takeChar(ScriptReader& reader) {
    int c = peekChar(reader);
    if (c == END_OF_SCRIPT) return c;
    ++reader.place.at;
    // Lines are counted only here, so a reader that moved place.at by itself would make later
    // messages name the wrong line.
    if (c == '\n') ++reader.place.line;
    return c;
}

bool isBlank(int c) { return c != END_OF_SCRIPT && std::isspace(c); }
// Brackets, quotes and # end a plain word without a space before them: A[B] reads as A, [, B and
// ].
bool endsPlainWord(int c) { return c == END_OF_SCRIPT || isBlank(c) || c == '[' || c == ']' || c == '#' || c == '"'; }

// Skips white space and # comments to the end of their lines.
void skipBlanks(ScriptReader& reader) {
    for (;;) {
        int c = peekChar(reader);
        if (isBlank(c)) {
            takeChar(reader);
        } else if (c == '#') {
            while (peekChar(reader) != END_OF_SCRIPT && peekChar(reader) != '\n') takeChar(reader);
        } else {
            return;
        }
    }
}

// The next word after white space; WordKind::NONE at the end of the script.
Word readWord(ScriptReader& reader) {
    skipBlanks(reader);
    Word word;
    // Taken after the blanks are skipped, so it is the line the word stands on and not the one
    // where the last word ended.
    word.line = reader.place.line;
    int c = peekChar(reader);
    if (c == END_OF_SCRIPT) return word;
    if (c == '[' || c == ']' || c == '"') {
        takeChar(reader);
        word.kind = c == '[' ? WordKind::OPEN : c == ']' ? WordKind::CLOSE : WordKind::TEXT;
        word.text = std::string(1, static_cast<char>(c));
        return word;
    }
    word.kind = WordKind::PLAIN;
    while (!endsPlainWord(peekChar(reader))) {
        char taken = static_cast<char>(takeChar(reader));
        // The rest of a long word is still consumed, or it would come back as a word of its own.
        // The one character kept beyond the limit is how readShot tells that a name was too long.
        if (word.text.size() <= SCRIPT_WORD_LIMIT) word.text += taken;
    }
    return word;
}

enum class TextChar { CHAR, CLOSED, UNTERMINATED };

// The next character inside "...", with \" and \\ for the quote and the backslash.
TextChar readTextChar(ScriptReader& reader, char& c) {
    int first = takeChar(reader);
    if (first == END_OF_SCRIPT) return TextChar::UNTERMINATED;
    if (first == '"') return TextChar::CLOSED;
    // A backslash makes whatever follows it literal, so \n gives the letter n. As the script's
    // very last character it stands for itself, and the next call reports the text as
    // unterminated.
    if (first == '\\' && peekChar(reader) != END_OF_SCRIPT) first = takeChar(reader);
    c = static_cast<char>(first);
    return TextChar::CHAR;
}

// A word as a message names it: cut to SCRIPT_ECHO_LENGTH bytes, which are kept as they are for
// whoever prints the message to escape.
std::string echo(const std::string& text) {
    std::string shown = text.substr(0, SCRIPT_ECHO_LENGTH);
    return text.size() > SCRIPT_ECHO_LENGTH ? shown + "..." : shown;
}

bool refuse(ScriptReader& reader, const Word& word, const std::string& why) {
    reader.error = why + " '" + echo(word.text) + "' on line " + std::to_string(word.line);
    return false;
}

bool refuseText(ScriptReader& reader, int line) {
    reader.error = "unterminated text on line " + std::to_string(line);
    return false;
}

// CHR(n) with n from 0 to 255: the character; otherwise "".
std::string chrKey(const std::string& word) {
    if (word.size() < 6 || word.compare(0, 4, "CHR(") != 0 || word.back() != ')') return "";
    // The five characters left out are "CHR(" and ")": CHR(65) has 7, so 2 digits are taken from
    // position 4.
    std::string digits = word.substr(4, word.size() - 5);
    // At most three digits, so std::stoi cannot overflow and throw.
    if (digits.empty() || digits.size() > 3) return "";
    for (char d : digits) if (!std::isdigit(static_cast<unsigned char>(d))) return "";
    int n = std::stoi(digits);
    // CHR(0) gives a string of one zero byte, which is not empty and so is not taken for a
    // refusal.
    return n <= 255 ? std::string(1, static_cast<char>(n)) : "";
}

// The key code of a plain word; "" when it names none.
std::string keyOfWord(const Word& word) {
    std::string code = keyCodeForName(word.text);
    return code.empty() ? chrKey(word.text) : code;
}

bool readShot(ScriptReader& reader, const Word& shot, ScriptStep& step) {
    Word name = readWord(reader);
    // The message names the SHOT word itself, because at the end of the script there is no
    // following word to show.
    if (name.kind != WordKind::PLAIN) return refuse(reader, shot, "SHOT needs a name:");
    if (name.text.size() > SCRIPT_WORD_LIMIT || !validShotName(name.text)) {
        return refuse(reader, name, "a SHOT name is letters, digits, '-', '_' and '.' (not first), not");
    }
    step.shotName = name.text;
    return true;
}

// The whole "..." of a group, its opening quote already read.
bool readGroupText(ScriptReader& reader, const Word& open, ScriptStep& step) {
    char c = 0;
    for (;;) {
        TextChar got = readTextChar(reader, c);
        if (got == TextChar::CLOSED) return true;
        // Names the line of the opening quote, since the reader has by now run to the end of the
        // script.
        if (got == TextChar::UNTERMINATED) return refuseText(reader, open.line);
        packKey(step.keys, std::string(1, c));
    }
}

// The keys of a [ ... ] group, its opening bracket already read.
bool readGroup(ScriptReader& reader, const Word& open, ScriptStep& step) {
    for (;;) {
        Word word = readWord(reader);
        switch (word.kind) {
            case WordKind::NONE:
                reader.error = "group opened on line " + std::to_string(open.line) + " is not closed";
                return false;
            case WordKind::OPEN: return refuse(reader, word, "nested group");
            // An empty group is accepted and gives a step with neither keys nor a SHOT name;
            // deliverNextKeys passes over it.
            case WordKind::CLOSE: return true;
            case WordKind::TEXT:
                if (!readGroupText(reader, word, step)) return false;
                break;
            case WordKind::PLAIN: {
                if (word.text == "SHOT") return refuse(reader, word, "SHOT needs a plain name outside groups:");
                std::string code = keyOfWord(word);
                if (code.empty()) return refuse(reader, word, "unknown word");
                packKey(step.keys, code);
                break;
            }
        }
    }
}

// The next character of a "..." outside a group as a step of its own.
bool readTextStep(ScriptReader& reader, ScriptStep& step, bool& closed) {
    char c = 0;
    TextChar got = readTextChar(reader, c);
    closed = got == TextChar::CLOSED;
    // The opening word is long gone when a later call finds the end, so its line is kept in the
    // place.
    if (got == TextChar::UNTERMINATED) return refuseText(reader, reader.place.textLine);
    if (got == TextChar::CHAR) packKey(step.keys, std::string(1, c));
    return true;
}

}  // namespace

ScriptReader scriptReaderOf(std::string text) {
    ScriptReader reader;
    reader.text = std::move(text);
    return reader;
}

bool readScriptStep(ScriptReader& reader, ScriptStep& step) {
    step = ScriptStep{};
    // An error set by an earlier call stays, so reading does not resume after the refused word.
    if (!reader.error.empty()) return false;
    for (;;) {
        if (reader.place.inText) {
            step.line = reader.place.line;
            bool closed = false;
            if (!readTextStep(reader, step, closed)) return false;
            if (!closed) return true;
            // A closing quote makes no step; the loop goes on to the next word, and "" outside a
            // group yields nothing.
            reader.place.inText = false;
            continue;
        }
        Word word = readWord(reader);
        step.line = word.line;
        switch (word.kind) {
            // The error is still empty here, which is how callers tell the end of the script from
            // a refusal.
            case WordKind::NONE: return false;
            case WordKind::OPEN: return readGroup(reader, word, step);
            case WordKind::CLOSE: return refuse(reader, word, "unopened group");
            case WordKind::TEXT:
                reader.place.inText = true;
                reader.place.textLine = word.line;
                continue;
            case WordKind::PLAIN: {
                if (word.text == "SHOT") return readShot(reader, word, step);
                std::string code = keyOfWord(word);
                if (code.empty()) return refuse(reader, word, "unknown word");
                packKey(step.keys, code);
                return true;
            }
        }
    }
}

int checkScript(ScriptReader& reader) {
    ScriptStep step;
    int shots = 0;
    while (readScriptStep(reader, step)) shots += step.shotName.empty() ? 0 : 1;
    if (!reader.error.empty()) return -1;
    // Rewinds to the start of the text, wherever the reader stood before; after a refusal the
    // place is left where reading stopped.
    reader.place = ScriptPlace{};
    return shots;
}

void packKey(std::string& packed, const std::string& code) {
    // The length goes in one byte, so a code may have at most 255. It is needed because a code can
    // itself hold a zero byte: A packs as 1, 'A', and a scan code s as 2, 0, s.
    packed += static_cast<char>(code.size());
    packed += code;
}

std::size_t packedKeyLength(const std::string& packed, std::size_t at) {
    // `at` must be the start of a packed key inside the string; from elsewhere a code byte would
    // be read as a length.
    return 1 + static_cast<unsigned char>(packed[at]);
}

std::string packedKeyAt(const std::string& packed, std::size_t at) {
    return packed.substr(at + 1, packedKeyLength(packed, at) - 1);
}

std::vector<std::string> unpackKeys(const std::string& packed) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < packed.size(); at += packedKeyLength(packed, at)) {
        keys.push_back(packedKeyAt(packed, at));
    }
    return keys;
}

bool validShotName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        // With no slash allowed, the path writeShot builds from the name stays directly in the
        // shots folder.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

ScriptParse parseScript(const std::string& text) {
    ScriptParse result;
    ScriptReader reader = scriptReaderOf(text);
    ScriptStep step;
    while (readScriptStep(reader, step)) result.steps.push_back(step);
    result.error = reader.error;
    // Steps read before a refused word remain in the result, so ok has to be checked before they
    // are used as the whole script.
    result.ok = reader.error.empty();
    return result;
}
