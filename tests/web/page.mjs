// The browser side of the test: a local server for build-web/, Debian's Chromium, the page's state, keys, the canvas.
import path from "node:path";

import puppeteer from "puppeteer-core";

import { serveFolder as startServer } from "../../tools/web-server.mjs";

const CHROMIUM = "/usr/bin/chromium";
// How long the page may take to get somewhere on a busy machine; a page that works gets there much sooner.
export const WAIT_MS = 15000;

// The checks a test has made, each told on a line of its own as it is made.
export const results = [];

export function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// Runs a test's main (WHAT names the test), a throw counted as a failed check, then ends the process with
// the count of checks passed and failed: status 1 when any failed.
export async function runChecks(what, main) {
  try {
    await main();
  } catch (error) {
    check(`${what} runs to its end`, false, error.stack || String(error));
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// The script tool's key names as the browser's keys.
const BROWSER_KEYS = {
  UP: "ArrowUp", DOWN: "ArrowDown", LEFT: "ArrowLeft", RIGHT: "ArrowRight",
  ENTER: "Enter", ESC: "Escape", BKSP: "Backspace", TAB: "Tab", F1: "F1",
};

// Serves the files of one folder on 127.0.0.1 at a port of the system's choosing, through the page's own
// server (tools/web-server.mjs). Files of the extensions in `delays` are held back that many milliseconds,
// as a slow network would. `sent` counts the files and the bytes the server has sent.
export async function serveFolder(folder) {
  const delays = {};
  const sent = { bytes: 0, files: [] };
  const { server, address } = await startServer(folder, {
    delayMs: (file) => delays[path.extname(file)] || 0,
    sent: (file, bytes) => {
      sent.bytes += bytes;
      sent.files.push(path.basename(file));
    },
  });
  const close = () => {
    server.close();
    server.closeAllConnections();  // a kept-alive connection would still answer the browser
  };
  return { address, delays, sent, close };
}

// Headless Chromium with a profile of its own and nothing that reaches out to the network.
export async function launchChromium(profileFolder) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profileFolder}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}

// What the page's program reports of itself (see platform/web/web_page.cpp).
export async function pageState(page) {
  return page.evaluate(() => ({ ...window.kestrano }));
}

// Waits until the program is in the given state ("pause", "key", "ended") with no key left unread.
// (A reload starts a new window.kestrano, so a state of the page before it never counts.)
export async function waitForState(page, state) {
  await page.waitForFunction(
    (wanted) => window.kestrano && window.kestrano.state === wanted && window.kestrano.pendingKeys === 0,
    { timeout: WAIT_MS, polling: 20 }, state);
}

// One key press; a letter outside ASCII is pressed as a keyboard that has it gives it, one key naming it.
async function pressOne(page, press) {
  if (press.length > 1 || press.charCodeAt(0) < 128) return page.keyboard.press(press);
  const session = await page.target().createCDPSession();
  await session.send("Input.dispatchKeyEvent", { type: "keyDown", key: press, text: press });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: press });
  await session.detach();
}

// Presses keys one by one, each after the program has taken the one before; the words are the script
// tool's: a key name, or "text" in quotes typed letter by letter.
export async function pressKeys(page, keys) {
  const presses = keys.flatMap((key) => key.startsWith('"') ? [...key.slice(1, -1)] : [BROWSER_KEYS[key]]);
  for (const press of presses) {
    const taken = (await pageState(page)).keysTaken;
    await pressOne(page, press);
    await page.waitForFunction((before) => window.kestrano.keysTaken > before, { timeout: WAIT_MS, polling: 20 }, taken);
  }
}

// The canvas as a PNG file's bytes: lossless, so its pixels are the canvas's own.
export async function readCanvas(page) {
  const url = await page.evaluate(() => document.querySelector("canvas").toDataURL("image/png"));
  return Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
}
