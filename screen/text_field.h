// The one-line text entry field: printable characters, BACKSPACE, and ENTER or ESC to end.
#pragma once

#include <string>

// Lets the user edit `text` at text cell (row, column) in colours 15, 7, 8,
// with "_" as the cursor mark after the last character. Trailing blanks of the
// starting text are removed first. A printable character of code page 437
// (32 to 126, and 128 to 255) is appended up to `maxLength` characters,
// BACKSPACE removes the last one, every other key is ignored. ENTER and ESC
// both end the entry, keep the text and blank the mark.
void enterText(int maxLength, float row, float column, std::string& text);
