// The level file chooser: a window of file names to move a highlight through and pick one.
#pragma once

#include <string>

// Every name is shown padded with blanks to this width (a longer one cut to it).
constexpr int LIST_WIDTH = 12;

// The scratch file that holds the listing while the chooser runs.
extern const char* const LISTING_FILE;

// Lists the current folder's files ending in "." + `extension` (any letter
// case) into the listing file, then shows up to `maxRows` names at text rows
// baseRow + 1 onward, at `column`. Up and Down move the highlight, scrolling
// one line at the window's edges. ENTER gives the highlighted name whole,
// ESC an empty one; with no such file it gives an empty name at once without
// a key. On every way out the rows are erased and the listing is removed.
std::string chooseFile(int maxRows, float baseRow, float column, const std::string& extension);
