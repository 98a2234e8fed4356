// Writes and reads RGB pictures as PNG files; the one user of libpng, left out where there is none (the web page).
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/platform.h"
#include "platform/pictures/screen_image.h"

namespace {

constexpr int LAST_PICTURE_NUMBER = 999;
constexpr int ICO_HEADER_BYTES = 6;
constexpr int ICO_ENTRY_BYTES = 16;
constexpr int ICO_LARGEST_BYTE_SIZE = 255;  // a size past it is written as 0 in an .ico entry

// Rows of pixels, `channels` bytes each (3 RGB, 4 RGBA), as libpng takes them.
struct PngPixels {
    int width;
    int height;
    int channels;
    const std::uint8_t* bytes;
};

// Writes the pixels as PNG to where `output` sends libpng's bytes; false when libpng fails.
template <typename Output>
bool writePng(const PngPixels& pixels, Output output) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    output(png);
    int colourType = pixels.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * pixels.channels;
    for (int y = 0; y < pixels.height; ++y) png_write_row(png, const_cast<png_bytep>(&pixels.bytes[y * rowBytes]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the pixels as PNG into an open file and closes it; false when any of it fails.
bool writePngAndClose(std::FILE* file, const PngPixels& pixels) {
    bool written = writePng(pixels, [file](png_structp png) { png_init_io(png, file); });
    return std::fclose(file) == 0 && written;
}

// libpng's output into a string.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool writePngAndClose(std::FILE* file, const RgbImage& image) {
    return writePngAndClose(file, PngPixels{image.width, image.height, 3, image.rgb.data()});
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The directory of an .ico: its header, then an entry for each image (its size, and where its PNG lies).
std::string icoDirectory(const std::vector<IconImage>& images, const std::vector<std::string>& pngs) {
    std::string ico;
    appendLittleEndian(ico, 0, 2);  // reserved
    appendLittleEndian(ico, 1, 2);  // an icon, not a cursor
    appendLittleEndian(ico, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(ICO_HEADER_BYTES + ICO_ENTRY_BYTES * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        int size = images[i].size;
        std::uint32_t side = size > ICO_LARGEST_BYTE_SIZE ? 0 : static_cast<std::uint32_t>(size);
        appendLittleEndian(ico, side, 1);  // width
        appendLittleEndian(ico, side, 1);  // height
        appendLittleEndian(ico, 0, 2);     // no palette, reserved
        appendLittleEndian(ico, 1, 2);     // planes
        appendLittleEndian(ico, 32, 2);    // bits per pixel
        appendLittleEndian(ico, static_cast<std::uint32_t>(pngs[i].size()), 4);
        appendLittleEndian(ico, offset, 4);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    return ico;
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

bool writeRgbaPngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    return file && writePngAndClose(file, PngPixels{width, height, 4, rgba.data()});
}

std::string rgbaPngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    auto intoBytes = [&bytes](png_structp png) { png_set_write_fn(png, &bytes, appendToString, nullptr); };
    return writePng(PngPixels{width, height, 4, rgba.data()}, intoBytes) ? bytes : std::string();
}

bool writeRgbaIcoFile(const std::string& path, const std::vector<IconImage>& images) {
    std::vector<std::string> pngs;
    for (const IconImage& image : images) {
        pngs.push_back(rgbaPngBytes(image.size, image.size, image.rgba));
        if (pngs.back().empty()) return false;
    }
    std::string ico = icoDirectory(images, pngs);
    for (const std::string& png : pngs) ico += png;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(ico.data(), 1, ico.size(), file) == ico.size();
    return std::fclose(file) == 0 && written;
}

bool writeNewPngFile(const std::string& path, const RgbImage& image) {
    int fd = platformCreateNewFile(path);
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

std::optional<RgbImage> readPngFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::optional<RgbImage> result;
    if (png_image_begin_read_from_stdio(&image, file)) {
        image.format = PNG_FORMAT_RGB;
        RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height), {}};
        rgb.rgb.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.rgb.data(), 0, nullptr)) result = std::move(rgb);
    }
    png_image_free(&image);
    std::fclose(file);
    return result;
}
