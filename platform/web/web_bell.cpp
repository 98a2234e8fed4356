// The bell: a short quiet 880 Hz square tone through Web Audio, silent until the first key press.
#include "platform/web/web_bell.h"

#include <emscripten.h>

#include "platform/sound/bell_tone.h"
#include "platform/platform.h"

namespace {

constexpr double BELL_SECONDS = BELL_MILLISECONDS / 1000.0;
constexpr double BELL_FADE_SECONDS = BELL_FADE_MILLISECONDS / 1000.0;
constexpr double BELL_GAIN = BELL_AMPLITUDE / 32767.0;

// Browsers let a page make sound only after the user has done something on it;
// the audio itself starts at the first bell after that, since starting it costs
// a noticeable moment that a key press should not wait for.
bool keyPressed = false;

// Plays one tone (platform/web/page/bell.js), once the page's audio runs: a browser
// may start it suspended.
EM_JS(void, playTone, (double hertz, double seconds, double fade, double gain),
      { Module.kestrano.bell(hertz, seconds, fade, gain); });

}  // namespace

void webBellAllow() { keyPressed = true; }

void platformBell() {
    if (!keyPressed) return;
    playTone(BELL_HERTZ, BELL_SECONDS, BELL_FADE_SECONDS, BELL_GAIN);
}
