// Key scripts for the headless platform: the words of a script, read a step at a time as the run needs them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t SCRIPT_ECHO_LENGTH = 40;   // a refused word is shown cut to this many characters
constexpr std::size_t SCRIPT_WORD_LIMIT = 100;   // a longer word (a SHOT name too) is refused

// One step of a script: keys that become pending together, or a picture to take.
struct ScriptStep {
    std::string keys;      // packed key codes (packKey); more than one for a typed-ahead group
    std::string shotName;  // not empty: a SHOT of the screen under this name
    int line = 0;
};

// How far a script has been read.
struct ScriptPlace {
    std::size_t at = 0;
    int line = 1;
    bool inText = false;  // inside "..." outside a group: each character is a step of its own
    int textLine = 0;     // where that "..." began
};

// A script as its text and a place in it. Steps are made from the text one at a
// time, so that a run needs little more memory than the script itself.
struct ScriptReader {
    std::string text;
    ScriptPlace place;
    std::string error;  // names the word (its bytes as they are) and its line once a word is refused
};

ScriptReader scriptReaderOf(std::string text);

// Reads the next step: key names, "text", CHR(n), [ ... ] groups, SHOT name, # comments.
// False at the end of the script, or when a word is refused (the error is set then).
bool readScriptStep(ScriptReader& reader, ScriptStep& step);

// Reads the whole script once: the number of its SHOTs, or -1 when a word is
// refused (the error is set). On success the reader is back at the start.
int checkScript(ScriptReader& reader);

// A key code (one character, or a zero character and a scan code) added to packed keys.
void packKey(std::string& packed, const std::string& code);
// The key codes of packed keys, in order.
std::vector<std::string> unpackKeys(const std::string& packed);
// The length in bytes of the packed key at `at`, its code included.
std::size_t packedKeyLength(const std::string& packed, std::size_t at);
// The key code of the packed key at `at`.
std::string packedKeyAt(const std::string& packed, std::size_t at);

// A SHOT name: letters, digits, "-", "_" and ".", not starting with ".".
bool validShotName(const std::string& name);

struct ScriptParse {
    bool ok = false;
    std::vector<ScriptStep> steps;
    std::string error;  // names the word (its bytes as they are) and its line when not ok
};

// Reads a whole script into its steps at once (for short scripts).
ScriptParse parseScript(const std::string& text);
