// The headless platform's state and its half of the platform seam: scripted keys, virtual clock, trace.
#include "platform/headless/headless.h"

#include <cstdio>
#include <ctime>
#include <deque>

#include "platform/clock_text.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/screen_image.h"
#include "platform/screen_state.h"

namespace {

struct HeadlessState {
    HeadlessSetup setup;
    size_t nextStep = 0;
    std::deque<std::string> pending;
    double clockSeconds = 0;  // seconds since the epoch, as UTC
    std::vector<std::string> trace;
    std::string textLog;
    std::vector<std::string> failedShots;
    int bells = 0;
};

HeadlessState state;

bool parseClock(const std::string& text, double& seconds) {
    std::tm tm{};
    char rest = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                        &tm.tm_min, &tm.tm_sec, &rest);
    if (n != 6 || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 59) {
        return false;
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    seconds = static_cast<double>(timegm(&tm));
    return true;
}

std::tm clockTime() {
    std::time_t t = static_cast<std::time_t>(state.clockSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

void takeShot(const std::string& name) {
    std::string path = state.setup.shotsDir + "/" + name + ".png";
    if (!writePngFile(path, imageOfShownScreen())) state.failedShots.push_back(name);
}

// Takes the SHOTs at the head of the script; stops at the next keys.
void takeShotsAtHead() {
    const std::vector<ScriptStep>& steps = state.setup.script;
    while (state.nextStep < steps.size() && !steps[state.nextStep].shotName.empty()) {
        takeShot(steps[state.nextStep++].shotName);
    }
}

// Makes the next group of keys pending; false when the script is used up.
bool deliverNextKeys() {
    const std::vector<ScriptStep>& steps = state.setup.script;
    for (;;) {
        takeShotsAtHead();
        if (state.nextStep >= steps.size()) return false;
        const ScriptStep& step = steps[state.nextStep++];
        if (step.keys.empty()) continue;
        state.pending.insert(state.pending.end(), step.keys.begin(), step.keys.end());
        return true;
    }
}

std::string takePending() {
    std::string key = state.pending.front();
    state.pending.pop_front();
    state.trace.push_back("key " + keyNameForCode(key));
    return key;
}

void leaveTextScreen() {
    if (!screenState().inGraphics) state.textLog += textLogBlock(screenState().text);
}

}  // namespace

bool headlessStart(const HeadlessSetup& setup) {
    state = HeadlessState{};
    state.setup = setup;
    resetScreenState();
    return parseClock(setup.clock, state.clockSeconds);
}

void headlessFinish(int status) {
    takeShotsAtHead();
    leaveTextScreen();
    state.trace.push_back("exit " + std::to_string(status));
}

void headlessTypeAhead(const std::vector<std::string>& keys) {
    state.pending.insert(state.pending.end(), keys.begin(), keys.end());
}

void headlessSetFreeKb(std::uint64_t freeKb) { state.setup.freeKb = freeKb; }
const std::vector<std::string>& headlessTrace() { return state.trace; }
const std::string& headlessTextLog() { return state.textLog; }
int headlessBellCount() { return state.bells; }
size_t headlessStepsLeft() { return state.setup.script.size() - state.nextStep; }
const std::vector<std::string>& headlessFailedShots() { return state.failedShots; }

// ---- The platform seam -----------------------------------------------------

void backendScreenSwitching(bool toGraphics) {
    if (toGraphics) leaveTextScreen();
    state.trace.push_back(toGraphics ? "screen graphics" : "screen text");
}

std::string platformPollKey() {
    return state.pending.empty() ? std::string() : takePending();
}

std::string platformWaitKey() {
    if (state.pending.empty() && !deliverNextKeys()) throw PlatformQuit{};
    return takePending();
}

void platformBell() {
    ++state.bells;
    state.trace.push_back("bell");
}

void platformPause(int milliseconds) {
    state.clockSeconds += milliseconds / 1000.0;
    state.trace.push_back("pause " + std::to_string(milliseconds));
}

std::string platformDateText() {
    return dateTextOf(clockTime());
}

std::string platformTimeText() {
    return timeTextOf(clockTime());
}

double platformSecondsOfDay() {
    std::tm tm = clockTime();
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
}

std::uint64_t platformFreeMemoryBytes() { return state.setup.freeKb * 1024; }
