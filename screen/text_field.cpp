// The text entry field's key loop and its drawing.
#include "screen/text_field.h"

#include "kit/keys.h"
#include "screen/font_text.h"

namespace {

void drawField(const std::string& shown, float row, float column) {
    drawFontText(shown, row, column, 15, 7, 8);
}

bool ignored(unsigned char k) {
    return (k < 32 && k != 27 && k != 13 && k != 8) || k > 126;
}

}  // namespace

void enterText(int maxLength, float row, float column, std::string& text) {
    text.erase(text.find_last_not_of(' ') + 1);
    int count = static_cast<int>(text.size());
    drawField(text + "_", row, column);
    for (;;) {
        std::string key = waitForKey();
        unsigned char k = static_cast<unsigned char>(key[0]);
        if (ignored(k)) continue;
        if (key == KEY_ENTER || key == KEY_ESC) {
            drawField(text + " ", row, column);
            return;
        }
        if (key == KEY_BACKSPACE) {
            if (--count < 0) {
                count = 0;
                continue;
            }
            text.resize(static_cast<size_t>(count));
            drawField(text + "_ ", row, column);
            continue;
        }
        // Full: the key is ignored (also when a too long starting text came in).
        if (++count > maxLength) {
            --count;
            continue;
        }
        text += key[0];
        drawField(text + "_", row, column);
    }
}
