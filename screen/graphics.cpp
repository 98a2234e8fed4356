// The graphics screen and the bevelled box, drawn with the platform's primitives.
#include "screen/graphics.h"

#include <cmath>

#include "platform/platform.h"
#include "kit/program_error.h"

// Thin layer between the drawing code and the platform. Float coordinates go through
// pixelCoordinate, which rounds them or throws, before a box is drawn from lines and a fill.
void enterGraphicsMode() {
    platformEnterGraphics();
}

void enterTextMode() {
    platformEnterText();
}

void clearScreen() {
    platformClearGraphics();
}

namespace {

// The whole number nearest to the value, a half going to the even one: what
// std::nearbyint gives (for every float alike), without a call into the
// library for each pixel a drawing places. A float of 2^23 or more has no
// fraction, so adding 2^23 and taking it away again rounds the value.
float nearestWhole(float value) {
    constexpr float FIRST_WITHOUT_FRACTION = 8388608.0f;  // 2^23
    if (!(std::fabs(value) < FIRST_WITHOUT_FRACTION)) return value;
    float shift = std::copysign(FIRST_WITHOUT_FRACTION, value);
    return (value + shift) - shift;
}

}  // namespace

int pixelCoordinate(float value) {
    float nearest = nearestWhole(value);
    if (!(nearest >= -32768.0f && nearest <= 32767.0f)) throw ProgramError{ERROR_COORDINATE};
    return static_cast<int>(nearest);
}

int colourIndex(float value) {
    return static_cast<int>(std::nearbyint(value));
}

void drawBevelBox(float x1, float y1, float x2, float y2, ColourSet colours) {
    drawBevelBox(x1, y1, x2, y2, colours.c1, colours.c2, colours.c3);
}

void clearBelowBanner() {
    drawBevelBox(0, 100, 639, 479, BLACK_BOX);
}

// All eight coordinates are converted before anything is drawn, so one out of range throws without
// leaving half a box. The dark lines come after the light ones and so own the top-right and
// bottom-left corners.
void drawBevelBox(float x1, float y1, float x2, float y2, int face, int light, int dark) {
    int left = pixelCoordinate(x1), top = pixelCoordinate(y1);
    int right = pixelCoordinate(x2), bottom = pixelCoordinate(y2);
    int insideLeft = pixelCoordinate(x1 + 1), insideTop = pixelCoordinate(y1 + 1);
    int insideRight = pixelCoordinate(x2 - 1), insideBottom = pixelCoordinate(y2 - 1);
    platformLine(left, top, left, bottom, light);
    platformLine(left, top, right, top, light);
    platformLine(left, bottom, right, bottom, dark);
    platformLine(right, top, right, bottom, dark);
    platformFillRect(insideLeft, insideTop, insideRight, insideBottom, face);
}
