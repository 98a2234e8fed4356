// The gamepad's translation into PC key codes: the button table, repeating, the stick's dead zone, name entry.
#include "platform/keys/pad_keys.h"

#include <cstdlib>

#include "platform/keys/pc_keys.h"

namespace {

enum class PadDo { NOTHING, KEY, CHARACTER, NEXT_CHARACTER, PREVIOUS_CHARACTER, COPY_LAST };

struct PadEffect {
    PadDo what = PadDo::NOTHING;
    PcKey key = PcKey::ENTER;  // for KEY
    char character = 0;        // for CHARACTER
};

constexpr PadEffect key(PcKey k) {
    return {PadDo::KEY, k, 0};
}
constexpr PadEffect character(char c) {
    return {PadDo::CHARACTER, PcKey::ENTER, c};
}
constexpr PadEffect act(PadDo what) {
    return {what, PcKey::ENTER, 0};
}

// What each button gives, and what it gives while the program waits in a text
// field. Only the editor reads "-", "+" and F1; in a field "-" and "+" would be
// typed, so there they give nothing.
struct PadButtonRow {
    PadButton button;
    PadEffect outside, inField;
    bool repeats;
};

constexpr std::array<PadButtonRow, PAD_BUTTON_COUNT> PAD_BUTTONS = {{
    {PadButton::UP, key(PcKey::UP), act(PadDo::NEXT_CHARACTER), true},
    {PadButton::DOWN, key(PcKey::DOWN), act(PadDo::PREVIOUS_CHARACTER), true},
    {PadButton::LEFT, key(PcKey::LEFT), key(PcKey::BACKSPACE), true},
    {PadButton::RIGHT, key(PcKey::RIGHT), act(PadDo::COPY_LAST), true},
    {PadButton::SOUTH, key(PcKey::ENTER), key(PcKey::ENTER), false},
    {PadButton::EAST, key(PcKey::ESC), key(PcKey::ESC), false},
    {PadButton::WEST, act(PadDo::NOTHING), act(PadDo::NOTHING), false},
    {PadButton::NORTH, key(PcKey::F1), act(PadDo::NOTHING), false},
    {PadButton::START, key(PcKey::ENTER), key(PcKey::ENTER), false},
    {PadButton::BACK, key(PcKey::ESC), key(PcKey::ESC), false},
    {PadButton::LEFT_SHOULDER, character('-'), act(PadDo::NOTHING), true},
    {PadButton::RIGHT_SHOULDER, character('+'), act(PadDo::NOTHING), true},
}};

constexpr bool rowsInButtonOrder() {
    for (std::size_t i = 0; i < PAD_BUTTONS.size(); ++i) {
        if (static_cast<std::size_t>(PAD_BUTTONS[i].button) != i) return false;
    }
    return true;
}
static_assert(rowsInButtonOrder(), "one row per button, in the order of PadButton");

const PadButtonRow& rowOf(PadButton button) {
    return PAD_BUTTONS[static_cast<std::size_t>(button)];
}

std::string buildCycle() {
    std::string cycle = " ";
    for (char c = 'A'; c <= 'Z'; ++c) cycle += c;
    for (char c = '0'; c <= '9'; ++c) cycle += c;
    for (int c = 33; c <= 126; ++c) {
        if (cycle.find(static_cast<char>(c)) == std::string::npos) cycle += static_cast<char>(c);
    }
    return cycle;
}

// The character `steps` places from the last one of the text along the cycle;
// an empty text counts as ending in a blank.
char stepped(const std::string& text, int steps) {
    const std::string& cycle = padCharacterCycle();
    std::size_t at = text.empty() ? 0 : cycle.find(text.back());
    if (at == std::string::npos) at = 0;
    int size = static_cast<int>(cycle.size());
    return cycle[static_cast<std::size_t>(((static_cast<int>(at) + steps) % size + size) % size)];
}

// The field's key codes for the effect, kept in the pad's account of the text.
std::vector<std::string> fieldKeys(PadKeys& pad, PadDo what) {
    std::vector<std::string> keys;
    std::string& text = pad.fieldText;
    if (what == PadDo::COPY_LAST) {
        char c = text.empty() ? 'A' : text.back();
        text += c;
        return {std::string(1, c)};
    }
    char c = stepped(text, what == PadDo::NEXT_CHARACTER ? 1 : -1);
    if (!text.empty()) {
        keys.push_back(pcKeyCode(PcKey::BACKSPACE));
        text.pop_back();
    }
    text += c;
    keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> keysOf(PadKeys& pad, const PadEffect& effect) {
    switch (effect.what) {
        case PadDo::NOTHING: return {};
        case PadDo::KEY:
            if (pad.inTextField && effect.key == PcKey::BACKSPACE && !pad.fieldText.empty()) pad.fieldText.pop_back();
            return {pcKeyCode(effect.key)};
        case PadDo::CHARACTER: return {std::string(1, effect.character)};
        default: return fieldKeys(pad, effect.what);
    }
}

std::vector<std::string> keysOf(PadKeys& pad, PadButton button) {
    const PadButtonRow& row = rowOf(button);
    return keysOf(pad, pad.inTextField ? row.inField : row.outside);
}

bool isHeld(const PadKeys& pad, PadButton button) {
    return pad.held[static_cast<std::size_t>(button)] || pad.stick == button;
}

void stopRepeatUnlessHeld(PadKeys& pad, PadButton button) {
    if (pad.repeating == button && !isHeld(pad, button)) pad.repeating.reset();
}

// A fresh press: its keys at once, and it becomes the key that repeats (or,
// for a button that does not repeat, no key repeats any more, as on a keyboard).
std::vector<std::string> pressed(PadKeys& pad, PadButton button, std::uint64_t nowMs) {
    pad.repeating.reset();
    if (rowOf(button).repeats) {
        pad.repeating = button;
        pad.nextRepeatMs = nowMs + PAD_FIRST_REPEAT_MS;
    }
    return keysOf(pad, button);
}

// Where the stick points: the further axis once past `zone`.
std::optional<PadButton> pointed(int x, int y, int zone) {
    int ax = std::abs(x), ay = std::abs(y);
    if (ax < zone && ay < zone) return std::nullopt;
    if (ax > ay) return x < 0 ? PadButton::LEFT : PadButton::RIGHT;
    return y < 0 ? PadButton::UP : PadButton::DOWN;
}

// How far the stick leans towards a direction.
int along(PadButton direction, int x, int y) {
    switch (direction) {
        case PadButton::UP: return -y;
        case PadButton::DOWN: return y;
        case PadButton::LEFT: return -x;
        default: return x;
    }
}

}  // namespace

const std::string& padCharacterCycle() {
    static const std::string cycle = buildCycle();
    return cycle;
}

std::vector<std::string> padPress(PadKeys& pad, PadButton button, std::uint64_t nowMs) {
    pad.held[static_cast<std::size_t>(button)] = true;
    return pressed(pad, button, nowMs);
}

void padRelease(PadKeys& pad, PadButton button) {
    pad.held[static_cast<std::size_t>(button)] = false;
    stopRepeatUnlessHeld(pad, button);
}

std::vector<std::string> padStickAxis(PadKeys& pad, bool vertical, int value, std::uint64_t nowMs) {
    (vertical ? pad.stickY : pad.stickX) = value;
    std::optional<PadButton> now = pointed(pad.stickX, pad.stickY, PAD_STICK_PRESS);
    if (!now && pad.stick && along(*pad.stick, pad.stickX, pad.stickY) >= PAD_STICK_RELEASE) now = pad.stick;
    if (now == pad.stick) return {};
    std::optional<PadButton> before = pad.stick;
    pad.stick = now;
    if (before) stopRepeatUnlessHeld(pad, *before);
    return now ? pressed(pad, *now, nowMs) : std::vector<std::string>{};
}

// One repeat at most each time: a program that was busy a while gets one key, not a burst.
std::vector<std::string> padRepeat(PadKeys& pad, std::uint64_t nowMs) {
    if (!pad.repeating || nowMs < pad.nextRepeatMs) return {};
    pad.nextRepeatMs += PAD_REPEAT_MS;
    if (pad.nextRepeatMs <= nowMs) pad.nextRepeatMs = nowMs + PAD_REPEAT_MS;
    return keysOf(pad, *pad.repeating);
}

std::optional<std::uint64_t> padNextRepeatMs(const PadKeys& pad) {
    if (!pad.repeating) return std::nullopt;
    return pad.nextRepeatMs;
}

void padReleaseAll(PadKeys& pad) {
    bool inTextField = pad.inTextField;
    std::string text = pad.fieldText;
    pad = PadKeys{};
    pad.inTextField = inTextField;
    pad.fieldText = text;
}

void padTextFieldWaiting(PadKeys& pad, const std::string& text, bool keysPending) {
    if (!pad.inTextField || !keysPending) pad.fieldText = text;
    pad.inTextField = true;
}

void padTextFieldDone(PadKeys& pad) {
    pad.inTextField = false;
    pad.fieldText.clear();
}
