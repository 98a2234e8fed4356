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

// Rows of pixels, `channels` bytes each (3 RGB, 4 RGBA), as libpng takes them.
struct PngPixels {
    int width;
    int height;
    int channels;
    const std::uint8_t* bytes;
};

// libpng's word on the last picture written or read: its error, else its first warning.
std::string lastProblem;

void onPngError(png_structp png, png_const_charp message) {
    lastProblem = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp message) {
    if (lastProblem.empty()) lastProblem = message;
}

void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Where a picture's bytes go: an open file, or a string.
struct PngOutput {
    std::FILE* file = nullptr;
    std::string* bytes = nullptr;
};

// Writes the pixels as PNG to the output; false when any of it fails, with libpng's word in lastProblem.
bool writePng(const PngOutput& output, const PngPixels& pixels) {
    lastProblem.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (output.file) png_init_io(png, output.file);
    else png_set_write_fn(png, output.bytes, appendToBytes, flushNothing);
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

// Writes the image as PNG into an open file and closes it; false when any of it fails.
bool writePngAndClose(std::FILE* file, const RgbImage& image) {
    bool written = writePng(PngOutput{file, nullptr}, PngPixels{image.width, image.height, 3, image.rgb.data()});
    return std::fclose(file) == 0 && written;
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

bool encodePng(const RgbImage& image, std::string& bytes) {
    bytes.clear();
    return writePng(PngOutput{nullptr, &bytes}, PngPixels{image.width, image.height, 3, image.rgb.data()});
}

bool encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& bytes) {
    bytes.clear();
    return writePng(PngOutput{nullptr, &bytes}, PngPixels{width, height, 4, rgba.data()});
}

const std::string& pngProblem() {
    return lastProblem;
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
