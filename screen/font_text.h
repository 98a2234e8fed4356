// Font text in the 8 x 8 PC font at text cells, and the ten-times enlarged banner.
#pragma once

#include <string>

#include "screen/colours.h"

// Text at text cell (row, column), glyph rows 0-1 in c1, 2-4 in c2, 5-7 in c3;
// each character cell is painted completely, and one pixel column beyond.
void drawFontText(const std::string& text, float row, float column, float c1, float c2, float c3);

// The same in a colour set.
void drawFontText(const std::string& text, float row, float column, ColourSet colours);

// The text ten times enlarged, each font pixel a 7 x 7 bevelled box on a pitch of 10.
void drawBanner(const std::string& text, float row, float column);
