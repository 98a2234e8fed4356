// Escaping for messages: each byte that is not printable ASCII shown as \xNN.
#include "kit/shown_text.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

}  // namespace

std::string shownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (char c : bytes) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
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
