// The bell's audio device, opened on the first bell and closed again once it has been quiet a while.
#pragma once

#include <cstdint>

// When the device should be closed, in SDL ticks; 0 when no device is open.
std::uint64_t bellIdleDeadline();

// Closes the device if it has been quiet long enough.
void bellCloseIfIdle();

// Closes the device and the audio subsystem at once.
void bellShutDown();

// Lets a tone still queued finish, at most one tone's length and the device's
// own buffer, then closes the device: for the end of the program.
void bellFinish();
