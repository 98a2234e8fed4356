// The browser test of the page seen whole: at each size and in each state every box in its place, the picture even, nothing moving as it loads.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { PNG } from "pngjs";

import { WAIT_MS, check, launchChromium, pageState, pressKeys, results, runChecks, serveFolder, waitForState } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB_BUILD = path.join(ROOT, "build-web");
const PICTURES = process.env.KESTRANO_PAGE_PICTURES;  // when set, a picture of each size's level 1 goes there
const MIN_TARGET = 44;  // CSS pixels of a control a finger presses, in both directions
const MAX_SHIFT = 0.1;  // the cumulative layout shift Web Vitals call good
const NAME = "LAY";

// The sizes a player's window has: desktops, laptops at their usual zoom, phones upright and on their
// side, a tablet. `picture` names the README's picture of that size.
const SIZES = [
  { name: "1920x1080", width: 1920, height: 1080, ratio: 1, picture: "browser-desktop.png" },
  { name: "1536x864 at 125 %", width: 1536, height: 864, ratio: 1.25 },
  { name: "1366x768", width: 1366, height: 768, ratio: 1, picture: "browser-laptop.png" },
  { name: "1280x720 at 150 %", width: 1280, height: 720, ratio: 1.5 },
  { name: "800x600", width: 800, height: 600, ratio: 1 },
  { name: "phone 390x844", width: 390, height: 844, ratio: 3, touch: true, picture: "phone-portrait.png" },
  { name: "phone 844x390", width: 844, height: 390, ratio: 3, touch: true, picture: "phone-landscape.png" },
  { name: "tablet 820x1180", width: 820, height: 1180, ratio: 2, touch: true },
];


const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 30)))));

// ---- What the page shows ------------------------------------------------------------

// In the page: every part a person sees, as boxes in CSS pixels. A part is a control (a button, an input:
// the whole of it), a progress bar, the game's picture (either canvas), or a line of text outside them.
// A part inside a box that scrolls is the share of it that box shows now; one inside a box that hides
// its overflow carries that box as its clip, which it must stay inside.
function visibleParts() {
  const CONTROLS = "button, input, select, progress, canvas";
  // Text kept for screen readers alone (the page's description, the screen as text, the live region) is
  // clipped to one pixel: no one sees it, so it stands in no one's way.
  const forReadersAlone = (element) => {
    for (let up = element; up && up !== document.body; up = up.parentElement) {
      const rect = up.getBoundingClientRect();
      if (getComputedStyle(up).clipPath !== "none" && rect.width <= 1 && rect.height <= 1) return true;
    }
    return false;
  };
  const drawn = (element) => element.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
  const shows = (element) => drawn(element) && !forReadersAlone(element);
  const boxOf = (rect) => ({ left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom });
  const within = (box, outer) => ({ left: Math.max(box.left, outer.left), top: Math.max(box.top, outer.top),
    right: Math.min(box.right, outer.right), bottom: Math.min(box.bottom, outer.bottom) });
  const parts = [];
  const add = (name, element, rect, more) => {
    let box = boxOf(rect);
    const whole = { width: rect.width, height: rect.height };  // what a finger has once it is scrolled to
    let clip = null;
    for (let up = element.parentElement; up && up !== document.body; up = up.parentElement) {
      const overflow = getComputedStyle(up).overflow;
      if (/auto|scroll/.test(overflow)) box = within(box, boxOf(up.getBoundingClientRect()));
      else if (/hidden|clip/.test(overflow) && !clip) clip = boxOf(up.getBoundingClientRect());
    }
    if (box.right - box.left >= 0.5 && box.bottom - box.top >= 0.5) parts.push({ name, box, clip, whole, ...more });
  };
  const nameOf = (element) => (element.id === "screen" || element.id === "sharp" ? "canvas"
    : element.id ? `#${element.id}` : `${element.tagName.toLowerCase()} "${element.textContent.trim().slice(0, 24)}"`);
  for (const element of document.body.querySelectorAll(CONTROLS)) {
    if (element.id === "typing" || element.parentElement.closest(CONTROLS) || !shows(element)) continue;
    add(nameOf(element), element, element.getBoundingClientRect(), { control: !["CANVAS", "PROGRESS"].includes(element.tagName) });
  }
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let text = walker.nextNode(); text; text = walker.nextNode()) {
    const element = text.parentElement;
    if (!text.textContent.trim() || element.closest(CONTROLS) || element.closest("script, style") || !shows(element)) continue;
    const range = document.createRange();
    range.selectNodeContents(text);
    for (const rect of range.getClientRects()) add(`text "${text.textContent.trim().slice(0, 24)}"`, element, rect, { owner: element.id });
  }
  const typing = document.getElementById("typing");
  const typingBox = typing && typing.getBoundingClientRect();
  const scrolling = [...document.body.querySelectorAll("*")].filter((element) => shows(element) &&
    /auto|scroll/.test(getComputedStyle(element).overflow) &&
    (element.scrollHeight > element.clientHeight + 1 || element.scrollWidth > element.clientWidth + 1)).map(nameOf);
  return { parts, scrolling, viewport: { width: innerWidth, height: innerHeight },
    typingShows: !!typing && drawn(typing) && typingBox.width * typingBox.height > 1 };
}

const SCROLLING = ["#files", "#header"];  // the panels, a long list or help in a low window, may scroll; nothing else

const overlap = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
  Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
const inside = (box, outer) => box.left >= outer.left - 0.5 && box.top >= outer.top - 0.5 && box.right <= outer.right + 0.5 && box.bottom <= outer.bottom + 0.5;
const round = (box) => `${Math.round(box.left)},${Math.round(box.top)}-${Math.round(box.right)},${Math.round(box.bottom)}`;

// What is wrong with the parts: any outside the viewport or its clip, any two overlapping (the two
// canvases, which show one picture, and two lines of one text excepted), controls a finger cannot hit;
// a box other than a panel that must be scrolled to show what it holds.
function faultsOf({ parts, scrolling, viewport, typingShows }, touch) {
  const faults = scrolling.filter((name) => !SCROLLING.includes(name)).map((name) => `${name} hides some of itself until it is scrolled`);
  const screen = { left: 0, top: 0, right: viewport.width, bottom: viewport.height };
  for (const part of parts) {
    if (!inside(part.box, screen)) faults.push(`${part.name} leaves the viewport (${round(part.box)})`);
    else if (part.clip && !inside(part.box, part.clip)) faults.push(`${part.name} is cut off (${round(part.box)} in ${round(part.clip)})`);
    const { width, height } = part.whole;
    if (touch && part.control && (width < MIN_TARGET - 0.5 || height < MIN_TARGET - 0.5)) {
      faults.push(`${part.name} is ${width.toFixed(0)}x${height.toFixed(0)}, too small for a finger`);
    }
  }
  for (let i = 0; i < parts.length; i++) {
    for (let j = i + 1; j < parts.length; j++) {
      const [a, b] = [parts[i], parts[j]];
      if (a.name === b.name && (a.name === "canvas" || a.owner === b.owner)) continue;
      if (overlap(a.box, b.box) > 1) faults.push(`${a.name} (${round(a.box)}) overlaps ${b.name} (${round(b.box)})`);
    }
  }
  if (typingShows) faults.push("the page's hidden text input shows");
  return faults;
}

async function checkState(page, size, state) {
  await settled(page);
  const seen = await page.evaluate(visibleParts);
  const faults = faultsOf(seen, size.touch);
  const canvas = seen.parts.some((part) => part.name === "canvas");
  const wanted = !["loading", "a failed load", "lost tab", "other tab", "after EXIT GAME"].includes(state);
  if (canvas !== wanted) faults.push(wanted ? "no game picture" : "the game's picture shows");
  check(`${size.name}, ${state}: every part inside the window, none over another${size.touch ? ", each control 44 px" : ""}`,
    faults.length === 0, faults.slice(0, 6).join("; ") + (faults.length > 6 ? `; and ${faults.length - 6} more` : ""));
  return seen;
}

// ---- Keys, as each device gives them --------------------------------------------------

// The touch keys by what they show.
const TOUCH_KEYS = { UP: "\u25b2", DOWN: "\u25bc", LEFT: "\u25c0", RIGHT: "\u25b6", ENTER: "Enter", ESC: "Esc" };

const touchKey = (page, key) => page.evaluateHandle((text) => [...document.querySelectorAll("#touch-keys button")]
  .find((button) => button.textContent === text), TOUCH_KEYS[key]);

// A keyboard's keys, or on a touch screen the touch keys and the phone's keyboard for text.
async function press(page, size, keys) {
  if (!size.touch) return pressKeys(page, keys);
  for (const key of keys) {
    const before = (await pageState(page)).keysTaken;
    const text = key.startsWith('"') ? key.slice(1, -1) : null;
    if (text) {
      const session = await page.createCDPSession();
      await session.send("Input.insertText", { text });
      await session.detach();
    } else {
      await (await touchKey(page, key)).tap();
    }
    await page.waitForFunction((wanted) => window.kestrano.keysTaken >= wanted, { timeout: WAIT_MS, polling: 20 },
      before + (text ? text.length : 1));
    await waitForState(page, "key");
  }
}

async function click(page, size, selector) {
  if (size.touch) await (await page.$(selector)).tap();
  else await page.click(selector);
  await settled(page);
}

// ---- The states of one size ------------------------------------------------------------

// Before the page's own scripts: the sum of the layout shifts no input caused.
function watchLayoutShifts() {
  window.layoutShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layoutShift += entry.value;
  }).observe({ type: "layout-shift", buffered: true });
}

async function openAt(context, server, size) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.log("page error:", error.message));
  await page.evaluateOnNewDocument(watchLayoutShifts);
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio, isMobile: !!size.touch, hasTouch: !!size.touch });
  await page.goto(`${server.address}/`);
  await waitForState(page, "key");
  return page;
}

// The help: in the header, or behind a Help button where the header has given way; on a touch screen it
// speaks of the touch keys and the swipe, and of no key a keyboard alone has.
async function checkHelp(page, size) {
  const shown = () => page.$eval("#help", (help) => help.checkVisibility() ? help.innerText : "");
  let text = await shown();
  const button = !text && await page.$eval("#help-button", (b) => b.checkVisibility());
  if (button) {
    await click(page, size, "#help-button");
    text = await shown();
    await checkState(page, size, "help open");
    const keys = await page.$$eval("#touch-keys button", (all) => all.filter((key) => key.checkVisibility()).length);
    await page.keyboard.press("Escape");
    await settled(page);
    const byEsc = await page.evaluate(() => !document.body.dataset.panel);
    await click(page, size, "#help-button");
    if (size.touch) await page.touchscreen.tap(size.width / 2, 2);
    else await page.mouse.click(size.width / 2, size.height / 2);
    await settled(page);
    const byTap = await page.evaluate(() => !document.body.dataset.panel);
    check(`${size.name}: the help panel leaves the touch keys, and closes by Esc and by a press outside it`,
      (!size.touch || keys === 9) && byEsc && byTap, `${keys} touch keys shown; closed by Esc ${byEsc}, by a press outside ${byTap}`);
  }
  const speaksOfTouch = /swipe/.test(text) && !/F11/.test(text);
  check(`${size.name}: the help is on screen${button ? " behind the Help button" : ""}` +
    (size.touch ? ", speaking of the touch keys" : ", speaking of the keys"),
    text !== "" && (size.touch ? speaksOfTouch : /Arrows/.test(text)), JSON.stringify(text));
}

// The files panel opened, then closed with Esc, which the game does not get. Its rows' buttons stand in columns,
// and a file's size never breaks inside.
async function checkFilesPanel(page, size) {
  await click(page, size, "#files-button");
  await checkState(page, size, "files panel open");
  const rows = await page.$$eval("#files-list li", (all) => all.map((row) => ({
    download: Math.round(row.querySelector("button").getBoundingClientRect().left),
    sizeLines: row.querySelector(".size").getClientRects().length,
  })));
  const columns = new Set(rows.map((row) => row.download));
  check(`${size.name}: the files panel's Download buttons line up, and no size breaks inside`,
    rows.length > 10 && columns.size === 1 && rows.every((row) => row.sizeLines === 1), JSON.stringify([...columns]));
  const taken = (await pageState(page)).keysTaken;
  await page.keyboard.press("Escape");
  await settled(page);
  const closed = await page.$eval("#files", (panel) => panel.hidden);
  const after = (await pageState(page)).keysTaken;
  check(`${size.name}: Esc closes the files panel and goes no further`, closed && after === taken, `closed ${closed}, keys ${taken} -> ${after}`);
}

async function checkFullScreen(page, size) {
  if (!(await page.$eval("#fullscreen", (b) => b.checkVisibility()))) return;
  await click(page, size, "#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: WAIT_MS });
  await checkState(page, size, "full screen");
  const way = await page.$eval("#fullscreen", (b) => b.checkVisibility() && b.textContent);
  check(`${size.name}: full screen has its own way back`, way === "Leave full screen", String(way));
  await click(page, size, "#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: WAIT_MS });
}

// A second tab of the same browser says the game is open elsewhere; taking over leaves the first with
// its notice, and a files panel that says where the folder is.
async function checkLostTab(context, server, size, first) {
  const second = await context.newPage();
  await second.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio, isMobile: !!size.touch, hasTouch: !!size.touch });
  await second.goto(`${server.address}/`);
  await second.waitForSelector("#notice-button:not([hidden])", { timeout: WAIT_MS });
  await checkState(second, size, "other tab");
  await click(second, size, "#notice-button");
  await waitForState(second, "key");
  await first.waitForSelector("#notice-button:not([hidden])", { timeout: WAIT_MS });
  await first.bringToFront();  // a tab behind another draws no frames
  await checkState(first, size, "lost tab");
  await click(first, size, "#files-button");
  const away = await first.$eval("#files", (panel) => panel.innerText);
  check(`${size.name}: a lost tab's files panel says the folder is in the other tab`, /other tab/.test(away) && !/Download\b(?! all)/.test(away),
    JSON.stringify(away.slice(0, 120)));
  await second.close();
}

// After EXIT GAME the page shows the title and "Play again" in the middle of the stage.
async function checkEnded(page, size) {
  if (!size.touch) await page.focus("#screen");  // back to the game from the full-screen button, whose Enter is its own
  await press(page, size, ["DOWN", "DOWN", "DOWN", "DOWN"]);
  const before = (await pageState(page)).keysTaken;
  if (size.touch) await (await touchKey(page, "ENTER")).tap();
  else await page.keyboard.press("Enter");
  await page.waitForFunction((wanted) => window.kestrano.keysTaken > wanted && window.kestrano.state === "ended", { timeout: WAIT_MS }, before);
  await checkState(page, size, "after EXIT GAME");
  const middle = await page.evaluate(() => {
    const stage = document.getElementById("stage").getBoundingClientRect();
    const again = document.getElementById("again").getBoundingClientRect();
    const title = document.getElementById("notice-title");
    const centre = (again.left + again.right) / 2 - (stage.left + stage.right) / 2;
    return { title: title.checkVisibility() && title.textContent, offset: Math.round(centre), shown: document.getElementById("again").checkVisibility() };
  });
  check(`${size.name}: after EXIT GAME the title and Play again in the middle`, middle.title === "KESTRANO" && middle.shown && Math.abs(middle.offset) <= 1,
    JSON.stringify(middle));
  await click(page, size, "#again");
  await waitForState(page, "key");
}

// While the program is on its way, and once its load has failed: the loading screen and the failure in
// the game's place (in a context of its own, which has no service worker to answer for the network).
async function checkLoading(browser, server, size) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio, isMobile: !!size.touch, hasTouch: !!size.touch });
  await page.setRequestInterception(true);
  let held = null;
  page.on("request", (request) => (request.url().endsWith(".wasm") ? (held = request) : request.continue()));
  await page.goto(`${server.address}/`);
  await page.waitForFunction(() => /KB/.test(document.getElementById("notice-text").textContent), { timeout: WAIT_MS });
  await checkState(page, size, "loading");
  await held.abort();
  await page.waitForFunction(() => document.getElementById("status").textContent !== "", { timeout: WAIT_MS });
  const said = await page.$eval("#notice", (notice) => notice.innerText);
  check(`${size.name}: a failed load is told in the game's place`, /could not be loaded/.test(said), JSON.stringify(said));
  await checkState(page, size, "a failed load");
  await context.close();
}

async function checkSize(browser, server, size, figures) {
  const context = await browser.createBrowserContext();
  const page = await openAt(context, server, size);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const shift = await page.evaluate(() => window.layoutShift);
  figures.shifts.push(`${size.name} ${shift.toFixed(3)}`);
  check(`${size.name}: nothing moves as the page loads (layout shift under ${MAX_SHIFT})`, shift < MAX_SHIFT, shift.toFixed(4));
  await checkState(page, size, "menu");
  await checkHelp(page, size);
  await press(page, size, ["ENTER", "RIGHT"]);
  await checkState(page, size, "level 1");
  if (PICTURES && size.picture) await page.screenshot({ path: path.join(PICTURES, size.picture) });
  await press(page, size, ["ESC", "ENTER"]);
  const prompt = await pageState(page);
  check(`${size.name}: the game waits in the name prompt`, prompt.textField === true, JSON.stringify(prompt.textField));
  await checkState(page, size, "the name prompt");
  await press(page, size, [`"${NAME}"`, "ENTER"]);
  await checkState(page, size, "after a name entry");
  await press(page, size, ["ENTER"]);
  await checkFilesPanel(page, size);
  await checkFullScreen(page, size);
  await checkEnded(page, size);
  await checkLostTab(context, server, size, page);
  await context.close();
  await checkLoading(browser, server, size);
}

// ---- An even picture -----------------------------------------------------------------

// Stripes two game pixels wide across the canvas, shown as the page shows the program's pictures. (A
// stripe narrower than two device pixels may have no pixel of its own colour between its blended edges.)
async function drawStripes(vertical) {
  const canvas = document.getElementById("screen");
  const image = canvas.getContext("2d").createImageData(640, 480);
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const white = (vertical ? x : y) % 4 < 2;
      image.data.set(white ? [255, 255, 255, 255] : [0, 0, 0, 255], (y * 640 + x) * 4);
    }
  }
  canvas.getContext("2d").putImageData(image, 0, 0);
  window.kestranoPage.presentRect(0, 0, 640, 480);
  const box = canvas.getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height, scale: box.width * devicePixelRatio / 640 };
}

// The sizes of the stripes along one line of device pixels, in device pixels: each edge between a white
// and a black stripe lies where the blended pixels at it (those neither black nor white) put it by their
// shades. Also the most blended pixels at one edge.
function stripeSizes(shades) {
  const pure = (shade) => shade <= 0.03 || shade >= 0.97;
  const edges = [];
  let mostBlended = 0;
  let i = shades.findIndex(pure);
  let white = shades[i] >= 0.5;
  while (i < shades.length) {
    while (i < shades.length && pure(shades[i]) && shades[i] >= 0.5 === white) i++;
    const start = i;
    let covered = 0;
    for (; i < shades.length && !pure(shades[i]); i++) covered += white ? shades[i] : 1 - shades[i];
    if (i >= shades.length) break;
    mostBlended = Math.max(mostBlended, i - start);
    edges.push(start + covered);
    white = !white;
  }
  return { sizes: edges.slice(1).map((edge, k) => edge - edges[k]), mostBlended };
}

// At 1366 x 768 the scale is fractional: every game pixel must come out the same size within one
// blended device pixel, as stripes of game pixels show.
async function checkEvenPixels(browser, server, figures) {
  const context = await browser.createBrowserContext();
  const size = { width: 1366, height: 768, ratio: 1 };
  const page = await openAt(context, server, size);
  const spreads = [];
  for (const vertical of [true, false]) {
    const box = await page.evaluate(drawStripes, vertical);
    await settled(page);
    const png = PNG.sync.read(await page.screenshot({ clip: { x: box.left, y: box.top, width: box.width, height: box.height } }));
    const line = [];
    const along = vertical ? png.width : png.height;
    for (let i = 0; i < along; i++) {
      const at = vertical ? (Math.floor(png.height / 2) * png.width + i) * 4 : (i * png.width + Math.floor(png.width / 2)) * 4;
      line.push(png.data[at] / 255);
    }
    const { sizes, mostBlended } = stripeSizes(line.slice(2, -2));
    const inner = sizes.slice(1, -1);
    const spread = Math.max(...inner) - Math.min(...inner);
    spreads.push(spread);
    check(`1366x768 at ${box.scale.toFixed(3)} device pixels a pixel: ${vertical ? "columns" : "rows"} of game pixels are all the same size`,
      inner.length > (vertical ? 300 : 220) && spread <= 0.5 && mostBlended <= 1,
      `${inner.length} stripes from ${Math.min(...inner).toFixed(2)} to ${Math.max(...inner).toFixed(2)} device pixels; at most ${mostBlended} blended pixels in a row`);
  }
  figures.evenSpread = spreads;
  await context.close();
}

// ---- The captions ----------------------------------------------------------------------------------

// The boxes of the captions, the game's picture and the touch keys, and whether they overlap or leave the window.
async function captionsPlace(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    const captions = box(document.getElementById("captions"));
    const others = [document.getElementById("screen"), ...document.querySelectorAll("#touch-keys button")].map(box);
    const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    const inside = captions.left >= 0 && captions.top >= 0 && captions.right <= innerWidth && captions.bottom <= innerHeight;
    return { inside, apart: others.every((other) => apart(captions, other)), height: captions.height, keys: others.length - 1 };
  });
}

// The captions' lines as a person reads them, and the screen's status row (its last line of text) as the program
// told it, the same words whatever divides them.
const captionText = (page) => page.$eval("#captions", (captions) => captions.innerText.replace(/\s+/g, " ").trim());
const statusRow = (page) => page.evaluate(() => [...document.querySelectorAll("#screen-lines li")].at(-1)?.textContent.replace(/,/g, "")
  .replace(/\s+/g, " ").trim());
const sameWords = (a, b) => a.replace(/,/g, "") === b;

// On a phone upright and on its side the captions are on by themselves, under the picture, over none of it and
// none of the touch keys; they follow every key of level 1 played to its exit with the touch keys, the status row
// word for word.
async function checkCaptionsOnPhones(browser, server) {
  const way = spawnSync(path.join(ROOT, "build/kestrano-level"), ["solve", path.join(WEB_BUILD, "pack", "LEVEL1.KSL")], { encoding: "utf8" })
    .stdout.trim().split(/\s+/);
  for (const size of SIZES.filter((s) => s.name.startsWith("phone"))) {
    const context = await browser.createBrowserContext();
    const page = await openAt(context, server, size);
    await page.touchscreen.tap(1, 1);
    await press(page, size, ["ENTER"]);
    const wrong = [];
    let place = await captionsPlace(page);
    for (const [index, key] of way.entries()) {
      await press(page, size, [key]);
      const [shown, status] = [await captionText(page), await statusRow(page)];
      if (index + 1 < way.length && !sameWords(shown, status)) wrong.push(`after key ${index + 1} (${key}): "${shown}" for "${status}"`);
      if (index === 0) place = await captionsPlace(page);
    }
    const next = await captionText(page);
    check(`${size.name}: the captions follow each of level 1's ${way.length} keys, the status row word for word, to level 2`,
      wrong.length === 0 && /^LEVEL: 2 /.test(next), wrong.slice(0, 3).join("; ") || next);
    check(`${size.name}: the captions stand in the window, over neither the picture nor the ${place.keys} touch keys`,
      place.inside && place.apart && place.keys === 9 && place.height > 0, JSON.stringify(place));
    await context.close();
  }
}

// Elsewhere they are off until the Captions button turns them on, and a reload keeps the choice; they give the
// chosen item of the menu.
async function checkCaptionsOnRequest(browser, server) {
  const context = await browser.createBrowserContext();
  const size = SIZES.find((s) => s.name === "1366x768");
  const page = await openAt(context, server, size);
  const shown = () => page.$eval("#captions", (captions) => (captions.checkVisibility() ? captions.innerText.trim() : null));
  const before = await shown();
  await page.click("#captions-button");
  await settled(page);
  const asked = await shown();
  await page.reload();
  await waitForState(page, "key");
  await pressKeys(page, ["DOWN"]);
  const kept = await shown();
  const place = await captionsPlace(page);
  check("on a laptop the captions are off, the Captions button turns them on with the chosen item, and a reload keeps them",
    before === null && asked === "START GAME" && kept === "LEVEL EDITOR" && place.inside && place.apart, `${before} / ${asked} / ${kept}`);
  await context.close();
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-layout-"));
  const server = await serveFolder(WEB_BUILD);
  const browser = await launchChromium(path.join(work, "profile"));
  const figures = { shifts: [] };
  try {
    await checkEvenPixels(browser, server, figures);
    for (const size of SIZES) await checkSize(browser, server, size, figures);
    await checkCaptionsOnPhones(browser, server);
    await checkCaptionsOnRequest(browser, server);
  } finally {
    await browser.close();
    server.close();
    if (results.every((r) => r.ok)) fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`figures: layout shift as the page loads: ${figures.shifts.join(", ")}; at 1366x768 the game pixels' sizes spread over ` +
    `${figures.evenSpread?.map((spread) => spread.toFixed(2)).join(" and ")} device pixels (columns and rows)`);
}

await runChecks("the layout test", main);
