// The page as a web app: one tab owns the folder, storage faults, failed loads, the layout, files in and out, offline.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { PNG } from "pngjs";

import { WAIT_MS, pressKeys, readCanvas, waitForState } from "./page.mjs";

const LOST_LINE = /lost when the page is closed or reloaded/;
const LOAD_LIMIT_MS = 30000;

// A new page in a browser context of its own (its own storage), scripts run before the page's own.
export async function freshPage(browser, before = []) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  for (const script of before) await page.evaluateOnNewDocument(script);
  page.on("pageerror", (error) => console.log("page error:", error.message));
  return { context, page };
}

export async function openGame(page, server) {
  await page.goto(`${server.address}/`);
  await waitForState(page, "key");
}

export const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);

// The names and contents (as latin1 text) of the page's IndexedDB folder (or of its recordings), read straight
// from IndexedDB.
export async function storedFiles(page, database = "KESTRANO") {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains("files")) return resolve({});
      const files = {};
      const cursor = database.transaction("files").objectStore("files").openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) {
          database.close();
          return resolve(files);
        }
        files[cursor.result.key] = String.fromCharCode(...new Uint8Array(cursor.result.value));
        cursor.result.continue();
      };
    };
  }), database);
}

// Brings a file into the game's folder through the panel's file picker; gives the page line after it.
export async function upload(page, work, name, bytes) {
  const file = path.join(work, "uploads", name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  const before = await textOf(page, "status");
  const input = await page.$("#files-upload");
  await input.uploadFile(file);
  await page.waitForFunction((old) => document.getElementById("status").textContent !== old, { timeout: WAIT_MS }, before);
  return textOf(page, "status");
}

// ---- One tab owns the folder ------------------------------------------------------

// Tab A plays and keeps a file; tab B says the game is open elsewhere, takes over, keeps its own; A
// says where the game went and takes no more keys; both files stay in IndexedDB.
async function twoTabs(t, means, before) {
  const { context, page: first } = await freshPage(t.browser, before);
  await openGame(first, t.server);
  await upload(first, t.work, "TABA.KSL", "first tab");
  const second = await context.newPage();
  for (const script of before) await second.evaluateOnNewDocument(script);
  await second.goto(`${t.server.address}/`);
  await second.waitForSelector("#notice-button:not([hidden])", { timeout: WAIT_MS });
  const message = await textOf(second, "notice-text");
  const started = await second.evaluate(() => window.kestrano !== undefined);
  t.check(`${means}: a second tab says the game is open in another tab and does not start it`,
    /open in another tab/.test(message) && !started, `${message}; started: ${started}`);
  await second.click("#notice-button");
  await waitForState(second, "key");
  await upload(second, t.work, "TABB.KSL", "second tab");
  await first.waitForSelector("#notice-button:not([hidden])", { timeout: WAIT_MS });
  const gone = await textOf(first, "notice-text");
  const taken = (await first.evaluate(() => window.kestrano.keysTaken));
  await first.keyboard.press("Enter");
  await new Promise((resolve) => setTimeout(resolve, 300));
  const after = await first.evaluate(() => window.kestrano.keysTaken);
  const refused = await upload(first, t.work, "TABC.KSL", "stopped tab");
  t.check(`${means}: taking over stops the first tab, which says where the game went and writes nothing more`,
    /went to another tab/.test(gone) && after === taken && /not taken/.test(refused), `${gone}; keys ${taken} -> ${after}; ${refused}`);
  const stored = await storedFiles(second);
  t.check(`${means}: both tabs' files are still in IndexedDB`,
    stored["TABA.KSL"] === "first tab" && stored["TABB.KSL"] === "second tab" && !("TABC.KSL" in stored),
    Object.keys(stored).join(" "));
  await context.close();
}

export async function checkTabs(t) {
  await twoTabs(t, "Web Locks", []);
  await twoTabs(t, "BroadcastChannel", [() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined })]);
}

// ---- Storage faults -----------------------------------------------------------------

const STORAGE_FAULTS = [
  { name: "no IndexedDB", before: () => Object.defineProperty(window, "indexedDB", { get: () => undefined }) },
  { name: "an open that fails", before: () => {
    IDBFactory.prototype.open = () => { throw new DOMException("The user denied permission to access the database.", "UnknownError"); };
  } },
  { name: "the store deleted mid-run", during: () => new Promise((resolve) => { indexedDB.deleteDatabase("KESTRANO").onsuccess = resolve; }) },
  { name: "a full disk at a save", during: () => {
    IDBObjectStore.prototype.put = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  } },
];

// The game plays on with each fault, the line says in plain words (no error's name) that its files are
// lost at a reload, and a reload indeed starts afresh: the high score made before it is gone.
export async function checkStorageFaults(t) {
  for (const fault of STORAGE_FAULTS) {
    const { context, page } = await freshPage(t.browser, fault.before ? [fault.before] : []);
    await openGame(page, t.server);
    if (fault.during) await page.evaluate(fault.during);
    await pressKeys(page, ["ENTER", "RIGHT", "ESC", "ENTER", '"LOST"', "ENTER"]);
    await waitForState(page, "key");
    await page.waitForFunction(() => window.kestrano.saving === 0, { timeout: WAIT_MS });
    const line = await textOf(page, "status");
    const scores = await page.evaluate(() => String.fromCharCode(...window.Module.FS.readFile("/kestrano/KESTRANO.HIG")));
    await page.reload();
    await waitForState(page, "key");
    const kept = await page.evaluate(() => { try { return String.fromCharCode(...window.Module.FS.readFile("/kestrano/KESTRANO.HIG")); } catch (e) { return ""; } });
    t.check(`${fault.name}: the game plays, the line says files are lost, and a reload starts afresh`,
      scores.includes("LOST") && LOST_LINE.test(line) && !kept.includes("LOST") && !/Error|Exception/.test(line),
      `${line}; after the reload: ${kept.includes("LOST") ? "kept" : "afresh"}`);
    await context.close();
  }
}

// A folder an earlier build kept in Emscripten's IDBFS database is taken over by a fresh folder.
export async function checkEarlierFolder(t) {
  const { context, page } = await freshPage(t.browser);
  await page.goto(`${t.server.address}/favicon.ico`);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("/kestrano", 21);
    request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction("FILE_DATA", "readwrite");
      const store = transaction.objectStore("FILE_DATA");
      store.put({ timestamp: new Date(), mode: 0o40777 }, "/kestrano");
      store.put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode("an earlier level") }, "/kestrano/OLD.KSL");
      transaction.oncomplete = () => resolve(request.result.close());
    };
  }));
  await openGame(page, t.server);
  const old = await page.evaluate(() => { try { return new TextDecoder().decode(window.Module.FS.readFile("/kestrano/OLD.KSL")); } catch (e) { return null; } });
  const stored = await storedFiles(page);
  t.check("a folder an earlier build kept is taken over", old === "an earlier level" && stored["OLD.KSL"] === "an earlier level", String(old));
  await context.close();
}

// ---- Loads that fail ----------------------------------------------------------------

const FAILED_LOADS = [
  { name: "a blocked .wasm", block: (request) => request.url().endsWith(".wasm") && request.abort(), wanted: /kestrano\.wasm could not be fetched.*make web-play/ },
  { name: "a missing .data", block: (request) => request.url().endsWith(".data") && request.respond({ status: 404, body: "" }), wanted: /kestrano\.data could not be fetched: the server answered 404.*make web-play/ },
  { name: "a page opened from file://", file: true, wanted: /file:\/\/.*make web-play/ },
  { name: "a .wasm that never comes", stall: ".wasm", wanted: /has not finished loading in 30 s.*kestrano\.wasm 0 KB/ },
];

export async function checkFailedLoads(t) {
  for (const load of FAILED_LOADS) {
    const { context, page } = await freshPage(t.browser);
    if (load.block) {
      await page.setRequestInterception(true);
      page.on("request", (request) => load.block(request) || request.isInterceptResolutionHandled() || request.continue());
    }
    if (load.stall) t.server.delays[load.stall] = LOAD_LIMIT_MS + 10000;
    const opened = Date.now();
    await page.goto(load.file ? `file://${t.webBuild}/index.html` : `${t.server.address}/`);
    let line;
    try {
      await page.waitForFunction((wanted) => new RegExp(wanted, "s").test(document.getElementById("status").textContent),
        { timeout: LOAD_LIMIT_MS + 2000 }, load.wanted.source);
    } finally {
      line = await textOf(page, "status");
    }
    if (load.stall) delete t.server.delays[load.stall];
    t.check(`${load.name} is explained, at the latest once loading has taken 30 s`, load.wanted.test(line), `${Date.now() - opened} ms: ${line}`);
    await context.close();
  }
}

// ---- The layout --------------------------------------------------------------------

// After the page has had a frame to take in a change of the window.
const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));

// The canvas's size in device pixels per game pixel, the header's form (the style sheet's: two lines, one,
// or none), whether it is drawn sharp: pixelated at a whole scale, through the enlarged copy at another.
async function layoutOf(page) {
  await settled(page);
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const scale = Math.round(canvas.getBoundingClientRect().width * devicePixelRatio / 640 * 1000) / 1000;  // layout's 1/64 px
    const shown = getComputedStyle(document.getElementById("header")).display;
    const copied = document.getElementById("stage").hasAttribute("data-sharp");
    return { scale, header: { none: "hidden", flex: "folded" }[shown] || "full",
      sharp: Number.isInteger(scale) ? getComputedStyle(canvas).imageRendering === "pixelated" && !copied : copied,
      inside: canvas.getBoundingClientRect().bottom <= document.documentElement.clientHeight + 0.5 };
  });
}

const WINDOWS = [
  { name: "a 1080p laptop at 125 %", width: 1536, height: 864, ratio: 1.25, scale: 2, header: "full" },
  { name: "a full HD screen", width: 1920, height: 1080, ratio: 1, scale: 2, header: "full" },
  { name: "a 720p screen at 150 %, the header folded", width: 1280, height: 720, ratio: 1.5, scale: 2, header: "folded" },
  { name: "a window of 700 x 560, the header hidden", width: 700, height: 560, ratio: 1, scale: 1, header: "hidden" },
  { name: "a window of 660 x 510, smaller than the game", width: 660, height: 510, ratio: 1, scale: 630 / 640, header: "hidden" },
  { name: "a phone", width: 412, height: 915, ratio: 2.625, scale: 412 * 2.625 / 640, header: "full" },
];

export async function checkLayout(t) {
  const { context, page } = await freshPage(t.browser);
  await openGame(page, t.server);
  const viewport = await page.$eval("meta[name=viewport]", (meta) => meta.content);
  t.check("the page has a viewport meta", /width=device-width/.test(viewport), viewport);
  for (const window of WINDOWS) {
    await page.setViewport({ width: window.width, height: window.height, deviceScaleFactor: window.ratio });
    const got = await layoutOf(page);
    t.check(`${window.name}: the canvas at ${window.scale.toFixed(3)} device pixels a pixel, sharp and inside the window`,
      Math.abs(got.scale - window.scale) < 0.01 && got.header === window.header && got.sharp && got.inside, JSON.stringify(got));
  }
  await page.setViewport({ width: 1536, height: 864, deviceScaleFactor: 1.25 });
  await page.setViewport({ width: 1536, height: 864, deviceScaleFactor: 2 });
  await page.screenshot();  // a frame drawn, as a window on a screen draws them: media queries are evaluated then
  const refitted = await layoutOf(page);
  t.check("a change of devicePixelRatio alone is refitted to a whole scale", refitted.scale === 3, JSON.stringify(refitted));
  await page.setViewport({ width: 1536, height: 864, deviceScaleFactor: 1.25 });
  const shrunk = await page.evaluate(async () => {
    window.kestranoPage.setControlRoom(() => ({ width: 0, height: 300 }));
    const scale = document.getElementById("screen").getBoundingClientRect().width * devicePixelRatio / 640;
    window.kestranoPage.setControlRoom(() => ({ width: 0, height: 0 }));
    return scale;
  });
  t.check("a control area's room is taken into account", shrunk < 2, String(shrunk));
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: WAIT_MS });
  const full = await layoutOf(page);
  const whole = await page.evaluate(() => document.fullscreenElement === document.documentElement);
  t.check("full screen shows the page without its header, the game at a whole scale",
    whole && full.header === "hidden" && Number.isInteger(full.scale) && full.scale >= 2, `${whole} ${JSON.stringify(full)}`);
  await page.evaluate(() => document.exitFullscreen());
  await context.close();
}

// ---- Files in and out ----------------------------------------------------------------

async function allowDownloads(t, context, folder) {
  fs.mkdirSync(folder, { recursive: true });
  const session = await t.browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, browserContextId: context.id });
}

async function waitForFile(file) {
  for (let i = 0; i < WAIT_MS / 50 && !fs.existsSync(file); i++) await new Promise((resolve) => setTimeout(resolve, 50));
  await new Promise((resolve) => setTimeout(resolve, 100));
  return fs.existsSync(file) ? fs.readFileSync(file, "latin1") : null;
}

// The names and contents of a .zip, read by Python's zipfile (which checks each CRC).
function zipContents(file) {
  const run = spawnSync("python3", ["-c", "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
    "print(json.dumps({n: z.read(n).decode('latin1') for n in z.namelist()}))", file], { encoding: "utf8" });
  return run.status === 0 ? JSON.parse(run.stdout) : { error: run.stderr };
}

const REFUSED_UPLOADS = [
  { name: "notes.txt", bytes: "x", wanted: /neither a level.*not taken/ },
  { name: "huge.ksl", bytes: "x".repeat(70 * 1024), wanted: /more than a level can be: not taken/ },
  { name: "   .ksl", bytes: "x", wanted: /the editor would not save a level as {4}\.ksl.*not taken/ },
];

// The files panel's downloads equal the folder's files, the .zip holds them all; a level brought in is
// listed and loaded by the game as the headless program lists and loads it; the wrong files are refused,
// and a file of the folder is replaced only when the person agrees.
export async function checkFiles(t) {
  const { context, page } = await freshPage(t.browser);
  const folder = path.join(t.work, "downloads");
  await allowDownloads(t, context, folder);
  await openGame(page, t.server);
  await page.click("#files-button");
  const listed = await page.$$eval("#files-list li", (rows) => rows.map((row) => row.textContent.split(" ")[0]));
  const level = fs.readFileSync(path.join(t.webBuild, "pack", "LEVEL1.KSL"), "latin1");
  const row = listed.indexOf("LEVEL1.KSL");
  await page.evaluate((index) => document.querySelectorAll("#files-list li")[index].querySelector("button").click(), row);
  const downloaded = await waitForFile(path.join(folder, "LEVEL1.KSL"));
  t.check("the panel lists the folder's files and downloads a level as it is", row >= 0 && downloaded === level, listed.join(" "));
  const levels = listed.filter((name) => /^LEVEL\d+\.KSL$/.test(name)).map((name) => Number(name.slice(5, -4)));
  t.check("the panel lists the levels in the order a person counts them (LEVEL2 before LEVEL10)",
    levels.length > 10 && levels.every((number, i) => i === 0 || number > levels[i - 1]), levels.join(" "));
  await page.click("#files-zip");
  const zip = await waitForFile(path.join(folder, "KESTRANO.zip"));
  const contents = zip === null ? {} : zipContents(path.join(folder, "KESTRANO.zip"));
  t.check("the .zip of all holds every listed file as it is", Object.keys(contents).sort().join(" ") === [...listed].sort().join(" ") &&
    contents["LEVEL1.KSL"] === level, Object.keys(contents).join(" ") || JSON.stringify(contents));
  const uploaded = fs.readFileSync(path.join(t.webBuild, "pack", "LEVEL2.KSL"));
  const said = await upload(page, t.work, "aaa.ksl", uploaded);
  t.check("an uploaded level gets its DOS name", /AAA\.KSL is in the game's folder now/.test(said), said);
  const withUpload = t.packFolder("with-upload");
  fs.writeFileSync(path.join(withUpload, "AAA.KSL"), uploaded);
  const freeKb = await page.evaluate(() => window.kestrano.freeKb);
  t.runScript(["--dir", withUpload, "--shots", t.shots, "--free-kb", String(freeKb)], "DOWN ENTER SHOT chooser-with-upload ENTER SHOT uploaded-level\n");
  await page.focus("#screen");  // back to the game from the panel's controls, whose Enter is their own
  await pressKeys(page, ["DOWN", "ENTER"]);
  await waitForState(page, "key");
  t.checkCanvas("chooser-with-upload", await readCanvas(page));
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "key");
  t.checkCanvas("uploaded-level", await readCanvas(page));
  for (const refused of REFUSED_UPLOADS) {
    const line = await upload(page, t.work, refused.name, refused.bytes);
    t.check(`an upload of ${refused.name} is refused with a message`, refused.wanted.test(line), line);
  }
  for (const answer of [false, true]) {
    page.once("dialog", (dialog) => (answer ? dialog.accept() : dialog.dismiss()));
    const line = await upload(page, t.work, "level1.ksl", answer ? "replaced" : "kept?");
    const now = await page.evaluate(() => String.fromCharCode(...window.Module.FS.readFile("/kestrano/LEVEL1.KSL")));
    t.check(`a file of the folder is replaced only once the person agrees (${answer ? "agrees" : "declines"})`,
      answer ? now === "replaced" : now === level, line);
  }
  await context.close();
}

// The level names of tests/level_names.txt, to which the editor's save is held too (tests/test_level_names.cpp):
// the name typed, and the file kept ("" where the editor asks for another name).
function levelNameTable(root) {
  return fs.readFileSync(path.join(root, "tests/level_names.txt"), "utf8").split("\n")
    .filter((line) => line && !line.startsWith("#"))
    .map((line) => /^"([^"]*)"\s+(?:"([^"]*)"|-)\s*$/.exec(line))
    .map((row) => ({ typed: row[1], kept: row[2] || "" }));
}

// Levels dropped onto the page under each name of the table, as NAME.ksl: each is kept as the file the editor
// would write for that name, or refused where the editor asks again.
export async function checkLevelNames(t) {
  const rows = levelNameTable(t.root);
  const { context, page } = await freshPage(t.browser);
  await openGame(page, t.server);
  const before = await textOf(page, "status");
  await page.evaluate((names) => {
    const transfer = new DataTransfer();
    for (const name of names) transfer.items.add(new File(["a level"], `${name}.ksl`));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, rows.map((row) => row.typed));
  await page.waitForFunction((old) => document.getElementById("status").textContent !== old, { timeout: WAIT_MS }, before);
  const line = await textOf(page, "status");
  const files = await page.evaluate(() => window.Module.FS.readdir("/kestrano"));
  const wrong = rows.filter((row) => (row.kept ? !files.includes(row.kept) : !line.includes(`as ${row.typed}.ksl`)));
  t.check(`levels dropped under the ${rows.length} names of the name table are kept as the editor would save them, or refused`,
    rows.length >= 10 && wrong.length === 0, `${wrong.map((row) => JSON.stringify(row)).join(" ")}; ${line}`);
  await context.close();
}

// ---- Offline, install -----------------------------------------------------------------

// An icon as "purpose WIDTHxHEIGHT", "opaque" or "clear" by the alpha of its corner pixel.
function iconOf(file, purpose = "any") {
  const png = PNG.sync.read(fs.readFileSync(file));
  return `${purpose} ${png.width}x${png.height} ${png.data[3] === 255 ? "opaque" : "clear"}`;
}

// The manifest names the game, its icons at 192 and 512 (drawn by kestrano-icon, clear around the figure,
// and maskable ones that fill their square) and standalone display; the service worker caches the build
// under its build's name; the root and favicon.ico are served.
export async function checkInstall(t, page) {
  const manifest = JSON.parse(fs.readFileSync(path.join(t.webBuild, "manifest.webmanifest"), "utf8"));
  const icons = manifest.icons.map((icon) => `${icon.sizes}=${iconOf(path.join(t.webBuild, icon.src), icon.purpose)}`);
  const wanted = ["192x192=any 192x192 clear", "512x512=any 512x512 clear", "192x192=maskable 192x192 opaque", "512x512=maskable 512x512 opaque"];
  t.check("the manifest is valid: name, standalone, theme colour, icons at 192 and 512, plain and maskable",
    manifest.name === "KESTRANO" && manifest.display === "standalone" && manifest.theme_color &&
    icons.join(" ") === wanted.join(" "), icons.join(" "));
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const build = document.querySelector("meta[name=kestrano-build]").content;
    const cache = await caches.open(`kestrano-${build}`);
    const cached = (await cache.keys()).map((request) => new URL(request.url).pathname);
    return { active: registration.active.state, build, names: await caches.keys(), cached, controlled: !!navigator.serviceWorker.controller };
  });
  t.check("the service worker is active and caches the build's files under the build's name",
    worker.active === "activated" && worker.names.includes(`kestrano-${worker.build}`) && worker.cached.includes("/kestrano.wasm") &&
    worker.cached.includes("/"), JSON.stringify({ ...worker, cached: worker.cached.length }));
  const favicon = await page.evaluate(async () => [(await fetch("/favicon.ico", { cache: "no-store" })).status, (await fetch("/")).status]);
  t.check("favicon.ico and the root are served", favicon.join(" ") === "200 200", favicon.join(" "));
}

// A first visit moves each file of the build over the network once: the service worker fills its cache
// from what the page has fetched, not by fetching everything again.
export async function checkOneDownload(t) {
  const { context, page } = await freshPage(t.browser);
  const before = { ...t.server.sent, files: [...t.server.sent.files] };
  await openGame(page, t.server);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const build = document.querySelector("meta[name=kestrano-build]").content;
    const cache = await caches.open(`kestrano-${build}`);
    return (await cache.keys()).length;
  });
  const sent = t.server.sent.bytes - before.bytes;
  const files = t.server.sent.files.slice(before.files.length);
  // The source map is for a developer's tools, which fetch it only when opened.
  const names = fs.readFileSync(path.join(t.webBuild, "dist-files.txt"), "utf8").trim().split("\n").filter((name) => !name.endsWith(".map"));
  const needed = names.reduce((sum, name) => sum + fs.statSync(path.join(t.webBuild, name)).size, 0);
  const twice = files.filter((name, i) => files.indexOf(name) !== i);
  t.check("a first visit sends at most 1.1 times the bytes of the files the page needs",
    sent <= 1.1 * needed, `${sent} bytes sent for ${needed} (${(sent / needed).toFixed(3)} times); sent twice: ${twice.join(" ") || "none"}`);
  await context.close();
  return sent / needed;
}

// With the network off, a reload reaches the menu from the service worker's cache.
export async function checkOffline(t, page, figures) {
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  await waitForState(page, "key");
  figures.offlineMenuMs = await page.evaluate(() => window.kestrano.firstKeyWaitMs);
  t.check("offline, a reload after one visit reaches the menu", true, `${figures.offlineMenuMs.toFixed(0)} ms`);
  // The files panel names the program's licence and the fonts', which come from the worker's cache too.
  const licences = await page.evaluate(() => Promise.all([...document.querySelectorAll("#licences a")].map(async (link) => {
    const response = await fetch(link.getAttribute("href"));
    return `${link.getAttribute("href")}: ${response.ok ? (await response.text()).split("\n")[0] : response.status}`;
  })));
  t.check("offline, the files panel's licences are there, the program's and the fonts'",
    licences.join("; ") === "LICENSE.txt: MIT License; FONTS-LICENSE.txt: Attribution-ShareAlike 4.0 International", licences.join("; "));
  await session.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

// The folder a host needs, gzipped, with the pack's gallery.
export function distFigures(t) {
  const levelTool = path.join(t.root, "build/kestrano-level");
  const run = spawnSync(path.join(t.root, "tools/web-dist.sh"), [t.webBuild, levelTool], { encoding: "utf8" });
  const dist = path.join(t.webBuild, "dist");
  const all = fs.readdirSync(dist, { recursive: true }).map((name) => path.join(dist, name));
  const gzipped = all.filter((file) => file.endsWith(".gz")).reduce((sum, file) => sum + fs.statSync(file).size, 0);
  const plain = fs.readFileSync(path.join(t.webBuild, "dist-files.txt"), "utf8").trim().split("\n");
  t.check("web-dist writes each file a host needs with its .gz", run.status === 0 && plain.every((name) => fs.existsSync(path.join(dist, name + ".gz"))),
    run.stderr);
  const gallery = path.join(dist, "gallery/index.html");
  const shown = fs.existsSync(gallery) ? (fs.readFileSync(gallery, "utf8").match(/<figure>/g) || []).length : 0;
  t.check("web-dist writes the pack's gallery, a picture and a link for each level", shown === 14, `${shown} levels`);
  return gzipped;
}
