// Names of the keys, as scripts write them and traces print them, and their key codes.
#pragma once

#include <string>
#include <string_view>

// The key code of a named key ("UP" gives a zero character and "H"), or "" when
// the name is none of the table's.
std::string keyCodeForName(std::string_view name);

// The name of a key code: a table name ("UP", "ENTER"), "\"a\"" for a printable
// character, CHR(n) for any other single character or unnamed extended key.
std::string keyNameForCode(const std::string& code);
