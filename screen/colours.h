// The screen's colour sets: three colours each, one type for font text and for bevelled boxes.
#pragma once

// For font text the colours of glyph rows 0-1, 2-4 and 5-7; for a bevelled box
// its face, its light left and top edge, and its dark bottom and right edge.
struct ColourSet {
    int c1, c2, c3;
};

// Font text.
constexpr ColourSet LABEL_COLOURS = {15, 11, 3};         // captions, labels, menu items, the file list
constexpr ColourSet VALUE_COLOURS = {15, 7, 8};          // counters, messages, typed text, column headings
constexpr ColourSet WARNING_COLOURS = {14, 12, 4};       // a broken limit, the lost game, a new high score
constexpr ColourSet HIGHLIGHT_COLOURS = {14, 10, 2};     // prompts, the chosen file, the won game
constexpr ColourSet FIRST_PLACE_COLOURS = {15, 14, 10};  // the best high score
constexpr ColourSet HEADING_COLOURS = {15, 13, 5};       // the high-score table's title

// Bevelled boxes.
constexpr ColourSet BLACK_BOX = {0, 0, 0};
constexpr ColourSet PANEL_BOX = {0, 15, 8};  // black, with a white and a dark grey edge
