// The one screen state that every backend shares, and its reset.
#include "platform/screen/screen_state.h"

namespace {

ScreenState screen;

}  // namespace

ScreenState& screenState() {
    return screen;
}

void resetScreenState(bool keepsWords) {
    surfaceClear(screen.surface);
    textClear(screen.text);
    screen.inGraphics = false;
    pixelRectsAddAll(screen.changed);
    wordsClear(screen.words);
    screen.keepsWords = keepsWords;
}
