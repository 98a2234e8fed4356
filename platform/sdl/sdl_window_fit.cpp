// The window's scale at the start and its two ways to full screen, chosen by what the X server offers.
#include "platform/sdl/sdl_window_fit.h"

#include "platform/screen/frame.h"
#include "platform/window_place.h"
#include "platform/sdl/sdl_x11.h"

namespace {

// A guess at a window manager's frame until it tells its own: room for borders and a title bar.
constexpr int GUESSED_FRAME_WIDTH = 16;
constexpr int GUESSED_FRAME_HEIGHT = 64;
// How long the start waits for the window manager to tell its frame, looking every step.
constexpr int FRAME_WAIT_MS = 300;
constexpr int FRAME_WAIT_STEP_MS = 10;

struct FrameRoom {
    int width = 0;
    int height = 0;
};

bool covering = false;   // laid over the display by hand, without a window manager
SDL_Rect windowedPlace;  // where the window was, and its size, before it covered the display

SDL_Rect usableArea(SDL_Window* window) {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect area{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) == 0) return area;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) area = {0, 0, mode.w, mode.h};
    return area;
}

// The largest whole scale whose window with its frame fits the usable area; at least 1.
int largestScale(SDL_Window* window, FrameRoom room) {
    SDL_Rect area = usableArea(window);
    int scale = 1;
    while (FRAME_WIDTH * (scale + 1) + room.width <= area.w && FRAME_HEIGHT * (scale + 1) + room.height <= area.h) {
        ++scale;
    }
    return scale;
}

// The window at the scale in the screen's middle, moved on by the offset a new window of the program takes
// (a cascade step for each other copy's window on Windows) as long as it stays within the usable area.
void setScale(SDL_Window* window, int scale) {
    SDL_SetWindowSize(window, FRAME_WIDTH * scale, FRAME_HEIGHT * scale);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    WindowOffset offset = newWindowOffset(SDL_GetWindowTitle(window));
    if (offset.x == 0 && offset.y == 0) return;
    SDL_Rect area = usableArea(window);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (x + offset.x + FRAME_WIDTH * scale > area.x + area.w || y + offset.y + FRAME_HEIGHT * scale > area.y + area.h) {
        return;
    }
    SDL_SetWindowPosition(window, x + offset.x, y + offset.y);
}

// The frame the window manager put around the shown window, when it says.
bool managerFrame(SDL_Window* window, FrameRoom& room) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return false;
    if (top + left + bottom + right == 0) return false;
    room = {left + right, top + bottom};
    return true;
}

// The frame the window manager puts around the window just shown, once it has told it; false when it
// has not within FRAME_WAIT_MS.
bool waitForManagerFrame(SDL_Window* window, FrameRoom& room) {
    for (int waited = 0; waited < FRAME_WAIT_MS; waited += FRAME_WAIT_STEP_MS) {
        SDL_PumpEvents();
        if (managerFrame(window, room)) return true;
        SDL_Delay(FRAME_WAIT_STEP_MS);
    }
    return false;
}

void coverDisplay(SDL_Window* window) {
    SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
    SDL_GetWindowSize(window, &windowedPlace.w, &windowedPlace.h);
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
    covering = true;
}

void uncoverDisplay(SDL_Window* window) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedPlace.w, windowedPlace.h);
    SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
    covering = false;
}

}  // namespace

void fitFirstScale(SDL_Window* window) {
    bool managed = x11WindowManagerRuns(window);
    FrameRoom room;
    if (managed) room = {GUESSED_FRAME_WIDTH, GUESSED_FRAME_HEIGHT};
    int scale = largestScale(window, room);
    setScale(window, scale);
    SDL_ShowWindow(window);
    if (managed && waitForManagerFrame(window, room) && largestScale(window, room) != scale) {
        setScale(window, largestScale(window, room));
    }
}

bool fitIsFullscreen(SDL_Window* window) {
    return covering || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void fitToggleFullscreen(SDL_Window* window) {
    bool toFullscreen = !fitIsFullscreen(window);
    if (covering) {
        uncoverDisplay(window);
    } else if (!toFullscreen) {
        SDL_SetWindowFullscreen(window, 0);
    } else if (x11WindowManagerTakesFullscreen(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        coverDisplay(window);
    }
    SDL_ShowCursor(toFullscreen ? SDL_DISABLE : SDL_ENABLE);
}
