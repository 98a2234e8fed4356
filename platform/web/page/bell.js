// The bell's tone through Web Audio: one audio context for the page, made at the first bell and kept for every later run.

let audio;  // undefined until the first bell; null where the browser gives the page no Web Audio

function audioContext() {
  if (audio !== undefined) return audio;
  try {
    audio = typeof AudioContext === "undefined" ? null : new AudioContext();
  } catch {
    audio = null;
  }
  return audio;
}

function play(context, hertz, seconds, fade, gain) {
  const start = context.currentTime;
  const tone = context.createOscillator();
  const level = context.createGain();
  tone.type = "square";
  tone.frequency.value = hertz;
  level.gain.setValueAtTime(0, start);
  level.gain.linearRampToValueAtTime(gain, start + fade);
  level.gain.setValueAtTime(gain, start + seconds - fade);
  level.gain.linearRampToValueAtTime(0, start + seconds);
  tone.connect(level).connect(context.destination);
  tone.start(start);
  tone.stop(start + seconds);
}

// One square tone, once the audio runs (a browser may start it suspended); `played` is told when it sounds.
export function ring(hertz, seconds, fade, gain, played) {
  const context = audioContext();
  if (!context) return;
  const sound = () => {
    played();
    play(context, hertz, seconds, fade, gain);
  };
  if (context.state === "running") {
    sound();
  } else if (context.state === "suspended") {
    context.resume().then(sound, () => {});
  }
}
