// Escaping for messages: each byte that is not printable ASCII shown as \xNN.
#include "kit/shown_text.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

}  // namespace

// A backslash is doubled only where an x follows it, as only there it could be read as an escape: a
// Windows path keeps its single backslashes.
std::string shownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\' && i + 1 < bytes.size() && bytes[i + 1] == 'x') {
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
