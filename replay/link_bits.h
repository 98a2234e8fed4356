// The bits of a link: a stream of bits in bytes, the URL-safe letters they travel as, their frame and checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bits appended to bytes, the first bit of each byte its highest one.
struct BitWriter {
    std::string bytes;
    int bitsInLast = 8;  // bits used of the last byte; 8: a new bit starts a new byte
};

// Appends the `count` lowest bits of `value`, the highest of them first; count 0 to 32.
void writeBits(BitWriter& writer, std::uint32_t value, int count);

// The bits written so far.
std::size_t bitCount(const BitWriter& writer);

// Appends the bits of `part`, in their order.
void appendBits(BitWriter& writer, const BitWriter& part);

// Appends a whole number of 1 or more as its Elias gamma code: as many zero
// bits as its binary form has digits after the first, then that form.
void writeGamma(BitWriter& writer, std::uint32_t value);

// Reads bits from bytes in the order a BitWriter wrote them.
struct BitReader {
    std::string_view bytes;
    std::size_t at = 0;  // the next bit
};

// The next `count` bits (0 to 32) as a number; nothing when fewer are left.
std::optional<std::uint32_t> readBits(BitReader& reader, int count);

// A gamma-coded number of at most `limit`; nothing when the bits run out or
// the number passes the limit.
std::optional<std::uint32_t> readGamma(BitReader& reader, std::uint32_t limit);

// True when what is left of the bytes is fewer than 8 bits, all zero: the
// padding of the last byte.
bool onlyPaddingLeft(const BitReader& reader);

// Bytes as URL-safe letters: A-Z, a-z, 0-9, "-" and "_", six bits each, the
// last letter filled up with zero bits, no "=" at the end.
std::string base64UrlOf(std::string_view bytes);

// The whole bytes of URL-safe letters, and whether the letters are exactly
// what base64UrlOf gives for them: no letter over, its filling bits zero.
struct Base64UrlBytes {
    std::string bytes;
    bool exact = true;
};

// Nothing when a letter is none of the 64.
std::optional<Base64UrlBytes> bytesOfBase64Url(std::string_view letters);

// The CRC-16 of the bytes (polynomial 0x1021, start 0xFFFF, no reflection).
std::uint16_t checksum16(std::string_view bytes);

// A link's frame: the body's length in groups of seven bits, the lowest
// first, each but the last with its high bit set; the body; the CRC-16 of the
// two, high byte first.
std::string framedBody(const std::string& body);

enum class FrameFault {
    WHOLE,     // the frame is exactly a body of its length and a right checksum
    CUT,       // it ends inside its length or before its body and checksum do
    TOO_LONG,  // its length has more groups than allowed, or passes the limit
    PAST_END,  // bytes follow its checksum
    CHECKSUM,  // the checksum is wrong
};

struct FrameRead {
    FrameFault fault = FrameFault::CUT;
    std::string_view body;  // when whole
};

// Reads a frame whose length has at most `lengthGroups` groups and is at most `bodyLimit` bytes.
FrameRead readFramedBody(std::string_view frame, int lengthGroups, std::size_t bodyLimit);
