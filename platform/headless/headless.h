// The headless platform: scripted keys, a virtual clock, a trace; the screen is the shared screenState().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"

struct HeadlessSetup {
    ScriptReader script;                        // read a step at a time as the run waits for keys
    std::string shotsDir;                       // SHOTs go here only; none can be written without it
    std::string clock = "2001-03-07 12:00:00";  // "YYYY-MM-DD hh:mm:ss"
    std::uint64_t freeKb = 640;
    std::FILE* traceFile = nullptr;             // when set, each trace line is written here as it happens
    bool keepTrace = true;                      // keeps the trace and what was said, for headlessTrace and headlessSaid
    bool shotsAtPauses = false;                 // a pause takes the SHOTs at the script's head too, as a key wait does
    // When set, called each time the program waits for a key, before it gets
    // one: the state is whole then, and a check of it (tests, fuzzing) can run.
    void (*beforeEachWait)() = nullptr;
    // When set, saves each SHOT's picture at its path and gives "" or, in words, why it could not
    // (a tool saves so through the file module); otherwise the picture is written here, a regular
    // file or none yet under its name, never through a link.
    std::string (*saveShot)(const std::string& path, const RgbImage& picture) = nullptr;
    // When set, called at each pause, after its SHOTs: the screen is then what
    // a window shows while the program pauses.
    void (*atEachPause)() = nullptr;
};

// Starts a fresh run: text screen, nothing pending, the clock at its start.
// False when the clock text is not of the form above.
bool headlessStart(HeadlessSetup setup);

// Ends the run with the program's exit status: takes the SHOTs still at the
// head of the script, logs a text screen still shown, and traces the exit.
void headlessFinish(int status);

// Keys that become pending at once, as if typed ahead before the next wait.
void headlessTypeAhead(const std::vector<std::string>& keys);

// Changes the free-memory figure from now on.
void headlessSetFreeKb(std::uint64_t freeKb);

// One line per event: "key NAME", "bell", "pause MS", "screen text",
// "screen graphics", "exit STATUS".
const std::vector<std::string>& headlessTrace();

// What a screen reader would have been told, line by line: what changed at
// each key wait and pause (platform/speech/announcer.h), and the answer to each where
// key (platform/speech/around_player.h), which the program never gets.
const std::vector<std::string>& headlessSaid();

// The text log: a block for each time the text screen was left.
const std::string& headlessTextLog();

int headlessBellCount();

// What the text entry field has told the platform: whether it waits now, how
// many entries it has begun, and the text it held at its latest wait.
struct HeadlessTextField {
    bool waiting = false;
    int entries = 0;
    std::string text;
};
const HeadlessTextField& headlessTextField();

// Script steps not yet delivered.
size_t headlessStepsLeft();

// The paths the file module reported as saved since the run started, in order.
const std::vector<std::string>& headlessSavedFiles();

// A line for each SHOT that could not be written, naming its picture and why.
// The first such SHOT ends the run as a used-up script does.
const std::vector<std::string>& headlessFailedShots();
