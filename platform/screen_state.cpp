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
}

RgbImage imageOfShownScreen() {
    return screen.inGraphics ? imageOfSurface(screen.surface) : imageOfTextScreen(screen.text);
}

// ---- The platform seam: graphics and text -----------------------------------

void platformEnterGraphics() {
    backendHooks().screenSwitching(true);
    surfaceClear(screen.surface);
    screen.inGraphics = true;
}

void platformEnterText() {
    backendHooks().screenSwitching(false);
    textClear(screen.text);
    screen.inGraphics = false;
}

void platformSetPixel(int x, int y, int colour) { surfaceSetPixel(screen.surface, x, y, colour); }

void platformLine(int x1, int y1, int x2, int y2, int colour) {
    surfaceLine(screen.surface, x1, y1, x2, y2, colour);
}

void platformFillRect(int x1, int y1, int x2, int y2, int colour) {
    surfaceFillRect(screen.surface, x1, y1, x2, y2, colour);
}

void platformRectOutline(int x1, int y1, int x2, int y2, int colour) {
    surfaceRectOutline(screen.surface, x1, y1, x2, y2, colour);
}

void platformClearGraphics() { surfaceClear(screen.surface); }

void platformBlit(int x, int y, int width, int height, const std::uint8_t* colours) {
    surfaceBlit(screen.surface, x, y, width, height, colours);
}

void platformTextLocate(int row, int column) { textLocate(screen.text, row, column); }

void platformTextColour(int foreground, int background) { textColour(screen.text, foreground, background); }

void platformTextPrint(const std::string& cp437) { textPrint(screen.text, cp437); }
