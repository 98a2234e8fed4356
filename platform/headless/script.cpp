// Reads key scripts word by word into steps of keys and pictures.
#include "platform/headless/script.h"

#include <cctype>

#include "platform/key_names.h"

namespace {

struct Word {
    std::string text;
    int line;
    bool quoted;
};

struct Tokens {
    std::vector<Word> words;
    std::string error;
};

// Splits a script into words: white space separates, # comments to the end of
// the line, "..." is one word with \" and \\ inside, [ and ] stand alone.
Tokens tokenize(const std::string& text) {
    Tokens out;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') { ++line; ++i; continue; }
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (c == '#') { while (i < text.size() && text[i] != '\n') ++i; continue; }
        if (c == '[' || c == ']') { out.words.push_back({std::string(1, c), line, false}); ++i; continue; }
        if (c == '"') {
            std::string value;
            int startLine = line;
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                if (text[i] == '\n') ++line;
                value += text[i++];
            }
            if (i >= text.size()) { out.error = "unterminated text on line " + std::to_string(startLine); return out; }
            ++i;
            out.words.push_back({value, startLine, true});
            continue;
        }
        std::string value;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '[' &&
               text[i] != ']' && text[i] != '#' && text[i] != '"') {
            value += text[i++];
        }
        out.words.push_back({value, line, false});
    }
    return out;
}

// CHR(n) with n from 0 to 255: the character; otherwise "".
std::string chrKey(const std::string& word) {
    if (word.size() < 6 || word.compare(0, 4, "CHR(") != 0 || word.back() != ')') return "";
    std::string digits = word.substr(4, word.size() - 5);
    if (digits.empty() || digits.size() > 3) return "";
    for (char d : digits) if (!std::isdigit(static_cast<unsigned char>(d))) return "";
    int n = std::stoi(digits);
    return n <= 255 ? std::string(1, static_cast<char>(n)) : "";
}

// The key codes a word stands for; false when it stands for none.
bool keysOfWord(const Word& word, std::vector<std::string>& keys) {
    if (word.quoted) {
        for (char c : word.text) keys.push_back(std::string(1, c));
        return true;
    }
    std::string code = keyCodeForName(word.text);
    if (code.empty()) code = chrKey(word.text);
    if (code.empty()) return false;
    keys.push_back(code);
    return true;
}

std::string refuse(const Word& word, const std::string& why) {
    return why + " '" + word.text + "' on line " + std::to_string(word.line);
}

}  // namespace

ScriptParse parseScript(const std::string& text) {
    ScriptParse result;
    Tokens tokens = tokenize(text);
    if (!tokens.error.empty()) { result.error = tokens.error; return result; }
    const std::vector<Word>& words = tokens.words;
    ScriptStep* group = nullptr;
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        if (!word.quoted && word.text == "[") {
            if (group) { result.error = refuse(word, "nested group"); return result; }
            result.steps.push_back({{}, "", word.line});
            group = &result.steps.back();
        } else if (!word.quoted && word.text == "]") {
            if (!group) { result.error = refuse(word, "unopened group"); return result; }
            group = nullptr;
        } else if (!word.quoted && word.text == "SHOT") {
            if (group || i + 1 >= words.size() || words[i + 1].quoted || words[i + 1].text.empty() ||
                words[i + 1].text.find('/') != std::string::npos) {
                result.error = refuse(word, "SHOT needs a plain name outside groups:");
                return result;
            }
            result.steps.push_back({{}, words[++i].text, word.line});
        } else {
            std::vector<std::string> keys;
            if (!keysOfWord(word, keys)) { result.error = refuse(word, "unknown word"); return result; }
            if (group) {
                group->keys.insert(group->keys.end(), keys.begin(), keys.end());
            } else {
                for (const std::string& key : keys) result.steps.push_back({{key}, "", word.line});
            }
        }
    }
    if (group) { result.error = "group opened on line " + std::to_string(group->line) + " is not closed"; return result; }
    result.ok = true;
    return result;
}
