// Names and words from outside (file names, arguments, script words) as a message on a terminal shows them.
#pragma once

#include <string>
#include <string_view>

// The bytes with every one that a terminal would not print as itself escaped: printable ASCII stays,
// a backslash before an x, another backslash or an escaped byte is doubled (so that it never reads as
// part of an escape), and any other byte (a control character, DEL, the upper half of a code page or a
// piece of UTF-8) reads \xNN, so a message is one line of plain characters whatever it names, and reads
// back as the bytes it names.
std::string shownText(std::string_view bytes);
