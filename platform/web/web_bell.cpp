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

EM_JS(void, startAudio, (), {
    if (Module.kestranoAudio !== undefined) return;
    try {
        Module.kestranoAudio = typeof AudioContext === "undefined" ? null : new AudioContext();
    } catch (e) {
        Module.kestranoAudio = null;
    }
});

// Plays one tone, once the audio runs (a browser may start it suspended); counts
// the tones played in window.kestrano.bells.
EM_JS(void, playTone, (double hertz, double seconds, double fade, double gain), {
    const audio = Module.kestranoAudio;
    if (!audio) return;
    const play = () => {
        const page = window.kestrano || (window.kestrano = {});
        page.bells = (page.bells || 0) + 1;
        const start = audio.currentTime;
        const tone = audio.createOscillator();
        const level = audio.createGain();
        tone.type = "square";
        tone.frequency.value = hertz;
        level.gain.setValueAtTime(0, start);
        level.gain.linearRampToValueAtTime(gain, start + fade);
        level.gain.setValueAtTime(gain, start + seconds - fade);
        level.gain.linearRampToValueAtTime(0, start + seconds);
        tone.connect(level).connect(audio.destination);
        tone.start(start);
        tone.stop(start + seconds);
    };
    if (audio.state === "running") {
        play();
    } else if (audio.state === "suspended") {
        audio.resume().then(play, () => {});
    }
});

}  // namespace

void webBellAllow() { keyPressed = true; }

void platformBell() {
    if (!keyPressed) return;
    startAudio();
    playTone(BELL_HERTZ, BELL_SECONDS, BELL_FADE_SECONDS, BELL_GAIN);
}
