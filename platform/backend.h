// What a backend may change in the shared half of the platform seam: its hooks, each with a default.
#pragma once

#include "platform/clock_text.h"

struct BackendHooks {
    // Called when the program switches to the graphics surface (toGraphics) or
    // to the text screen, before the screen state changes. By default nothing:
    // a window or a page shows the new screen when the program next waits.
    void (*screenSwitching)(bool toGraphics);
    // The clock the date, the time of day and the seconds since midnight are
    // read from; by default the machine's local clock.
    ClockReading (*clock)();
};

// The hooks in use; a backend sets the ones it needs when it starts.
BackendHooks& backendHooks();

// Every hook back to its default.
void resetBackendHooks();
