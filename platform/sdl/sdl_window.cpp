// The window, its software renderer and frame texture, whole-factor scaling and F12 pictures.
#include "platform/sdl/sdl_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/pictures/screen_image.h"
#include "platform/screen/frame.h"
#include "platform/screen/screen_state.h"
#include "platform/sdl/sdl_window_fit.h"
#include "platform/sdl/sdl_x11.h"

namespace {

const char* const WINDOW_TITLE = "KESTRANO";
const char* const SCREENSHOT_STEM = "KESTRANO";  // KESTRANO-001.png, KESTRANO-002.png, ...
// The folder for the pictures when it is not the current one (the launcher names the player's).
const char* const SCREENSHOT_FOLDER_VARIABLE = "KESTRANO_PICTURES";
std::string picturesFolder;  // the folder the program named, before the environment's

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
Frame frame;  // what the texture holds, as ARGB8888

bool createWindow() {
    window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FRAME_WIDTH, FRAME_HEIGHT,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, FRAME_WIDTH, FRAME_HEIGHT);
    x11NoteWindow(window);
    fitFirstScale(window);
    return true;
}

bool createRenderer() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, FRAME_WIDTH, FRAME_HEIGHT);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    return true;
}

bool createFrame() {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH,
                                FRAME_HEIGHT);
    frame = frameOpen(PixelOrder::ARGB_WORD);
    return texture != nullptr;
}

// Hands the texture the rectangles of the frame that changed.
void uploadFrame() {
    PixelRects changes = frameUpdate(frame);
    for (int i = 0; i < changes.count; ++i) {
        const PixelRect& r = changes.rects[i];
        SDL_Rect area{r.left, r.top, r.width, r.height};
        const std::uint32_t* from = &frame.pixels[static_cast<std::size_t>(r.top) * FRAME_WIDTH + r.left];
        SDL_UpdateTexture(texture, &area, from, FRAME_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
    }
}

}  // namespace

bool windowOpen(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!createWindow() || !createRenderer() || !createFrame()) {
        error = SDL_GetError();
        windowClose();
        return false;
    }
    return true;
}

void windowClose() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void windowPresent() {
    uploadFrame();
    windowReshow();
}

void windowReshow() {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void windowRestore() {
    frameInvalidate();
    windowPresent();
}

void windowHandleEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            windowReshow();
            break;
        default:
            break;
    }
}

void windowToggleFullscreen() {
    fitToggleFullscreen(window);
    windowReshow();
}

namespace {

// The pictures' names without their numbers: in the folder the program named or else KESTRANO_PICTURES
// names, made when missing; else in the current folder.
std::string screenshotStem() {
    const char* variable = std::getenv(SCREENSHOT_FOLDER_VARIABLE);
    std::string folder = !picturesFolder.empty() ? picturesFolder : variable ? variable : "";
    if (folder.empty()) return SCREENSHOT_STEM;
    std::error_code error;
    std::filesystem::create_directories(std::u8string(folder.begin(), folder.end()), error);
    return folder + "/" + SCREENSHOT_STEM;
}

}  // namespace

void windowSetPicturesFolder(const std::string& folder) {
    picturesFolder = folder;
}

void windowSaveScreenshot() {
    std::string stem = screenshotStem();
    if (writeNumberedPngFile(stem, imageOfShownScreen()).empty()) {
        std::string why = pngProblem().empty() ? std::strerror(errno) : "libpng: " + pngProblem();
        std::fprintf(stderr, "kestrano: cannot write a screenshot %s-nnn.png: %s\n", stem.c_str(), why.c_str());
    }
}
