// What the player sees as RGB: the graphics surface, or the text screen rendered in VGA glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/indexed_surface.h"
#include "platform/screen/text_screen.h"

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row
};

// The 640 x 480 surface in the palette's colours.
RgbImage imageOfSurface(const IndexedSurface& surface);

// The 80 x 25 text screen drawn in 8 x 16 glyphs: 640 x 400.
RgbImage imageOfTextScreen(const TextScreen& screen);

// What the player sees now (platform/screen/screen_state.h), as RGB: the 640 x 480 surface, or
// the 640 x 400 text image.
RgbImage imageOfShownScreen();

// ---- PNG files (platform/pictures/png_file.cpp, the one user of libpng) --------------

// Writes the image as a PNG file; false when the file cannot be written.
bool writePngFile(const std::string& path, const RgbImage& image);

// The image as the bytes of a PNG file, for whoever saves them; false when libpng fails (pngProblem
// says why).
bool encodePng(const RgbImage& image, std::string& bytes);

// Width x height RGBA pixels (4 bytes each, row by row) as the bytes of a PNG file with an alpha
// channel; as encodePng.
bool encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& bytes);

// What libpng said of the last picture that failed to be written or made: its error, else its
// first warning; "" when it said nothing. libpng never writes on standard error itself.
const std::string& pngProblem();

// Writes the image as a PNG file of a name that does not exist yet: it is created
// by platformCreateNewFile, so a name that exists in any form (a file, a folder,
// a symbolic link, even one that points nowhere) is left alone and nothing is
// written through a link. False with errno EEXIST when the name exists, false
// with the system's errno on any other failure (nothing is left behind).
bool writeNewPngFile(const std::string& path, const RgbImage& image);

// Writes the image to the first of stem-001.png to stem-999.png that does not
// exist in any form and gives that name; "" when none is free or writing fails.
std::string writeNumberedPngFile(const std::string& stem, const RgbImage& image);

// The pixels of a PNG file as 8-bit RGB, or nothing when it cannot be read as one.
std::optional<RgbImage> readPngFile(const std::string& path);
