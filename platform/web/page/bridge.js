// The one place where the page and the program meet: every name they share, what it carries and which side writes it.
//
// The program calls the page through Module.kestrano, the object newRun() makes for each run; on the program's
// side each is one EM_JS line of platform/web/:
//
//   state(name)              web_page.cpp        what the run does: "running", "pause" (a pause), "key" (waits for a key), "ended"
//   keys(pending, taken)     web_page.cpp        the keys queued and not yet taken, and the keys taken so far
//   freeKb(kilobytes)        web_page.cpp        the free-memory figure the program was last given
//   stopped()                web_page.cpp        asks whether the page has stopped the run (another tab took the folder,
//                                                another run took its place): it ends at its next key
//   line(text)               web_page.cpp        the page line's text at the program's end (a stopped run's: none)
//   keyPress()               web_events.cpp      a promise a key wait sleeps on until wakeKeyWait()
//   wakeKeyWait()            web_events.cpp      a key has come: the sleeping key wait goes on
//   drawRect(heap, at, ...)  web_canvas.cpp      a changed rectangle of the frame (RGBA bytes at `at` in the heap),
//                                                drawn on the canvas and shown at the layout's scale (picture.js)
//   bell(hertz, s, fade, g)  web_bell.cpp        one tone of the bell (bell.js)
//   fileSaved(path)          web_files.cpp       a file of the folder the program has finished writing, as a whole path
//   textField(on, name)      web_text_field.cpp  the program starts (true) or stops waiting in a text field, named for
//                                                what it asks (web_touch.js)
//   pads(on)                 web_pad.cpp         the page's gamepad poller reports to this run, or to none (web_pad.js)
//   screen(name, lines, i, help)  web_words.cpp  at each wait, the screen's name and its text: lines apart by line feeds,
//                                                a line's texts by tabs, line i the chosen one of a list or -1, and a
//                                                list's key help, lines apart by line feeds (reader.js, and the
//                                                captions, captions.js)
//   said(lines)              web_words.cpp       what changed since the last wait, or the where key's answer: lines apart
//                                                by line feeds, for the live region (reader.js)
//
// The page calls the program through what the program exports, each a line of platform/web/exports.txt with the
// file that defines it and what it is for (the one list, which the link is given too; facts.js holds its names
// as PROGRAM_EXPORTS, and attach() refuses an instance that lacks one), reads Emscripten's heap (HEAPU8),
//
// and gives each run, as Emscripten's Module options:
//
//   arguments     the program's command line (programs/kestrano_web_main.cpp): none for the player's folder,
//                 SCRATCH_OPTION of facts.js for a folder the pack's levels are not put into: a scratch one
//                 holding a linked level or set alone, or a kept set's folder
//   noInitialRun  for an instance that never runs the program, whose exports alone the page uses
//
// Names on window, written here alone, for the browser tests and anyone watching the page:
//
//   window.kestrano   the current run's watched figures (WATCHED below)
//   window.Module     the current run's instance (its FS)
//   window.kestranoPage  the page's workings the tests reach into, inside the one script: the layout's room for
//                     controls (setControlRoom), a rectangle of the frame presented (presentRect), whether the
//                     gamepads are polled (padsPolled)
//
// and the one the program's script defines: PROGRAM_FACTORY of facts.js (createKestrano), read by page.js.
// Facts both sides know (the screen's size, the folder, the file names, the pad's buttons, the key repeat,
// the page's own key) are the program's, made into facts.js at build time.

import { ring } from "./bell.js";
import { showCaptions } from "./captions.js";
import { LEVEL_BYTES, PROGRAM_EXPORTS } from "./facts.js";
import { setControlRoom } from "./layout.js";
import { presentRect } from "./picture.js";
import { focusGame, say, showScreen } from "./reader.js";
import { isPolling, setPadSink } from "./web_pad.js";
import { textField } from "./web_touch.js";

// window.kestrano: what the program reports (its state; the times in ms since the page was opened of the
// first run, pause and key wait and of the latest key wait; the keys; the free memory; the bells played;
// whether a text field waits; how many times the live region was told something) and what the page counts
// of the saves (saves, commits, saving, failedSaves, lastCommitAt, lastCommitMs).
const WATCHED = { saves: 0, commits: 0, saving: 0, failedSaves: 0, said: 0 };
const FIRST_TIMES = { running: "firstRunMs", pause: "firstPauseMs", key: "firstKeyWaitMs" };

window.kestranoPage = { setControlRoom, presentRect, padsPolled: isPolling };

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
      if (!run.stopped) document.getElementById("status").textContent = text;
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
    textField(on, name) {
      watched.textField = Boolean(on);
      textField(Boolean(on), name);
      if (!on) focusGame();
    },
    pads(on) {
      setPadSink(on ? padSink(run.instance) : null);
    },
    screen(name, lines, chosenLine, help) {
      showScreen(name, lines, chosenLine, help);
      showCaptions(lines, chosenLine, watched.textField);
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

// The run's instance, once the program's runtime has made it (before the program starts); it must have every
// export of the list.
export function attach(run, instance) {
  const missing = PROGRAM_EXPORTS.filter((name) => !(name in instance));
  if (missing.length) throw new Error(`the program lacks exports the page calls: ${missing.join(", ")}`);
  run.instance = instance;
  window.Module = instance;
}

// From now on the run takes no key: it ends at its next key, or at once when it waits for one
// (platform/web/web_events.cpp).
export function stop(run) {
  run.stopped = true;
  run.calls.wakeKeyWait();
}

// Hands `bytes` to the instance for the length of `call(at)`, and gives what the call gave. (Not by ccall, which
// waits for the program's end while the program sleeps in a key wait.)
function withBytes(instance, bytes, call) {
  const at = instance._malloc(bytes.length);
  instance.HEAPU8.set(bytes, at);
  try {
    return call(at);
  } finally {
    instance._free(at);
  }
}

const withText = (instance, text, call) => withBytes(instance, new TextEncoder().encode(`${text}\0`), call);

function textAt(instance, at) {
  const heap = instance.HEAPU8;  // anew: the heap may have grown
  return new TextDecoder().decode(heap.subarray(at, heap.indexOf(0, at)));
}

// The file the instance's editor would save a level under for `name` typed into its name field; "" when it would
// not.
export function levelFileName(instance, name) {
  return textAt(instance, withText(instance, name, (at) => instance._webLevelFileName(at)));
}

// What a level link holds, read by the program: { level (its LEVEL_BYTES), moves (of its way, 0 for none) }, or
// { message } saying in one line why it holds no level.
export function readLink(instance, text) {
  if (!withText(instance, text, (at) => instance._webReadLink(at))) return { message: textAt(instance, instance._webLinkMessage()) };
  const at = instance._webLinkLevel();
  return { level: instance.HEAPU8.slice(at, at + LEVEL_BYTES), moves: instance._webLinkMoveCount() };
}

// What a level set link, or a set file's bytes, holds, read by the program: { title (its title and author in words),
// folderName (the name of the folder it is kept in), levels (each its LEVEL_BYTES) }, or { message } saying in one
// line why it holds no set.
export function readSet(instance, { text, bytes }) {
  const read = text !== undefined ? withText(instance, text, (at) => instance._webReadSetLink(at))
    : withBytes(instance, bytes, (at) => instance._webReadSetFile(at, bytes.length));
  if (!read) return { message: textAt(instance, instance._webSetMessage()) };
  const at = instance._webSetLevels();
  const levels = [];
  for (let n = 0; n < instance._webSetLevelCount(); n += 1) levels.push(instance.HEAPU8.slice(at + n * LEVEL_BYTES, at + (n + 1) * LEVEL_BYTES));
  return { title: textAt(instance, instance._webSetTitle()), folderName: textAt(instance, instance._webSetFolderName()), levels };
}

// The ways a recorded game (a replay file's bytes) won its levels by, that a link can hold: [{ level (its number
// in the game), moves, fragment (the part after "#" of the link) }].
export function recordedWays(instance, bytes) {
  const lines = textAt(instance, withBytes(instance, bytes, (at) => instance._webRecordedWays(at, bytes.length)));
  return lines.split("\n").filter(Boolean).map((line) => {
    const [level, moves, fragment] = line.split(" ");
    return { level: Number(level), moves: Number(moves), fragment };
  });
}

// The part after "#" of the link of a level file's first LEVEL_BYTES bytes.
export function levelLink(instance, level) {
  return textAt(instance, withBytes(instance, level.subarray(0, LEVEL_BYTES), (at) => instance._webLevelLink(at)));
}

// The folders of the instance the page writes a level folder and its recordings into, for the par and best search.
const BEST_FOLDERS = { levels: "/best-levels", recordings: "/best-recordings" };

// Makes the instance's folder at `path` hold the files of `entries` ([name, bytes]) alone.
function fillFolder(fs, path, entries) {
  if (!fs.analyzePath(path).exists) fs.mkdir(path);
  for (const name of fs.readdir(path)) if (fs.isFile(fs.stat(`${path}/${name}`).mode)) fs.unlink(`${path}/${name}`);
  for (const [name, bytes] of entries) fs.writeFile(`${path}/${name}`, bytes);
}

// Par and best of a folder's levels, as kestrano-level best finds them, read by the program from the folder's files
// ([{ name, bytes }]) and the recorded games (a Map of name to bytes): { count } (of its levels, LEVEL1 first) or
// { message } saying in one line why not. Then, until the next read, `bestWay` and `levelPar` tell of each level.
export function readBest(instance, files, recordings) {
  fillFolder(instance.FS, BEST_FOLDERS.levels, files.map((file) => [file.name, file.bytes]));
  fillFolder(instance.FS, BEST_FOLDERS.recordings, [...recordings]);
  const count = withText(instance, BEST_FOLDERS.levels, (levels) => withText(instance, BEST_FOLDERS.recordings,
    (recorded) => instance._webReadBest(levels, recorded)));
  return count < 0 ? { message: textAt(instance, instance._webBestMessage()) } : { count };
}

// The best recorded way of level `n` (1 first) of the folder last read: { moves, money, fragment (the part after
// "#" of its link) }, or null when the recordings did not win it.
export function bestWay(instance, n) {
  const line = textAt(instance, instance._webBestWay(n));
  if (!line) return null;
  const [moves, money, fragment] = line.split(" ");
  return { moves: Number(moves), money: Number(money), fragment };
}

// The par of level `n` in the program's words ("par 12 keys", or why it has none): the level check's search,
// which takes a while on a hard level.
export const levelPar = (instance, n) => textAt(instance, instance._webLevelPar(n));
