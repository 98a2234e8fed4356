// The graphics and text half of the platform seam, the same for every backend: drawing into the one screen state.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/screen/screen_state.h"

namespace {

ScreenState& state = screenState();

}  // namespace

void platformEnterGraphics() {
    backendHooks().screenSwitching(true);
    surfaceClear(state.surface);
    state.inGraphics = true;
    pixelRectsAddAll(state.changed);
    wordsClear(state.words);
}

void platformEnterText() {
    backendHooks().screenSwitching(false);
    textClear(state.text);
    state.inGraphics = false;
    pixelRectsAddAll(state.changed);
    wordsClear(state.words);
}

// Every drawing call notes the pixels it may have changed, for the backends to
// show anew, and a fill takes away the words it covers where words are kept.

void platformSetPixel(int x, int y, int colour) {
    surfaceSetPixel(state.surface, x, y, colour);
    pixelRectsAddPixel(state.changed, x, y);
}

void platformLine(int x1, int y1, int x2, int y2, int colour) {
    surfaceLine(state.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(state.changed, x1, y1, x2, y2);
}

void platformFillRect(int x1, int y1, int x2, int y2, int colour) {
    surfaceFillRect(state.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(state.changed, x1, y1, x2, y2);
    if (state.keepsWords) wordsCovered(state.words, x1, y1, x2, y2);
}

// Its four sides, so that a large outline does not count its inside.
void platformRectOutline(int x1, int y1, int x2, int y2, int colour) {
    surfaceRectOutline(state.surface, x1, y1, x2, y2, colour);
    pixelRectsAdd(state.changed, x1, y1, x2, y1);
    pixelRectsAdd(state.changed, x1, y2, x2, y2);
    pixelRectsAdd(state.changed, x1, y1, x1, y2);
    pixelRectsAdd(state.changed, x2, y1, x2, y2);
    if (state.keepsWords) wordsOutlined(state.words, x1, y1, x2, y2);
}

void platformClearGraphics() {
    surfaceClear(state.surface);
    pixelRectsAddAll(state.changed);
    wordsClear(state.words);
}

void platformBlit(int x, int y, int width, int height, const std::uint8_t* colours) {
    surfaceBlit(state.surface, x, y, width, height, colours);
    if (width <= 0 || height <= 0) return;
    pixelRectsAdd(state.changed, x, y, x + width - 1, y + height - 1);
    if (state.keepsWords) wordsCovered(state.words, x, y, x + width - 1, y + height - 1);
}

void platformBlitRow(int x, int y, int width, int height, const std::uint8_t* const* blocks, int count) {
    surfaceBlitRow(state.surface, x, y, width, height, blocks, count);
    if (width <= 0 || height <= 0 || count <= 0) return;
    int right = x + count * width - 1, bottom = y + height - 1;
    pixelRectsAdd(state.changed, x, y, right, bottom);
    if (state.keepsWords) wordsCovered(state.words, x, y, right, bottom);
}

// The text screen is drawn afresh whole when anything shown on it changed.

void platformTextLocate(int row, int column) {
    textLocate(state.text, row, column);
}

void platformTextColour(int foreground, int background) {
    textColour(state.text, foreground, background);
}

void platformTextPrint(const std::string& cp437) {
    textPrint(state.text, cp437);
    if (!cp437.empty() && !state.inGraphics) pixelRectsAddAll(state.changed);
}

// ---- What the graphics surface shows, in words --------------------------------

void platformTextShown(const std::string& cp437, int x, int y) {
    if (state.keepsWords) wordsText(state.words, cp437, x, y);
}

void platformPictureShown(int x, int y, int size, const std::string& name, PictureRole role) {
    if (state.keepsWords) wordsPicture(state.words, x, y, size, name, role);
}

void platformTextChosen(const std::string& cp437) {
    wordsChosen(state.words, cp437);
}

void platformScreenNamed(const std::string& name) {
    wordsNamed(state.words, name);
}

void platformTextFieldNamed(const std::string& name) {
    state.words.field = name;
}
