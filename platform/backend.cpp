// The backend hooks with their defaults, and the clock half of the platform seam read through them.
#include "platform/backend.h"

#include "platform/clock_text.h"
#include "platform/platform.h"

namespace {

void nothingAtSwitch(bool) {}

const BackendHooks DEFAULT_HOOKS = {nothingAtSwitch, localClockNow};

BackendHooks hooks = DEFAULT_HOOKS;

}  // namespace

BackendHooks& backendHooks() { return hooks; }

void resetBackendHooks() { hooks = DEFAULT_HOOKS; }

// ---- The platform seam: the clock -------------------------------------------

std::string platformDateText() { return dateTextOf(hooks.clock().time); }

std::string platformTimeText() { return timeTextOf(hooks.clock().time); }

double platformSecondsOfDay() {
    ClockReading now = hooks.clock();
    return now.time.tm_hour * 3600.0 + now.time.tm_min * 60.0 + now.time.tm_sec + now.fraction;
}
