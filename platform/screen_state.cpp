// The one screen state and the graphics and text half of the platform seam, shared by every backend.
#include "platform/screen_state.h"

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

ScreenState screen;

}  // namespace

ScreenState& screenState() { return screen; }

void resetScreenState() {
    surfaceClear(screen.surface);
    textClear(screen.text);
    screen.inGraphics = false;
    pixelRectsAddAll(screen.changed);
}

RgbImage imageOfShownScreen() {
    return screen.inGraphics ? imageOfSurface(screen.surface) : imageOfTextScreen(screen.text);
}

// ---- The platform seam: graphics and text -----------------------------------

void platformEnterGraphics() {
    backendHooks().screenSwitching(true);
    surfaceClear(screen.surface);
    screen.inGraphics = true;
    pixelRectsAddAll(screen.changed);
}

void platformEnterText() {
    backendHooks().screenSwitching(false);
    textClear(screen.text);
    screen.inGraphics = false;
    pixelRectsAddAll(screen.changed);
}

// Every drawing call notes the pixels it may have changed, for the backends to show anew.

void platformSetPixel(int x, int y, int colour) {
    surfaceSetPixel(screen.surface, x, y, colour);
    pixelRectsAddPixel(screen.changed, x, y);
}

void platformLine(int x1, int y1, int x2, int y2, int colour) {
    surfaceLine(screen.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(screen.changed, x1, y1, x2, y2);
}

void platformFillRect(int x1, int y1, int x2, int y2, int colour) {
    surfaceFillRect(screen.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(screen.changed, x1, y1, x2, y2);
}

// Its four sides, so that a large outline does not count its inside.
void platformRectOutline(int x1, int y1, int x2, int y2, int colour) {
    surfaceRectOutline(screen.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(screen.changed, x1, y1, x2, y1);
    pixelRectsAdd(screen.changed, x1, y2, x2, y2);
    pixelRectsAdd(screen.changed, x1, y1, x1, y2);
    pixelRectsAdd(screen.changed, x2, y1, x2, y2);
}

void platformClearGraphics() {
    surfaceClear(screen.surface);
    pixelRectsAddAll(screen.changed);
}

void platformBlit(int x, int y, int width, int height, const std::uint8_t* colours) {
    surfaceBlit(screen.surface, x, y, width, height, colours);
    if (width > 0 && height > 0) pixelRectsAdd(screen.changed, x, y, x + width - 1, y + height - 1);
}

// The text screen is drawn afresh whole when anything shown on it changed.

void platformTextLocate(int row, int column) { textLocate(screen.text, row, column); }

void platformTextColour(int foreground, int background) { textColour(screen.text, foreground, background); }

void platformTextPrint(const std::string& cp437) {
    textPrint(screen.text, cp437);
    if (!cp437.empty() && !screen.inGraphics) pixelRectsAddAll(screen.changed);
}
