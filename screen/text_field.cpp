// The text entry field's key loop and its drawing.
#include "screen/text_field.h"

#include "kit/keys.h"
#include "platform/platform.h"
#include "screen/font_text.h"

namespace {

// One call's field: where it stands, how long its text may grow, the text and its count.
struct Field {
    int maxLength;
    float row, column;
    std::string& text;
    int count;
};

void drawField(const Field& field, const std::string& after) {
    drawFontText(field.text + after, field.row, field.column, VALUE_COLOURS);
}

// Control codes other than ESC, ENTER and BACKSPACE, and 127; an extended key
// (first character zero) is thereby always ignored. The upper half of code
// page 437 is typed text too (the window and the page give ë as 137).
bool ignored(unsigned char k) {
    return (k < 32 && k != 27 && k != 13 && k != 8) || k == 127;
}

// BACKSPACE: the last character goes, and the mark moves back over it; on an
// empty text nothing happens and nothing is drawn.
void removeLast(Field& field) {
    if (--field.count < 0) {
        field.count = 0;
        return;
    }
    field.text.resize(static_cast<size_t>(field.count));
    drawField(field, "_ ");
}

// A printable character is appended unless the text is full (also when a too
// long starting text came in); a full field ignores it and draws nothing.
void append(Field& field, char c) {
    if (++field.count > field.maxLength) {
        --field.count;
        return;
    }
    field.text += c;
    drawField(field, "_");
}

// Tells the platform that the field waits, and that it is done when the entry
// ends in any way (a quit thrown out of its key wait included).
class FieldWaits {
public:
    FieldWaits() = default;
    ~FieldWaits() { platformTextFieldDone(); }
    FieldWaits(const FieldWaits&) = delete;
    FieldWaits& operator=(const FieldWaits&) = delete;

    std::string nextKey(const Field& field) {
        platformTextFieldWaiting(field.text);
        return waitForKey();
    }
};

}  // namespace

void enterText(int maxLength, float row, float column, std::string& text) {
    text.erase(text.find_last_not_of(' ') + 1);
    Field field{maxLength, row, column, text, static_cast<int>(text.size())};
    drawField(field, "_");
    FieldWaits waits;
    for (;;) {
        std::string key = waits.nextKey(field);
        if (ignored(static_cast<unsigned char>(key[0]))) continue;
        if (key == KEY_ENTER || key == KEY_ESC) break;
        if (key == KEY_BACKSPACE) {
            removeLast(field);
        } else {
            append(field, key[0]);
        }
    }
    drawField(field, " ");
}
