// Fuzzes the level link reader: any text is read or refused in one line, and what is read goes there and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "replay/level_link.h"
#include "replay/link_bits.h"

namespace {

// The bytes as the body of a whole link with its right checksum, so that the
// body's reader is fuzzed too and not only the checksum's guard.
std::string linkAroundBody(const std::string& body) {
    std::string frame;
    std::size_t length = body.size();
    do {
        frame += static_cast<char>((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
    frame += body;
    std::uint16_t sum = checksum16(frame);
    return "#K1" + base64UrlOf(frame + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF));
}

void checkRead(const std::string& text) {
    LinkRead read = readLevelLink(text);
    if (read.fault != LinkFault::READ) {
        if (read.message.empty() || read.message.find('\n') != std::string::npos) {
            fuzzFailure("a refusal not in one line");
        }
        return;
    }
    if (read.link.level.size() != 384) fuzzFailure("a level that is not 384 bytes");
    if (read.link.moves.size() > LINK_MOVES_LIMIT) fuzzFailure("more moves than a link holds");
    for (Direction d : read.link.moves) {
        if (d == Direction::NONE) fuzzFailure("a move that is none");
    }
    LinkRead again = readLevelLink(linkFragmentOf(read.link));
    if (again.fault != LinkFault::READ || again.link.level != read.link.level || again.link.moves != read.link.moves) {
        fuzzFailure("a link read does not go there and back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRead(bytes);
    checkRead(linkAroundBody(bytes));
    return 0;
}
