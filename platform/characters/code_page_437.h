// Code page 437, the PC's character set: the one table of its characters' Unicode code points, read both ways.
#pragma once

#include <cstdint>
#include <string>

// The Unicode code point of a code page 437 character (code 0 as a blank).
char32_t cp437ToUnicode(std::uint8_t character);

// One code page 437 character as UTF-8.
std::string cp437ToUtf8(std::uint8_t character);

// Typed text (UTF-8, as a window or a page gives it) as the code page 437
// characters a text field takes: each character the code page has among its
// printable ones (32 to 126 and 128 to 255: "\xC3\xAB", e with diaeresis, is
// 137) becomes that byte; any other character, and any byte that is no
// well-formed UTF-8, is dropped.
std::string cp437OfTypedText(const char* utf8);

// The printable code page 437 character of a text that is exactly one such
// character, as a browser names the key that types it; -1 for any other text.
int cp437OfTypedCharacter(const char* utf8);
