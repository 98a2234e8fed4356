// The headless platform's state and its half of the platform seam: scripted keys, virtual clock, trace.
#include "platform/headless/headless.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/speech/announcer.h"
#include "platform/speech/around_player.h"
#include "platform/backend.h"
#include "platform/files/file_system.h"
#include "platform/keys/key_names.h"
#include "platform/platform.h"
#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"

namespace {

constexpr double SECONDS_PER_DAY = 86400;

struct HeadlessState {
    HeadlessSetup setup;
    std::string pending;         // packed key codes (packKey)
    std::size_t pendingAt = 0;   // the next pending key
    bool stopped = false;        // a picture could not be written: no more keys
    double clockSeconds = 0;  // seconds since the epoch, as UTC
    std::vector<std::string> trace;
    std::string textLog;
    std::vector<std::string> failedShots;
    std::vector<std::string> savedFiles;
    std::vector<std::string> said;  // what a screen reader would have been told
    int bells = 0;
    HeadlessTextField textField;
};

HeadlessState state;

void traceLine(const std::string& line) {
    if (state.setup.keepTrace) state.trace.push_back(line);
    if (state.setup.traceFile) {
        std::fputs(line.c_str(), state.setup.traceFile);
        std::fputc('\n', state.setup.traceFile);
    }
}

bool parseClock(const std::string& text, double& seconds) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char rest = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &rest);
    if (n != 6 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    // A day past the month's end counts on into the next month, as the C library's conversion does.
    std::chrono::sys_days date = std::chrono::year(year) / month / day;
    seconds = static_cast<double>(date.time_since_epoch().count()) * SECONDS_PER_DAY + hour * 3600 + minute * 60 +
              second;
    return true;
}

// The virtual clock, read in whole seconds as UTC.
ClockReading virtualClock() {
    std::time_t t = static_cast<std::time_t>(state.clockSeconds);
    ClockReading reading;
    gmtime_r(&t, &reading.time);
    return reading;
}

// Why a picture's file in the shots folder cannot be written: "" for a regular file or none yet;
// anything else (a folder, a FIFO, a device, a link to elsewhere) is never written or waited for.
std::string shotPathRefusal(const std::string& path) {
    EntryStatus status;
    if (int err = platformEntryStatus(path, false, status)) return err == ENOENT ? "" : std::strerror(err);
    if (status.kind == EntryKind::LINK) return "a symbolic link stands there, which a picture is never written through";
    return status.kind == EntryKind::REGULAR ? "" : "something other than a regular file stands there";
}

// Writes a SHOT's picture; "" when written, else why not.
std::string writeShot(const std::string& name) {
    if (state.setup.shotsDir.empty() || !validShotName(name)) return "no picture can be written for SHOT " + name;
    std::string path = state.setup.shotsDir + "/" + name + ".png";
    if (state.setup.saveShot) return state.setup.saveShot(path, imageOfShownScreen());
    std::string refusal = shotPathRefusal(path);
    if (refusal.empty() && writePngFile(path, imageOfShownScreen())) return "";
    if (refusal.empty()) refusal = pngProblem().empty() ? std::strerror(errno) : "libpng: " + pngProblem();
    return "cannot write the picture " + path + ": " + refusal;
}

void takeShot(const std::string& name) {
    std::string why = writeShot(name);
    if (why.empty()) return;
    state.failedShots.push_back(why);
    state.stopped = true;
}

// Takes the SHOTs at the head of the script; stops before the next keys.
void takeShotsAtHead() {
    ScriptReader& script = state.setup.script;
    ScriptStep step;
    for (;;) {
        ScriptPlace before = script.place;
        if (state.stopped || !readScriptStep(script, step)) return;
        if (step.shotName.empty()) {
            script.place = before;
            return;
        }
        takeShot(step.shotName);
    }
}

// Makes the next group of keys pending; false when the script is used up or
// a picture could not be written.
bool deliverNextKeys() {
    ScriptStep step;
    while (!state.stopped && readScriptStep(state.setup.script, step)) {
        if (!step.shotName.empty()) {
            takeShot(step.shotName);
        } else if (!step.keys.empty()) {
            state.pending = std::move(step.keys);
            state.pendingAt = 0;
            return true;
        }
    }
    return false;
}

bool keysPending() { return state.pendingAt < state.pending.size(); }

std::string takePending() {
    std::string key = packedKeyAt(state.pending, state.pendingAt);
    state.pendingAt += packedKeyLength(state.pending, state.pendingAt);
    if (state.pendingAt >= state.pending.size()) {
        state.pending.clear();
        state.pendingAt = 0;
    }
    if (state.setup.keepTrace || state.setup.traceFile) traceLine("key " + keyNameForCode(key));
    return key;
}

void say(const std::vector<std::string>& lines) {
    if (state.setup.keepTrace) state.said.insert(state.said.end(), lines.begin(), lines.end());
}

// The next pending key the program gets: the where key is answered here instead, as the page does.
bool takeProgramKey(std::string& key) {
    while (keysPending()) {
        key = takePending();
        if (!isWhereKey(key)) {
            announcerKeyTaken(key);
            return true;
        }
        say({describeAround()});
    }
    return false;
}

void leaveTextScreen() {
    if (!screenState().inGraphics) state.textLog += textLogBlock(screenState().text);
}

void traceScreenSwitch(bool toGraphics) {
    if (toGraphics) leaveTextScreen();
    traceLine(toGraphics ? "screen graphics" : "screen text");
}

}  // namespace

bool headlessStart(HeadlessSetup setup) {
    state = HeadlessState{};
    state.setup = std::move(setup);
    backendHooks() = {traceScreenSwitch, virtualClock};
    resetScreenState(true);  // the trace tells what is said
    resetAnnouncer();
    return parseClock(state.setup.clock, state.clockSeconds);
}

void headlessFinish(int status) {
    takeShotsAtHead();
    leaveTextScreen();
    traceLine("exit " + std::to_string(status));
}

void headlessTypeAhead(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) packKey(state.pending, key);
}

void headlessSetFreeKb(std::uint64_t freeKb) { state.setup.freeKb = freeKb; }
const std::vector<std::string>& headlessTrace() { return state.trace; }
const std::vector<std::string>& headlessSaid() {
    return state.said;
}
const std::string& headlessTextLog() { return state.textLog; }
int headlessBellCount() { return state.bells; }
const HeadlessTextField& headlessTextField() { return state.textField; }
size_t headlessStepsLeft() {
    ScriptReader& script = state.setup.script;
    ScriptPlace before = script.place;
    ScriptStep step;
    size_t left = 0;
    while (readScriptStep(script, step)) ++left;
    script.place = before;
    return left;
}
const std::vector<std::string>& headlessFailedShots() { return state.failedShots; }

const std::vector<std::string>& headlessSavedFiles() {
    return state.savedFiles;
}

// ---- The platform seam -----------------------------------------------------

std::string platformPollKey() {
    std::string key;
    return takeProgramKey(key) ? key : std::string();
}

std::string platformWaitKey() {
    if (state.setup.beforeEachWait) state.setup.beforeEachWait();
    say(announceChanges());
    std::string key;
    while (!takeProgramKey(key)) {
        if (!deliverNextKeys()) throw PlatformQuit{};
    }
    return key;
}

void platformTextFieldWaiting(const std::string& text) {
    if (!state.textField.waiting) ++state.textField.entries;
    state.textField.waiting = true;
    state.textField.text = text;
    announcerFieldWaiting(text);
}

void platformTextFieldDone() {
    state.textField.waiting = false;
    announcerFieldDone();
}

void platformBell() {
    ++state.bells;
    traceLine("bell");
}

void platformPause(int milliseconds) {
    if (state.setup.shotsAtPauses) takeShotsAtHead();
    say(announceChanges());
    if (state.setup.atEachPause) state.setup.atEachPause();
    state.clockSeconds += milliseconds / 1000.0;
    traceLine("pause " + std::to_string(milliseconds));
}

std::uint64_t platformFreeMemoryBytes() { return state.setup.freeKb * 1024; }

void platformFileSaved(const std::string& path) {
    state.savedFiles.push_back(path);
}
