// A gamepad's buttons and left stick as the PC keys the program reads, held ones repeating: for every backend.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The buttons by their place on the pad: SOUTH is A on one maker's pads and
// cross on another's, EAST is B or circle, NORTH Y or triangle.
enum class PadButton { UP, DOWN, LEFT, RIGHT, SOUTH, EAST, WEST, NORTH, START, BACK, LEFT_SHOULDER, RIGHT_SHOULDER };
constexpr std::size_t PAD_BUTTON_COUNT = 12;

// A held key repeats as a PC keyboard's does: the first repeat after this long,
// then one each PAD_REPEAT_MS (about 30 a second).
constexpr std::uint64_t PAD_FIRST_REPEAT_MS = 250;
constexpr std::uint64_t PAD_REPEAT_MS = 33;

// The left stick (axes -32768 to 32767, up negative) points once its further
// axis is past PAD_STICK_PRESS, and lets go once that falls under PAD_STICK_RELEASE.
constexpr int PAD_STICK_PRESS = 16000;
constexpr int PAD_STICK_RELEASE = 10000;

// What the pads have done so far: the buttons held, where the stick points, the
// key that repeats, and the text of the text field the program waits in, if any.
struct PadKeys {
    std::array<bool, PAD_BUTTON_COUNT> held{};
    int stickX = 0, stickY = 0;
    std::optional<PadButton> stick;
    std::optional<PadButton> repeating;
    std::uint64_t nextRepeatMs = 0;
    bool inTextField = false;
    std::string fieldText;  // as the field last said it, with the pad's own keys since
};

// A button pressed at `nowMs`: the key codes it gives at once (none, one, or
// BACKSPACE and a character in a text field).
std::vector<std::string> padPress(PadKeys& pad, PadButton button, std::uint64_t nowMs);

void padRelease(PadKeys& pad, PadButton button);

// A left stick axis moved to `value`; pointing at a new direction presses it.
std::vector<std::string> padStickAxis(PadKeys& pad, bool vertical, int value, std::uint64_t nowMs);

// The repeats of the held key due by `nowMs`.
std::vector<std::string> padRepeat(PadKeys& pad, std::uint64_t nowMs);

// When the next repeat is due; nothing while no key repeats.
std::optional<std::uint64_t> padNextRepeatMs(const PadKeys& pad);

// Everything let go, as when a pad is pulled out.
void padReleaseAll(PadKeys& pad);

// The program waits in a text field holding `text`. While keys the field has
// not taken yet are pending, its text is about to change, and the pad keeps its
// own account of it instead.
void padTextFieldWaiting(PadKeys& pad, const std::string& text, bool keysPending);

void padTextFieldDone(PadKeys& pad);

// The characters the pad's name entry steps through: blank, A to Z, 0 to 9,
// then the field's other printable characters (codes 33 to 126) in code order.
const std::string& padCharacterCycle();
