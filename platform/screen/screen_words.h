// What the graphics screen shows in words: the texts and named pictures the program told, kept where they stand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/picture_role.h"

// One character of a text the program told it drew; its cell is 8 x 8 pixels from (x, y).
struct ShownCharacter {
    bool used = false;
    int x = 0, y = 0;
    std::uint8_t code = ' ';  // code page 437
};

// One picture the program told it drew: size x size pixels from (x, y).
struct ShownPicture {
    bool used = false;
    int x = 0, y = 0, size = 0;
    std::string name;
    PictureRole role = PictureRole::SCENERY;
    bool marked = false;  // a one-pixel outline has been drawn around it since
};

constexpr int WORD_CELL = 8;      // the texts' characters, kept by the 8 x 8 cell their centre lies in
constexpr int PICTURE_CELL = 32;  // the pictures, kept by the 32 x 32 cell their centre lies in

constexpr int WORD_ROWS = 480 / WORD_CELL, WORD_COLUMNS = 640 / WORD_CELL;
constexpr int PICTURE_ROWS = 480 / PICTURE_CELL, PICTURE_COLUMNS = 640 / PICTURE_CELL;

// The words of the screen shown. A drawing that covers the centre of a
// character's or a picture's cell takes it away, as it takes away its pixels;
// lines and single pixels are too thin to count (a box's edge, a glyph's dot).
// Each row of cells counts what it holds, so that a drawing over rows that
// hold nothing (most of a level's board, most of a fresh screen) costs nothing.
struct ScreenWords {
    std::array<ShownCharacter, WORD_ROWS * WORD_COLUMNS> characters{};
    std::array<ShownPicture, PICTURE_ROWS * PICTURE_COLUMNS> pictures{};
    std::array<int, WORD_ROWS> charactersInRow{};   // the used characters of each row of cells
    std::array<int, PICTURE_ROWS> picturesInRow{};  // the used pictures of each row of cells
    std::string chosen;                             // the text last told as chosen, code page 437
    std::string name;                               // the screen's name, as last told
    std::string field;                              // what the text entry field asks for, as last told
    bool fresh = true;                              // a screen began since the announcer last read them
    int textsTold = 0;     // texts told since the announcer last read them (the same text drawn again counts)
    std::string lastText;  // the last text told, code page 437
};

// Nothing shown, and a fresh screen without a name: the screen was switched or cleared.
void wordsClear(ScreenWords& words);

// A drawing filled the rectangle between the two corners (both included, in either order).
void wordsCovered(ScreenWords& words, int x1, int y1, int x2, int y2);

// A one-pixel outline was drawn between the two corners: it marks the picture it lies exactly around.
void wordsOutlined(ScreenWords& words, int x1, int y1, int x2, int y2);

// A code page 437 text was drawn from the pixel (x, y), a character each 8 pixels to the right.
void wordsText(ScreenWords& words, const std::string& cp437, int x, int y);

// A picture of size x size pixels was drawn from the pixel (x, y).
void wordsPicture(ScreenWords& words, int x, int y, int size, const std::string& name, PictureRole role);

// One of the texts shown is the chosen one of its list.
void wordsChosen(ScreenWords& words, const std::string& cp437);

// A screen of this name began: nothing is chosen yet, and the words are read anew.
void wordsNamed(ScreenWords& words, const std::string& name);

// One text run: characters side by side on one pixel row, from x.
struct WordRun {
    int x = 0;
    std::string text;  // code page 437, as drawn, blanks included
};

// The runs of one pixel row, left to right.
struct WordLine {
    int y = 0;
    std::vector<WordRun> runs;
};

// The shown texts as lines, top to bottom, each of its runs left to right.
std::vector<WordLine> wordLines(const ScreenWords& words);

// The picture whose cell holds the centre of the square of `size` pixels from (x, y); nullptr when none.
const ShownPicture* pictureAt(const ScreenWords& words, int x, int y, int size);

// Every picture shown, in the order of their cells.
std::vector<const ShownPicture*> shownPictures(const ScreenWords& words);
