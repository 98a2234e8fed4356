// Writes the 8 x 8 and 8 x 16 code page 437 glyph tables by rasterising Debian's fonts-pc outlines.
//
// Build and run from the top of the work tree:
//   g++ -std=c++20 -O2 -I. tools/fontgen/fontgen.cpp platform/characters/code_page_437.cpp \
//       $(pkg-config --cflags --libs freetype2) -o /tmp/fontgen
//   /tmp/fontgen /usr/share/fonts/pc/Px_IBM_CGA.ttf /usr/share/fonts/pc/Px_IBM_VGA8.ttf .
// This rewrites screen/font8x8_data.cpp and platform/characters/vga_font_data.cpp under the given
// directory, after checking a few glyphs whose bytes are known.

#include "platform/characters/code_page_437.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int GLYPH_COUNT = 256;
constexpr int CELL_WIDTH = 8;

using Glyph = std::vector<std::uint8_t>;  // one byte per row, top row first
using GlyphTable = std::array<Glyph, GLYPH_COUNT>;

struct TableInfo {
    int cellHeight;
    const char* title;        // first line of the generated file
    const char* fontName;     // as named in the fonts-pc package
    const char* header;       // header declaring the table
    const char* declaration;  // table name with its dimensions
    const char* outputPath;   // relative to the output directory
};

struct KnownGlyph {
    int code;
    Glyph rows;
};

const TableInfo SMALL_TABLE = {8, "The standard IBM PC 8 x 8 glyphs of code page 437.", "Px_IBM_CGA.ttf",
                               "screen/font8x8.h", "FONT_8X8[256][8]", "screen/font8x8_data.cpp"};
// clang-format off
const TableInfo VGA_TABLE = {16, "The standard VGA 8 x 16 glyphs of code page 437.", "Px_IBM_VGA8.ttf",
                             "platform/characters/vga_font.h", "VGA_FONT_8X16[256][16]",
                             "platform/characters/vga_font_data.cpp"};
// clang-format on

const std::vector<KnownGlyph> SMALL_KNOWN = {
    {0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {32, {0, 0, 0, 0, 0, 0, 0, 0}},
    {255, {0, 0, 0, 0, 0, 0, 0, 0}},
    {65, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
    {97, {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}},
    {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
};

const std::vector<KnownGlyph> VGA_KNOWN = {
    {0, Glyph(16, 0x00)},
    {32, Glyph(16, 0x00)},
    {255, Glyph(16, 0x00)},
    {65, {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}},
    {219, Glyph(16, 0xFF)},
    // The VGA half blocks split the cell 7 rows over 9, as the VGA card draws them.
    {220, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {223, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw std::runtime_error(what + " failed (FreeType error " + std::to_string(error) + ")");
    }
}

// Opens the font at one pixel per font pixel: the em square is exactly one cell high.
FT_Face openFont(FT_Library library, const char* path, int cellHeight) {
    FT_Face face = nullptr;
    check(FT_New_Face(library, path, 0, &face), std::string("opening ") + path);
    if (face->ascender - face->descender != face->units_per_EM) {
        throw std::runtime_error(std::string(path) + ": ascender to descender is not one em");
    }
    check(FT_Set_Pixel_Sizes(face, 0, cellHeight), "setting the pixel size");
    return face;
}

// Rows from the top of the cell down to the baseline.
int baselineRow(FT_Face face, int cellHeight) {
    return face->ascender * cellHeight / face->units_per_EM;
}

bool bitmapPixel(const FT_Bitmap& bitmap, int row, int column) {
    const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
    return (line[column / 8] >> (7 - column % 8)) & 1;
}

void setCellPixel(Glyph& glyph, int row, int column, int code) {
    if (row < 0 || row >= static_cast<int>(glyph.size()) || column < 0 || column >= CELL_WIDTH) {
        throw std::runtime_error("glyph " + std::to_string(code) + " has a pixel outside its cell");
    }
    glyph[row] |= static_cast<std::uint8_t>(0x80 >> column);
}

// Places the monochrome bitmap where the font puts it relative to the baseline.
Glyph placeBitmap(const FT_GlyphSlot slot, int baseline, int cellHeight, int code) {
    Glyph glyph(cellHeight, 0);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            if (bitmapPixel(bitmap, row, column)) {
                setCellPixel(glyph, baseline - slot->bitmap_top + row, slot->bitmap_left + column, code);
            }
        }
    }
    return glyph;
}

Glyph renderGlyph(FT_Face face, int code, int cellHeight) {
    FT_UInt index = FT_Get_Char_Index(face, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (index == 0) {
        throw std::runtime_error("the font has no glyph for code " + std::to_string(code));
    }
    check(FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_MONOCHROME), "loading a glyph");
    check(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), "rendering a glyph");
    return placeBitmap(face->glyph, baselineRow(face, cellHeight), cellHeight, code);
}

GlyphTable renderTable(FT_Library library, const char* path, int cellHeight) {
    FT_Face face = openFont(library, path, cellHeight);
    GlyphTable table;
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        table[code] = renderGlyph(face, code, cellHeight);
    }
    FT_Done_Face(face);
    return table;
}

std::string hexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string glyphBytes(const Glyph& glyph, const char* separator) {
    std::string out;
    for (std::size_t row = 0; row < glyph.size(); ++row) {
        out += (row == 0 ? "" : separator) + hexByte(glyph[row]);
    }
    return out;
}

// Reports each known glyph; returns false if any differs.
bool checkKnown(const GlyphTable& table, const std::vector<KnownGlyph>& known, const char* fontName) {
    bool allMatch = true;
    for (const KnownGlyph& expected : known) {
        bool match = table[expected.code] == expected.rows;
        std::printf("%s %3d: %s %s\n", fontName, expected.code, glyphBytes(table[expected.code], " ").c_str(),
                    match ? "ok" : "MISMATCH");
        allMatch = allMatch && match;
    }
    return allMatch;
}

void writeTable(const GlyphTable& table, const TableInfo& info, const std::string& outputDirectory) {
    std::string path = outputDirectory + "/" + info.outputPath;
    std::ofstream out(path);
    out << "// " << info.title << "\n"
        << "// Generated by tools/fontgen from Debian's fonts-pc package (" << info.fontName << ").\n"
        << "#include \"" << info.header << "\"\n\n"
        << "const std::uint8_t " << info.declaration << " = {\n";
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        out << "    {" << glyphBytes(table[code], ", ") << "},  // " << code << "\n";
    }
    out << "};\n";
    if (!out) {
        throw std::runtime_error("could not write " + path);
    }
    std::printf("wrote %s\n", path.c_str());
}

// Renders, checks and writes one table; returns false if a known glyph came out wrong.
bool makeTable(FT_Library library, const char* fontPath, const TableInfo& info,
               const std::vector<KnownGlyph>& known, const std::string& outputDirectory) {
    GlyphTable table = renderTable(library, fontPath, info.cellHeight);
    if (!checkKnown(table, known, info.fontName)) {
        return false;
    }
    writeTable(table, info, outputDirectory);
    return true;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 4) {
        std::fprintf(stderr, "usage: fontgen Px_IBM_CGA.ttf Px_IBM_VGA8.ttf OUTPUT_DIRECTORY\n");
        return 2;
    }
    try {
        FT_Library library = nullptr;
        check(FT_Init_FreeType(&library), "starting FreeType");
        bool ok = makeTable(library, arguments[1], SMALL_TABLE, SMALL_KNOWN, arguments[3]) &&
                  makeTable(library, arguments[2], VGA_TABLE, VGA_KNOWN, arguments[3]);
        FT_Done_FreeType(library);
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fontgen: %s\n", error.what());
        return 1;
    }
}
