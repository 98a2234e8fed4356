// The page's gamepads: the buttons and left stick the page's poller reports, as the pad's keys.
#pragma once

#include <string>

// Lets the page's poller (window.kestranoPadSink) report pads to this run; stops it again.
void webPadStart();
void webPadStop();

// The text field waits holding `text`; and it is done.
void webPadTextFieldWaiting(const std::string& text, bool keysPending);
void webPadTextFieldDone();
