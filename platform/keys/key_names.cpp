// The names of keys for the script runner and the trace, read off the PC key table.
#include "platform/keys/key_names.h"

#include "platform/keys/pc_keys.h"

std::string keyCodeForName(std::string_view name) {
    std::optional<PcKey> key = pcKeyOfWord(name);
    return key ? pcKeyCode(*key) : "";
}

std::string keyNameForCode(const std::string& code) {
    std::optional<PcKey> key = pcKeyOfCode(code);
    if (key && pcKeyRow(*key).word) return pcKeyRow(*key).word;
    if (code.size() == 1) {
        unsigned char c = static_cast<unsigned char>(code[0]);
        if (c == '"' || c == '\\') return std::string("\"\\") + code + "\"";
        if (c >= 32 && c <= 126) return "\"" + code + "\"";
        return "CHR(" + std::to_string(c) + ")";
    }
    if (code.size() == 2) return "CHR(0) CHR(" + std::to_string(static_cast<unsigned char>(code[1])) + ")";
    return "?";
}
