// Turns palette indices and text cells into RGB, and RGB into PNG files.
#include "platform/screen_image.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/palette.h"
#include "platform/vga_font.h"

namespace {

void putRgb(RgbImage& image, int x, int y, int colour) {
    const Rgb& c = PALETTE[colour & 15];
    std::uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

std::array<std::uint32_t, 16> paletteArgb() {
    std::array<std::uint32_t, 16> argb{};
    for (size_t i = 0; i < argb.size(); ++i) {
        argb[i] = 0xFF000000u | (std::uint32_t{PALETTE[i].r} << 16) | (std::uint32_t{PALETTE[i].g} << 8) | PALETTE[i].b;
    }
    return argb;
}

}  // namespace

void surfaceToArgb(const IndexedSurface& surface, std::uint32_t* pixels, int pitchBytes) {
    static const std::array<std::uint32_t, 16> ARGB = paletteArgb();
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitchBytes);
        const std::uint8_t* indices = &surface.pixels[y * SURFACE_WIDTH];
        for (int x = 0; x < SURFACE_WIDTH; ++x) row[x] = ARGB[indices[x] & 15];
    }
}

RgbImage imageOfSurface(const IndexedSurface& surface) {
    RgbImage image{SURFACE_WIDTH, SURFACE_HEIGHT, {}};
    image.rgb.resize(static_cast<size_t>(SURFACE_WIDTH) * SURFACE_HEIGHT * 3);
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
        for (int x = 0; x < SURFACE_WIDTH; ++x) putRgb(image, x, y, surface.pixels[y * SURFACE_WIDTH + x]);
    }
    return image;
}

RgbImage imageOfTextScreen(const TextScreen& screen) {
    RgbImage image{TEXT_IMAGE_WIDTH, TEXT_IMAGE_HEIGHT, {}};
    image.rgb.resize(static_cast<size_t>(TEXT_IMAGE_WIDTH) * TEXT_IMAGE_HEIGHT * 3);
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            const TextCell& cell = textCellAt(screen, row, column);
            const std::uint8_t* glyph = VGA_FONT_8X16[cell.character];
            for (int r = 0; r < 16; ++r) {
                for (int k = 0; k < 8; ++k) {
                    bool set = (glyph[r] >> (7 - k)) & 1;
                    putRgb(image, (column - 1) * 8 + k, (row - 1) * 16 + r, set ? cell.foreground : cell.background);
                }
            }
        }
    }
    return image;
}

namespace {

constexpr int LAST_PICTURE_NUMBER = 999;

// Writes the image as PNG into an open file and closes it; false when any of it fails.
bool writePngAndClose(std::FILE* file, const RgbImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&image.rgb[static_cast<size_t>(y) * image.width * 3]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

std::string numberedName(const std::string& stem, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "-%03d", number);
    return stem + digits + ".png";
}

}  // namespace

bool writePngFile(const std::string& path, const RgbImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    return file && writePngAndClose(file, image);
}

bool writeNewPngFile(const std::string& path, const RgbImage& image) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        close(fd);
        unlink(path.c_str());
        errno = error;
        return false;
    }
    if (writePngAndClose(file, image)) return true;
    unlink(path.c_str());  // the half-written picture is ours
    return false;
}

std::string writeNumberedPngFile(const std::string& stem, const RgbImage& image) {
    for (int number = 1; number <= LAST_PICTURE_NUMBER; ++number) {
        std::string name = numberedName(stem, number);
        if (writeNewPngFile(name, image)) return name;
        if (errno != EEXIST) return "";
    }
    return "";
}
