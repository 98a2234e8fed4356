// Writes and reads the bit stream of a link, its URL-safe letters, its frame and its checksum.
#include "replay/link_bits.h"

#include <array>

namespace {

// A letter's place in this string is its six-bit value: "A" is 0, "_" is 63. Writer and reader
// both take it from here, so a changed order changes every link.
constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int NO_LETTER = -1;
// With at most 31 zeros before the first one bit, the number fits in 32 bits.
constexpr int GAMMA_DIGITS_MAX = 31;

constexpr std::array<int, 256> letterValues() {
    std::array<int, 256> values{};
    for (int& value : values) value = NO_LETTER;
    for (std::size_t i = 0; i < LETTERS.size(); ++i) {
        values[static_cast<unsigned char>(LETTERS[i])] = static_cast<int>(i);
    }
    return values;
}

constexpr std::array<int, 256> LETTER_VALUES = letterValues();

// A new byte starts as zero, so only one bits need setting. The bits 1, 0, 1 give 0xA0 with three
// bits used.
void writeBit(BitWriter& writer, bool bit) {
    if (writer.bitsInLast == 8) {
        writer.bytes += '\0';
        writer.bitsInLast = 0;
    }
    if (bit) writer.bytes.back() = static_cast<char>(writer.bytes.back() | (0x80 >> writer.bitsInLast));
    ++writer.bitsInLast;
}

std::size_t bitsIn(const BitReader& reader) {
    return reader.bytes.size() * 8;
}

bool bitAt(const BitReader& reader, std::size_t at) {
    return (static_cast<unsigned char>(reader.bytes[at / 8]) >> (7 - at % 8)) & 1;
}

}  // namespace

void writeBits(BitWriter& writer, std::uint32_t value, int count) {
    for (int k = count - 1; k >= 0; --k) writeBit(writer, (value >> k) & 1);
}

std::size_t bitCount(const BitWriter& writer) {
    return writer.bytes.size() * 8 - static_cast<std::size_t>(8 - writer.bitsInLast) % 8;
}

void appendBits(BitWriter& writer, const BitWriter& part) {
    BitReader in{part.bytes};
    for (std::size_t n = bitCount(part); n > 0; --n) writeBit(writer, *readBits(in, 1) != 0);
}

void writeGamma(BitWriter& writer, std::uint32_t value) {
    // For 5 this finds 2, and the code is 00 then 101; for 1 it finds 0, and the code is the
    // single bit 1.
    int digits = 0;
    while ((value >> (digits + 1)) != 0) ++digits;
    writeBits(writer, 0, digits);
    writeBits(writer, value, digits + 1);
}

std::optional<std::uint32_t> readBits(BitReader& reader, int count) {
    // Checked before the first bit is taken, so a read that fails leaves the position where it
    // was.
    if (reader.at + static_cast<std::size_t>(count) > bitsIn(reader)) return std::nullopt;
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k) value = (value << 1) | (bitAt(reader, reader.at++) ? 1u : 0u);
    return value;
}

std::optional<std::uint32_t> readGamma(BitReader& reader, std::uint32_t limit) {
    int digits = 0;
    for (;;) {
        std::optional<std::uint32_t> bit = readBits(reader, 1);
        if (!bit) return std::nullopt;
        if (*bit) break;
        if (++digits > GAMMA_DIGITS_MAX) return std::nullopt;
    }
    // The one bit that ended the loop is the number's highest digit, so just the digits after it
    // are read. In 00101 the rest is 01, and 4 | 1 gives 5.
    std::optional<std::uint32_t> rest = readBits(reader, digits);
    if (!rest) return std::nullopt;
    std::uint64_t value = (std::uint64_t{1} << digits) | *rest;
    if (value > limit) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool onlyPaddingLeft(const BitReader& reader) {
    std::size_t left = bitsIn(reader) - reader.at;
    // Eight or more bits left are a whole byte that the writer would not have begun.
    if (left >= 8) return false;
    for (std::size_t at = reader.at; at < bitsIn(reader); ++at) {
        if (bitAt(reader, at)) return false;
    }
    return true;
}

std::string base64UrlOf(std::string_view bytes) {
    std::string letters;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (char byte : bytes) {
        pending = (pending << 8) | static_cast<unsigned char>(byte);
        pendingBits += 8;
        while (pendingBits >= 6) {
            pendingBits -= 6;
            letters += LETTERS[(pending >> pendingBits) & 63];
        }
    }
    // The byte 0x4B gives 010010, "S", and leaves 11, filled up to 110000, "w".
    if (pendingBits > 0) letters += LETTERS[(pending << (6 - pendingBits)) & 63];
    return letters;
}

std::optional<Base64UrlBytes> bytesOfBase64Url(std::string_view letters) {
    std::string bytes;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (char letter : letters) {
        int value = LETTER_VALUES[static_cast<unsigned char>(letter)];
        if (value == NO_LETTER) return std::nullopt;
        // At most 6 bits wait before a letter brings 6 more, so 12 bits hold all that still
        // counts.
        pending = ((pending << 6) | static_cast<std::uint32_t>(value)) & 0xFFF;
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes += static_cast<char>((pending >> pendingBits) & 0xFF);
        }
    }
    // One letter past a group of four holds too few bits for a byte. "Sw" and "Sx" both give 0x4B,
    // but "x" leaves 0001 in the filling bits, so it is not exact.
    bool exact = letters.size() % 4 != 1 && (pending & ((1u << pendingBits) - 1)) == 0;
    return Base64UrlBytes{bytes, exact};
}

std::uint16_t checksum16(std::string_view bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char byte : bytes) {
        // Each byte enters at the top; the bit about to be shifted out then decides whether the
        // polynomial is applied.
        crc = static_cast<std::uint16_t>(crc ^ (static_cast<unsigned char>(byte) << 8));
        for (int k = 0; k < 8; ++k) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

namespace {

// The body's length at the frame's start, and where the body begins.
struct BodyLength {
    std::size_t length = 0;
    std::size_t start = 0;
    bool ranOut = false;   // the frame ended inside it
    bool tooLong = false;  // more groups than allowed
};

BodyLength bodyLengthOf(std::string_view frame, int lengthGroups) {
    BodyLength found;
    for (int group = 0; group < lengthGroups; ++group) {
        if (found.start == frame.size()) {
            found.ranOut = true;
            return found;
        }
        unsigned char bits = static_cast<unsigned char>(frame[found.start++]);
        found.length |= static_cast<std::size_t>(bits & 0x7F) << (7 * group);
        if ((bits & 0x80) == 0) return found;
    }
    found.tooLong = true;
    return found;
}

}  // namespace

std::string framedBody(const std::string& body) {
    std::string frame;
    std::size_t length = body.size();
    do {
        std::size_t group = length & 0x7F;
        length >>= 7;
        frame += static_cast<char>(group | (length != 0 ? 0x80 : 0));
    } while (length != 0);
    frame += body;
    std::uint16_t sum = checksum16(frame);
    return frame + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
}

FrameRead readFramedBody(std::string_view frame, int lengthGroups, std::size_t bodyLimit) {
    BodyLength length = bodyLengthOf(frame, lengthGroups);
    if (length.ranOut) return {FrameFault::CUT, {}};
    if (length.tooLong || length.length > bodyLimit) return {FrameFault::TOO_LONG, {}};
    std::size_t whole = length.start + length.length + 2;
    if (frame.size() < whole) return {FrameFault::CUT, {}};
    if (frame.size() > whole) return {FrameFault::PAST_END, {}};
    std::uint16_t sum = static_cast<std::uint16_t>((static_cast<unsigned char>(frame[whole - 2]) << 8) |
                                                   static_cast<unsigned char>(frame[whole - 1]));
    if (checksum16(frame.substr(0, whole - 2)) != sum) return {FrameFault::CHECKSUM, {}};
    return {FrameFault::WHOLE, frame.substr(length.start, length.length)};
}
