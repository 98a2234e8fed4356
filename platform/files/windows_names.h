// The names Windows cannot keep a plain file under: a device's name, a stream's colon, a dot or a blank at the end.
#pragma once

#include <string_view>

// True when Windows can keep a plain file under `fileName`, the name of a file
// in its folder (no folder part). It cannot under a name that holds a
// character it refuses (a colon among them, which names a file's stream), a
// device's name with or without an extension in any letter case (CON, PRN,
// AUX, NUL, CONIN$, CONOUT$, COM0 to COM9, LPT0 to LPT9; LPT1.KSL and
// "nul .x" are devices too), or a name that ends in a dot or a blank, which
// Windows drops. Written for every system, so that the rule is tested on each.
bool windowsHoldsFileName(std::string_view fileName);
