// The browser test of play without a keyboard: a stubbed gamepad, a phone's touch keys and its keyboard, pictures of the page.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { compareFrame } from "./frames.mjs";
import { check, launchChromium, pageState, readCanvas, results, runChecks, serveFolder, waitForState } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB_BUILD = path.join(ROOT, "build-web");
const SCRIPT_TOOL = path.join(ROOT, "build/kestrano-script");
const WAIT_MS = 15000;
const IDLE_SECONDS = 3;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The standard mapping's buttons the test presses.
const PAD = { SOUTH: 0, EAST: 1, NORTH: 3, RIGHT_SHOULDER: 5, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };


// kestrano-script's pictures after the same keys, in a folder holding the level pack as a first visit's does.
function headlessShots(work, name, script, freeKb) {
  const folder = path.join(work, name);
  const shots = path.join(work, name + "-shots");
  fs.mkdirSync(shots, { recursive: true });
  fs.cpSync(path.join(WEB_BUILD, "pack"), folder, { recursive: true });
  const run = spawnSync(SCRIPT_TOOL, ["--dir", folder, "--shots", shots, "--free-kb", String(freeKb), "-"],
    { input: script, encoding: "latin1" });
  if (run.status !== 0) throw new Error(`kestrano-script ended with ${run.status}: ${run.stderr}`);
  return shots;
}

async function checkCanvas(page, shots, name) {
  const canvas = await readCanvas(page);
  const [ok, detail] = compareFrame(canvas, path.join(shots, name + ".png"));
  if (!ok) fs.writeFileSync(path.join(shots, name + "-canvas.png"), canvas);
  check(`canvas shows ${name}`, ok, detail);
}

// Waits until the program has taken at least `count` keys more than `before` and waits for the next.
async function waitForKeys(page, before, count = 1) {
  await page.waitForFunction((wanted) => window.kestrano.keysTaken >= wanted, { timeout: WAIT_MS, polling: 20 },
    before + count);
  await waitForState(page, "key");
}

const keysTaken = async (page) => (await pageState(page)).keysTaken;

// A touch key by its key's word, as the selector of the button that presses that key.
const TOUCH_KEYS = { Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Enter: "Enter", Esc: "Escape",
  Minus: "-", Plus: "+", F1: "F1" };
const touchKey = (name) => `#touch-keys button[data-key="${TOUCH_KEYS[name]}"]`;

async function pageFile(page, name) {
  return page.evaluate((file) => {
    try {
      return String.fromCharCode(...window.Module.FS.readFile("/kestrano/" + file));
    } catch (e) {
      return "";
    }
  }, name);
}

// Whether the page's gamepad poller looks at the pads each frame.
const padsPolled = (page) => page.evaluate(() => window.kestranoPage.padsPolled());

const nextFrames = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// ---- The gamepad -----------------------------------------------------------------------------------

// Before the page's scripts run: one pad, already connected, with the standard mapping, that the test moves.
function stubGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "KESTRANO test pad", index: 0, connected: true, mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0], buttons };
  window.testPad = pad;
  Object.defineProperty(navigator, "getGamepads", { value: () => [pad, null, null, null], configurable: true });
}

// Presses a button until the program has taken its keys, then lets go.
async function padPress(page, button, count = 1) {
  const before = await keysTaken(page);
  await page.evaluate((index) => { window.testPad.buttons[index].pressed = true; }, button);
  await waitForKeys(page, before, count);
  await page.evaluate((index) => { window.testPad.buttons[index].pressed = false; }, button);
  await nextFrames(page);
}

async function padStickRight(page) {
  const before = await keysTaken(page);
  await page.evaluate(() => { window.testPad.axes[0] = 1; });
  await waitForKeys(page, before);
  await page.evaluate(() => { window.testPad.axes[0] = 0; });
  await nextFrames(page);
}

// The menu, a move with the d-pad and one with the stick, a lost game, a name entered and a level saved with the pad alone.
async function gamepadGame(browser, server, work) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(stubGamepad);
  await page.goto(`${server.address}/kestrano.html`);
  await waitForState(page, "key");
  check("a pad connected before the page opened is polled", await padsPolled(page));
  const shots = headlessShots(work, "pad", "ENTER RIGHT RIGHT SHOT pad-moved\n", (await pageState(page)).freeKb);
  await padPress(page, PAD.SOUTH);
  await padPress(page, PAD.RIGHT);
  await padStickRight(page);
  await checkCanvas(page, shots, "pad-moved");
  await padPress(page, PAD.EAST);
  await padPress(page, PAD.SOUTH);
  check("the name prompt waits in a text field", (await pageState(page)).textField === true);
  // Up three times makes "C", right copies it, down steps it back to "B", right again: "CBB".
  for (const [button, keys] of [[PAD.UP, 1], [PAD.UP, 2], [PAD.UP, 2], [PAD.RIGHT, 1], [PAD.DOWN, 2], [PAD.RIGHT, 1]]) {
    await padPress(page, button, keys);
  }
  await padPress(page, PAD.SOUTH);
  const table = await pageFile(page, "KESTRANO.HIG");
  check("the name entered with the pad reaches the high-score table", table.includes("CBB"), JSON.stringify(table.slice(0, 60)));
  check("the text field is done", (await pageState(page)).textField === false);
  await padSavesALevel(page);
  await page.evaluate(() => { window.testPad.connected = false; });
  await page.waitForFunction(() => !window.kestranoPage.padsPolled(), { timeout: WAIT_MS });
  check("the page stops polling once the pad is gone", true);
  await context.close();
}

// From the table to the editor, a tile picked with a shoulder button, F1, and the name "AB" entered with
// the pad: the level is saved.
async function padSavesALevel(page) {
  for (const button of [PAD.SOUTH, PAD.DOWN, PAD.SOUTH, PAD.EAST, PAD.RIGHT_SHOULDER, PAD.NORTH]) await padPress(page, button);
  check("F1 from the pad's north button brings up the save prompt", (await pageState(page)).textField === true);
  for (const [button, keys] of [[PAD.UP, 1], [PAD.RIGHT, 1], [PAD.UP, 2], [PAD.SOUTH, 1]]) await padPress(page, button, keys);
  const level = await pageFile(page, "AB.KSL");
  check("the level named with the pad is saved", level.length === 384, `${level.length} bytes`);
}

// ---- Touch on a phone ------------------------------------------------------------------------------

async function tapKey(page, label) {
  const before = await keysTaken(page);
  const button = await page.$(touchKey(label));
  await button.tap();
  await waitForKeys(page, before);
}

// The canvas, the stage, the two groups of touch keys and every key, as boxes.
async function boxes(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return { canvas: box(document.getElementById("screen")), stage: box(document.getElementById("stage")),
      dpad: box(document.querySelector("#touch-keys .dpad")), actions: box(document.querySelector("#touch-keys .actions")),
      keys: [...document.querySelectorAll("#touch-keys button")].map(box), window: { width: innerWidth, height: innerHeight } };
  });
}

// Upright, both groups of keys under the canvas, which is as wide as the screen; on its side, the arrows left
// of the canvas and the other keys right of it. Every key inside the stage, and at least 44 px.
async function checkLayout(page, portrait) {
  const { canvas, stage, dpad, actions, keys, window } = await boxes(page);
  const apart = portrait ? dpad.top >= canvas.bottom - 0.5 && actions.top >= canvas.bottom - 0.5
    : dpad.right <= canvas.left + 0.5 && actions.left >= canvas.right - 0.5;
  const within = (b) => b.left >= stage.left - 0.5 && b.top >= stage.top - 0.5 && b.right <= stage.right + 0.5 && b.bottom <= stage.bottom + 0.5;
  const inside = within(canvas) && keys.every(within) && stage.right <= window.width + 0.5 && stage.bottom <= window.height + 0.5;
  const large = keys.every((key) => key.width >= 43.5 && key.height >= 43.5);
  const wide = !portrait || Math.abs(canvas.width - window.width) < 1;
  check(`${portrait ? "portrait: the keys under" : "landscape: the keys beside"} the canvas, never over it, all inside the stage, ` +
    `each at least 44 px${portrait ? ", the canvas as wide as the screen" : ""}`, apart && inside && large && wide,
    `canvas ${JSON.stringify(canvas)}, stage ${JSON.stringify(stage)}, d-pad ${JSON.stringify(dpad)}, others ${JSON.stringify(actions)}, ` +
    `smallest key ${Math.min(...keys.map((key) => Math.min(key.width, key.height))).toFixed(0)} px`);
}

// A touch key held: lit, sending its key at once and again and again, then let go.
async function holdKey(page, label, ms) {
  const session = await page.createCDPSession();
  const box = await (await page.$(touchKey(label))).boundingBox();
  const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
  const before = await keysTaken(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
  await new Promise((resolve) => setTimeout(resolve, ms));
  const lit = await page.$eval(touchKey(label), (b) => b.classList.contains("lit"));
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitForState(page, "key");
  const unlit = await page.$eval(touchKey(label), (b) => !b.classList.contains("lit"));
  return { lit, unlit, keys: (await keysTaken(page)) - before };
}

async function idleMainThread(page) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const busy = async () => (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
  return ((await busy()) - before) / IDLE_SECONDS;
}

const TOUCH_SCRIPT = [
  "ENTER RIGHT RIGHT SHOT touch-moved",
  "ESC ENTER \"TCH\" ENTER ENTER",
  "DOWN DOWN ENTER SHOT touch-information",
  "ESC SHOT touch-menu",
  "UP ENTER ESC \"+\" SHOT touch-plus",
].join("\n") + "\n";

// The touch keys come with the first touch: labelled, untouched by zoom, pan or selection, under the canvas.
async function touchKeysAppear(page) {
  await page.touchscreen.tap(195, 120);
  await page.waitForSelector(touchKey("Down"), { visible: true, timeout: WAIT_MS });
  const labels = await page.$$eval("#touch-keys button", (list) => list.map((b) => b.getAttribute("aria-label")));
  const texts = await page.$$eval("#touch-keys button", (list) => list.map((b) => b.textContent));
  check("the touch keys are labelled with what they show and what they do",
    labels.length === 9 && labels.every((label, i) => label.startsWith(`${texts[i]} `) && label.length > texts[i].length + 4), labels.join(" / "));
  const style = await page.$eval(touchKey("Up"), (b) => [getComputedStyle(b).touchAction, getComputedStyle(b).userSelect]);
  check("the touch keys take no zoom, pan or selection", style[0] === "none" && style[1] === "none", style.join(" "));
  await checkLayout(page, true);
  await page.keyboard.press("Shift");
  const hidden = await page.$eval("#touch-keys", (keys) => keys.hidden);
  await page.touchscreen.tap(195, 120);
  const back = await page.$eval("#touch-keys", (keys) => !keys.hidden);
  check("a real keyboard's key hides the touch keys, and the next touch brings them back", hidden && back);
}

// A finger drawn across the board, from its middle, as far as `dx`, `dy` CSS pixels, in a few moves.
async function swipe(page, dx, dy) {
  const session = await page.createCDPSession();
  const box = await (await page.$("#screen")).boundingBox();
  const at = (share) => [{ x: box.x + box.width / 2 + dx * share, y: box.y + box.height / 2 + dy * share }];
  const before = await keysTaken(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (const share of [0.25, 0.5, 0.75, 1]) await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(share) });
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitForKeys(page, before);
  return (await keysTaken(page)) - before;
}

// A game, the name, the information screen, the editor's "+" and a save, by touches, a swipe and the phone's keyboard.
async function touchWalk(page, shots) {
  for (const label of ["Enter", "Right"]) await tapKey(page, label);
  const swiped = await swipe(page, 60, 8);
  await checkCanvas(page, shots, "touch-moved");
  check("a swipe to the right on the board moves the player right, one square", swiped === 1, `${swiped} keys`);
  for (const label of ["Esc", "Enter"]) await tapKey(page, label);
  await softKeyboardName(page);
  for (const label of ["Down", "Down", "Enter"]) await tapKey(page, label);
  await checkCanvas(page, shots, "touch-information");
  await tapKey(page, "Esc");
  await checkCanvas(page, shots, "touch-menu");
  for (const label of ["Up", "Enter", "Esc", "Plus"]) await tapKey(page, label);
  await checkCanvas(page, shots, "touch-plus");
  const held = await holdKey(page, "Plus", 600);
  check("a held touch key is lit and repeats, and goes dark when let go", held.lit && held.unlit && held.keys >= 5 && held.keys <= 20,
    `${held.keys} keys in 600 ms`);
  await touchSavesALevel(page);
}

async function phoneGame(browser, server, work, figures) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.goto(`${server.address}/kestrano.html`);
  await waitForState(page, "key");
  figures.idle = await idleMainThread(page);
  check("without a pad nothing is polled and the waiting page is idle (main thread under 0.1 %)",
    !(await padsPolled(page)) && figures.idle < 0.001, `${(100 * figures.idle).toFixed(3)} %`);
  await touchKeysAppear(page);
  await touchWalk(page, headlessShots(work, "touch", TOUCH_SCRIPT, (await pageState(page)).freeKb));
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await nextFrames(page);
  await checkLayout(page, false);
  await context.close();
}

// The name prompt: the page's own text input has the focus, so a phone's keyboard is up, and what is
// typed there reaches the high-score table.
async function softKeyboardName(page) {
  const focused = await page.evaluate(() => window.kestrano.textField && document.activeElement && document.activeElement.id === "typing");
  check("while the name prompt waits, the page's text input has the focus", focused,
    await page.evaluate(() => `${window.kestrano.textField} ${document.activeElement && (document.activeElement.id || document.activeElement.tagName)}`));
  const session = await page.createCDPSession();
  const before = await keysTaken(page);
  // The first letter as Android's keyboard types it: a key press that names no key (229), then the text.
  await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await session.send("Input.insertText", { text: "T" });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await session.send("Input.insertText", { text: "CH" });
  await waitForKeys(page, before, 3);
  const kept = await page.$eval("#touch-keys", (keys) => !keys.hidden);
  const board = (await boxes(page)).canvas;
  // The name ends with the phone keyboard's own Enter ("Done"), a key press in the page's text input.
  const taken = await keysTaken(page);
  await session.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
  await waitForKeys(page, taken);
  const after = await page.$eval("#touch-keys", (keys) => !keys.hidden);
  const moved = (await boxes(page)).canvas.top - board.top;
  check("the phone's own keyboard, its letters and its Enter, keeps the touch keys, and the board stays where it is",
    kept && after && moved === 0, `after a letter ${kept}, after Enter ${after}, the board moved ${moved} px`);
  const table = await pageFile(page, "KESTRANO.HIG");
  check("text typed into the page's input reaches the high-score table", table.includes("TCH"), JSON.stringify(table.slice(0, 60)));
  check("after the name the text input lets go of the focus", await page.evaluate(() => document.activeElement.id !== "typing"));
  await tapKey(page, "Enter");
}

// F1 by touch, the name typed on the phone's keyboard, Enter by touch: the level is saved.
async function touchSavesALevel(page) {
  await tapKey(page, "F1");
  const focused = await page.evaluate(() => window.kestrano.textField && document.activeElement.id === "typing");
  check("the editor's save prompt has the page's text input focused", focused);
  const session = await page.createCDPSession();
  const before = await keysTaken(page);
  await session.send("Input.insertText", { text: "TOUCH" });
  await waitForKeys(page, before, 5);
  await tapKey(page, "Enter");
  const level = await pageFile(page, "TOUCH.KSL");
  check("the level named on the phone's keyboard is saved", level.length === 384, `${level.length} bytes`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-input-"));
  const server = await serveFolder(WEB_BUILD);
  const browser = await launchChromium(path.join(work, "profile"));
  const figures = {};
  try {
    await gamepadGame(browser, server, work);
    await phoneGame(browser, server, work, figures);
  } finally {
    await browser.close();
    server.close();
    if (results.every((r) => r.ok)) fs.rmSync(work, { recursive: true, force: true });
  }
}

await runChecks("the input test", main);
