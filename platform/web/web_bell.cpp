// The bell: a short quiet 880 Hz square tone through Web Audio, silent until the first key press.
#include "platform/web/web_bell.h"

#include <emscripten.h>

#include "platform/bell_tone.h"
#include "platform/platform.h"

namespace {

constexpr double BELL_SECONDS = BELL_MILLISECONDS / 1000.0;
constexpr double BELL_FADE_SECONDS = BELL_FADE_MILLISECONDS / 1000.0;
constexpr double BELL_GAIN = BELL_AMPLITUDE / 32767.0;

// Browsers let a page make sound only after the user has done something on it.
EM_JS(void, startAudio, (), {
    if (Module.kestranoAudio || typeof AudioContext === "undefined") return;
    try { Module.kestranoAudio = new AudioContext(); } catch (e) { Module.kestranoAudio = null; }
});

// Counts the tones started in window.kestrano.bells.
EM_JS(void, playTone, (double hertz, double seconds, double fade, double gain), {
    const audio = Module.kestranoAudio;
    if (!audio || audio.state !== "running") return;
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
});

}  // namespace

void webBellAllow() { startAudio(); }

void platformBell() { playTone(BELL_HERTZ, BELL_SECONDS, BELL_FADE_SECONDS, BELL_GAIN); }
