// Escaping for messages: each byte that is not printable ASCII shown as \xNN.
#include "kit/shown_text.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

// A backslash is doubled where what follows it could be read with it as an escape (an x, a byte shown
// escaped) or as a doubled backslash (another backslash); elsewhere, as in most Windows paths, it stays
// single. So a message reads back one way: "\\" a backslash, "\xNN" a byte, any other backslash itself.
bool doubledBackslash(std::string_view bytes, std::size_t i) {
    if (bytes[i] != '\\' || i + 1 == bytes.size()) return false;
    unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
    return next == 'x' || next == '\\' || !printable(next);
}

}  // namespace

std::string shownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        unsigned char byte = static_cast<unsigned char>(c);
        if (doubledBackslash(bytes, i)) {
            shown += "\\\\";
        } else if (printable(byte)) {
            shown += c;
        } else {
            shown += "\\x";
            shown += HEX_DIGITS[byte >> 4];
            shown += HEX_DIGITS[byte & 0xF];
        }
    }
    return shown;
}
