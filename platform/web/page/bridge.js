// The one place where the page and the program meet: every name they share, what it carries and which side writes it.
//
// The program calls the page through Module.kestrano, the object newRun() makes for each run; on the program's
// side each is one EM_JS line of platform/web/:
//
//   state(name)              web_page.cpp        what the run does: "running", "pause" (a pause), "key" (waits for a key), "ended"
//   keys(pending, taken)     web_page.cpp        the keys queued and not yet taken, and the keys taken so far
//   freeKb(kilobytes)        web_page.cpp        the free-memory figure the program was last given
//   stopped()                web_page.cpp        asks whether the page has stopped the run (another tab took the folder)
//   line(text)               web_page.cpp        the page line's text at the program's end
//   keyPress()               web_events.cpp      a promise a key wait sleeps on until wakeKeyWait()
//   wakeKeyWait()            web_events.cpp      a key has come: the sleeping key wait goes on
//   drawRect(heap, at, ...)  web_canvas.cpp      a changed rectangle of the frame (RGBA bytes at `at` in the heap),
//                                                drawn on the canvas and shown at the layout's scale (picture.js)
//   bell(hertz, s, fade, g)  web_bell.cpp        one tone of the bell (bell.js)
//   fileSaved(path)          web_files.cpp       a file of the folder the program has finished writing, as a whole path
//   textField(on)            web_text_field.cpp  the program starts (true) or stops waiting in a text field (web_touch.js)
//   pads(on)                 web_pad.cpp         the page's gamepad poller reports to this run, or to none (web_pad.js)
//   screen(name, lines, i)   web_words.cpp       at each wait, the screen's name and its text: lines apart by line feeds,
//                                                a line's texts by tabs, line i the chosen one of a list or -1 (reader.js)
//   said(lines)              web_words.cpp       what changed since the last wait, or the where key's answer: lines apart
//                                                by line feeds, for the live region (reader.js)
//
// The page calls the program through what the program exports:
//
//   _webPadButton(index, down), _webPadStick(x, y), _webPadTick()   web_pad.cpp   a button, the stick, a frame's repeats
//   _webLevelFileName(name)            programs/kestrano_web_main.cpp the file an uploaded level is kept as: the editor's rule
//   _malloc(bytes), _free(at), HEAPU8  Emscripten                     room for the name handed over, and the heap
//   FS                                 Emscripten                     the folder, written before each run starts, read at each save
//
// Names on window, written here alone, for the browser tests and anyone watching the page:
//
//   window.kestrano   the current run's watched figures (WATCHED below)
//   window.Module     the current run's instance (its FS)
//
// and the one the program's script defines: PROGRAM_FACTORY of facts.js (createKestrano), read by page.js.
// Facts both sides know (the screen's size, the folder, the file names, the pad's buttons, the key repeat,
// the page's own key) are the program's, made into facts.js at build time.

import { ring } from "./bell.js";
import { presentRect } from "./picture.js";
import { focusGame, say, showScreen } from "./reader.js";
import { setPadSink } from "./web_pad.js";
import { textField } from "./web_touch.js";

// window.kestrano: what the program reports (its state; the times in ms since the page was opened of the
// first run, pause and key wait and of the latest key wait; the keys; the free memory; the bells played;
// whether a text field waits; how many times the live region was told something) and what the page counts
// of the saves (saves, commits, saving, failedSaves, lastCommitAt, lastCommitMs).
const WATCHED = { saves: 0, commits: 0, saving: 0, failedSaves: 0, said: 0 };
const FIRST_TIMES = { running: "firstRunMs", pause: "firstPauseMs", key: "firstKeyWaitMs" };

// A new run: `page.onState(run, state)` hears each state, `page.onFileSaved(run, path)` each save. The page
// hands `run.calls` to the program as Module.kestrano and attaches the instance once it exists.
export function newRun(page) {
  const run = { watched: { ...WATCHED }, instance: null, stopped: false, wake: null, context: null };
  window.kestrano = run.watched;
  run.calls = programCalls(run, page);
  return run;
}

function programCalls(run, page) {
  const watched = run.watched;
  return {
    state(name) {
      watched.state = name;
      if (FIRST_TIMES[name] && watched[FIRST_TIMES[name]] === undefined) watched[FIRST_TIMES[name]] = performance.now();
      if (name === "key") watched.lastKeyWaitMs = performance.now();
      page.onState(run, name);
    },
    keys(pending, taken) {
      watched.pendingKeys = pending;
      watched.keysTaken = taken;
    },
    freeKb(kilobytes) {
      watched.freeKb = kilobytes;
    },
    stopped: () => run.stopped,
    line(text) {
      document.getElementById("status").textContent = text;
    },
    keyPress: () => new Promise((resolve) => (run.wake = resolve)),
    wakeKeyWait() {
      const wake = run.wake;
      run.wake = null;
      if (wake) wake();
    },
    drawRect(heap, at, width, height, x, y, w, h) {
      run.context ||= document.getElementById("screen").getContext("2d", { alpha: false });
      const pixels = new Uint8ClampedArray(heap.buffer, at, width * height * 4);
      run.context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
      presentRect(x, y, w, h);
    },
    bell(hertz, seconds, fade, gain) {
      ring(hertz, seconds, fade, gain, () => (watched.bells = (watched.bells || 0) + 1));
    },
    fileSaved: (path) => page.onFileSaved(run, path),
    textField(on) {
      watched.textField = Boolean(on);
      textField(Boolean(on));
      if (!on) focusGame();
    },
    pads(on) {
      setPadSink(on ? padSink(run.instance) : null);
    },
    screen(name, lines, chosenLine) {
      showScreen(name, lines, chosenLine);
      focusGame();
    },
    said(lines) {
      say(lines);
      watched.said += 1;
    },
  };
}

function padSink(instance) {
  return {
    button: (index, down) => instance._webPadButton(index, down ? 1 : 0),
    stick: (x, y) => instance._webPadStick(x, y),
    tick: () => instance._webPadTick(),
  };
}

// The run's instance, once the program's runtime has made it (before the program starts).
export function attach(run, instance) {
  run.instance = instance;
  window.Module = instance;
}

// From now on the run takes no key and never wakes again (platform/web/web_events.cpp).
export function stop(run) {
  run.stopped = true;
}

// The file the run's editor would save a level under for `name` typed into its name field; "" when it would
// not. (Not by ccall, which waits for the program's end while the program sleeps in a key wait.)
export function levelFileName(run, name) {
  const instance = run.instance;
  const bytes = new TextEncoder().encode(`${name}\0`);
  const at = instance._malloc(bytes.length);
  instance.HEAPU8.set(bytes, at);
  const kept = instance._webLevelFileName(at);
  instance._free(at);
  const heap = instance.HEAPU8;  // anew: the heap may have grown
  return new TextDecoder().decode(heap.subarray(kept, heap.indexOf(0, kept)));
}
