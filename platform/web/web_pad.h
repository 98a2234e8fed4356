// The page's gamepads: the buttons and left stick the page's poller reports, as the pad's keys.
#pragma once

#include <array>
#include <string>

#include "platform/keys/pad_keys.h"

// The buttons of the Gamepad API's standard mapping the program uses, by their index there; the page's
// poller watches exactly these.
struct StandardButtonRow {
    int index;
    PadButton button;
};

inline constexpr std::array<StandardButtonRow, PAD_BUTTON_COUNT> STANDARD_BUTTONS = {{
    {0, PadButton::SOUTH},
    {1, PadButton::EAST},
    {2, PadButton::WEST},
    {3, PadButton::NORTH},
    {4, PadButton::LEFT_SHOULDER},
    {5, PadButton::RIGHT_SHOULDER},
    {8, PadButton::BACK},
    {9, PadButton::START},
    {12, PadButton::UP},
    {13, PadButton::DOWN},
    {14, PadButton::LEFT},
    {15, PadButton::RIGHT},
}};

// Lets the page's poller (platform/web/page/web_pad.js) report pads to this run; stops it again.
void webPadStart();
void webPadStop();

// The text field waits holding `text`; and it is done.
void webPadTextFieldWaiting(const std::string& text, bool keysPending);
void webPadTextFieldDone();
