// What a backend may change in the seam's shared half: the clock read for dates and times, the call at a screen switch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/screen/screen_state.h"

namespace {

ClockReading lateEvening() {
    ClockReading reading;
    reading.time.tm_year = 99;
    reading.time.tm_mon = 11;
    reading.time.tm_mday = 31;
    reading.time.tm_hour = 23;
    reading.time.tm_min = 59;
    reading.time.tm_sec = 58;
    reading.fraction = 0.25;
    return reading;
}

std::vector<bool> switches;
void noteSwitch(bool toGraphics) {
    switches.push_back(toGraphics);
}

TEST(BackendHooks, TheClockAndTheScreenSwitchComeFromTheBackendOrTheDefaults) {
    backendHooks() = {noteSwitch, lateEvening};
    switches.clear();
    EXPECT_EQ(platformDateText(), "12-31-1999");
    EXPECT_EQ(platformTimeText(), "23:59:58");
    EXPECT_DOUBLE_EQ(platformSecondsOfDay(), 86398.25);
    platformEnterGraphics();
    platformEnterText();
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));

    resetBackendHooks();
    platformEnterGraphics();
    EXPECT_EQ(switches.size(), 2u);
    EXPECT_EQ(platformDateText().size(), 10u);  // the machine's own date
    double seconds = platformSecondsOfDay();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86401.0);
    resetScreenState(true);
}

}  // namespace
