// The browser test: the page in headless Chromium, its canvas compared pixel for pixel with kestrano-script's pictures.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import { checkEarlierFolder, checkFailedLoads, checkFiles, checkInstall, checkLayout, checkLevelNames, checkOffline, checkOneDownload, checkStorageFaults,
  checkTabs, distFigures } from "./app_checks.mjs";
import { compareFrame } from "./frames.mjs";
import { checkBadLinks, checkKeptSets, checkLevelLinks, checkOfflineAddresses, checkRecordings, checkSetLinks, checkWayLinks } from "./link_checks.mjs";
import { checkParBest } from "./par_best_checks.mjs";
import { check, launchChromium, pageState, pressKeys, readCanvas, results, runChecks, serveFolder, waitForState } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB_BUILD = path.join(ROOT, "build-web");
const SCRIPT_TOOL = path.join(ROOT, "build/kestrano-script");
const IDLE_SECONDS = 3;
const LATE_PROGRAM_MS = 1000;
// The most kestrano.wasm may weigh as brotli sends it.
const PROGRAM_BROTLI_LIMIT = 110000;
const HIGH_SCORE_NAME = "WEB\u00EB";  // typed as a keyboard with the letter types it
const HIGH_SCORE_BYTES = "WEB\x89";     // as code page 437 stores it: e with diaeresis is 137
const SAVED_LEVEL = "WEBLEVEL";
const typed = (text) => `"${text}"`;  // a script word that types the text

// The walks through the program, before and after a reload of the page: after each step's keys the page
// waits for a key (or has ended), and its canvas must equal the headless program's SHOT of that name
// after the same keys. The high-score table is not compared: its date, time and colours come from the clock.
const FIRST_VISIT = [
  { shot: "menu", keys: [] },
  { shot: "level-1", keys: ["ENTER"], timed: "levelStartMs" },
  { shot: "level-1-moved", keys: ["RIGHT"], timed: "moveMs" },
  { shot: "game-lost", keys: ["ESC"] },
  { shot: "name-prompt", keys: ["ENTER"] },
  { shot: "", keys: [typed(HIGH_SCORE_NAME + "X"), "BKSP", "ENTER"] },
  { shot: "menu-after-high-scores", keys: ["ENTER"] },
  { shot: "information", keys: ["DOWN", "DOWN", "ENTER"] },
  { shot: "menu-after-information", keys: [typed("x")] },
  { shot: "file-chooser", keys: ["UP", "ENTER"] },
  { shot: "new-level", keys: ["ESC"] },
  { shot: "tile-placed", keys: ["RIGHT", "LEFT", "DOWN", "ENTER"] },
  { shot: "save-prompt", keys: ["F1"] },
  { shot: "menu-after-save", keys: [typed(SAVED_LEVEL), "ENTER"] },
];
const AFTER_RELOAD = [
  { shot: "menu-after-reload", keys: [] },
  { shot: "file-chooser-after-reload", keys: ["DOWN", "ENTER"] },
  { shot: "new-level-after-reload", keys: ["ESC"] },
  { shot: "menu-after-editor", keys: ["ESC"] },
  { shot: "game-ended", keys: ["DOWN", "DOWN", "DOWN", "ENTER"], state: "ended" },
];


// A folder holding the level pack, as the page's folder holds it on a first visit.
function packFolder(work, name = "headless") {
  const folder = path.join(work, name);
  fs.mkdirSync(folder);
  for (const name of fs.readdirSync(path.join(WEB_BUILD, "pack"))) {
    fs.copyFileSync(path.join(WEB_BUILD, "pack", name), path.join(folder, name));
  }
  return folder;
}

// Runs kestrano-script on a script given as text; it ends with 0, or 1 after the error screen.
function runScriptTool(args, script) {
  const run = spawnSync(SCRIPT_TOOL, [...args, "-"], { input: script, encoding: "latin1" });
  if (run.status !== 0 && run.status !== 1) throw new Error(`kestrano-script ended with ${run.status}: ${run.stderr}`);
}

function scriptOf(walk) {
  return walk.map((step) => [...step.keys, ...(step.shot ? ["SHOT", step.shot] : [])].join(" ")).join("\n") + "\n";
}

// Runs kestrano-script over the check screen and both walks, in one folder as the page keeps one, and
// gives the folders of its pictures and files.
function headlessRun(work, freeKb) {
  const shots = path.join(work, "shots");
  fs.mkdirSync(shots);
  const folder = packFolder(work);
  const common = ["--dir", folder, "--shots", shots, "--free-kb", String(freeKb)];
  runScriptTool([...common, "--pause-shots"], "SHOT check-screen\n");
  runScriptTool(common, scriptOf(FIRST_VISIT));
  runScriptTool(common, scriptOf(AFTER_RELOAD));
  return { shots, folder };
}

// The CPU time in seconds of a process and all its descendants, from /proc (Linux's clock ticks of 1/100 s).
function processTreeSeconds(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync("/proc").filter((entry) => /^\d+$/.test(entry))) {
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
    } catch (e) {
      continue;  // the process has gone
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const inTree = (pid) => pid === rootPid || (parents.has(pid) && pid > 1 && inTree(parents.get(pid)));
  let total = 0;
  for (const [pid, used] of ticks) if (inTree(pid)) total += used;
  return total / 100;
}

// While the menu waits for a key: the share of the page's main thread that is busy (Chromium's own
// measure), and the share of one core that all of Chromium's processes use.
async function idleCpuShares(page, browser) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const busy = async () => (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const pid = browser.process().pid;
  const before = [await busy(), processTreeSeconds(pid)];
  await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
  const after = [await busy(), processTreeSeconds(pid)];
  return { mainThread: (after[0] - before[0]) / IDLE_SECONDS, chromium: (after[1] - before[1]) / IDLE_SECONDS };
}

function webBytes() {
  return ["kestrano.wasm", "kestrano.js"].reduce((sum, name) => sum + fs.statSync(path.join(WEB_BUILD, name)).size, 0);
}

// The program as a host sends it: brotli at its best, as tools/web-dist.sh writes it.
function checkProgramSize(figures) {
  const program = fs.readFileSync(path.join(WEB_BUILD, "kestrano.wasm"));
  figures.wasmBrotli = zlib.brotliCompressSync(program, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  check(`kestrano.wasm is under ${PROGRAM_BROTLI_LIMIT / 1000} KB brotli`, figures.wasmBrotli < PROGRAM_BROTLI_LIMIT,
    `${program.length} bytes, ${figures.wasmBrotli} brotli`);
}

// Compares the canvas with the headless picture of that name; a canvas that differs is kept beside it.
function checkCanvas(name, canvasPng, shots) {
  const [ok, detail] = compareFrame(canvasPng, path.join(shots, name + ".png"));
  if (!ok) fs.writeFileSync(path.join(shots, name + "-canvas.png"), canvasPng);
  check(`canvas shows ${name}`, ok, detail && `${detail} (pictures in ${shots})`);
}

// The time from the last key press to the program's next key wait, the screen shown.
async function keyToWaitMs(page) {
  return page.evaluate(() => window.kestrano.lastKeyWaitMs - window.kestranoKeyDefaults.at(-1)[2]);
}

async function walkThrough(page, walk, shots, figures = {}) {
  for (const step of walk) {
    await pressKeys(page, step.keys);
    await waitForState(page, step.state || "key");
    if (step.timed) figures[step.timed] = await keyToWaitMs(page);
    if (step.shot) checkCanvas(step.shot, await readCanvas(page), shots);
  }
}

// A file of the page's folder as text, or null when it is not there.
async function pageFile(page, name) {
  return page.evaluate((file) => {
    try {
      return Array.from(window.Module.FS.readFile("/kestrano/" + file)).map((c) => String.fromCharCode(c)).join("");
    } catch (e) {
      return null;
    }
  }, name);
}

// Notes, for every key press, whether the page's default action was stopped; the game's handler runs
// before this one, since it listens on the window as the press comes in.
function watchKeyDefaults() {
  window.addEventListener("keydown", (event) => {
    (window.kestranoKeyDefaults ||= []).push([event.key, event.defaultPrevented, event.timeStamp]);
  });
}

async function checkGameKeysStayInThePage(page) {
  const presses = await page.evaluate(() => window.kestranoKeyDefaults);
  const gameKeys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "F1", "Backspace", "Enter"];
  const pressed = new Set(presses.map(([key]) => key));
  const missing = gameKeys.filter((key) => !pressed.has(key));
  const letThrough = presses.filter(([key, stopped]) => gameKeys.includes(key) && !stopped).map(([key]) => key);
  const scrolled = await page.evaluate(() => window.scrollY);
  check("arrow keys, F1, Backspace and Enter go to the game and leave the page alone",
    missing.length === 0 && letThrough.length === 0 && scrolled === 0,
    `not pressed: ${missing.join(" ") || "none"}; default left: ${letThrough.join(" ") || "none"}; scrolled ${scrolled}`);
}

// The page's folder as names and sizes, and the line under the canvas.
async function pageFolder(page) {
  return page.evaluate(() => JSON.stringify({
    line: document.getElementById("status").textContent,
    files: window.Module.FS.readdir("/kestrano").filter((n) => n[0] !== ".").map((n) => [n, window.Module.FS.stat("/kestrano/" + n).size]),
  }));
}

// What went wrong with a file of the page that should be as wanted.
function describeFile(got, wanted) {
  if (got === wanted) return "";
  if (got === null) return "missing";
  return `${got.length} bytes, ${JSON.stringify(got.slice(0, 40))}..., wanted ${wanted.length}, ${JSON.stringify(wanted.slice(0, 40))}...`;
}

// Waits until every file the program wrote is saved in the browser.
async function waitForSaves(page) {
  await page.waitForFunction(() => window.kestrano.saves > 0 && window.kestrano.saving === 0, { timeout: 15000, polling: 20 });
}

// Everything the page asked for came from the test's own server.
function checkNothingFromOutside(requests, server) {
  const outside = requests.filter(({ url }) => !url.startsWith(server.address + "/") && !/^(data|blob|about):/.test(url));
  check("the page asks for nothing from outside", outside.length === 0, outside.map(({ url }) => url).join(" "));
}

// A first visit's scripts: the page's one module (page.HASH.js), the program's loader (kestrano.js, fetched and
// run from its bytes) and the service worker, each sent once.
function checkScripts(requests, server) {
  const modules = requests.filter(({ url, type }) => type === "script" && !url.startsWith("blob:")).map(({ url }) => new URL(url).pathname);
  const sent = server.sent.files.filter((name) => name.endsWith(".js"));
  const names = [...sent].sort();
  check("the page runs one script of its own, and the server sends it, the program's loader and the service worker, each once",
    modules.length === 1 && /^\/page\.[0-9a-f]+\.js$/.test(modules[0]) && names.length === 3 && names[0] === "kestrano.js" &&
    `/${names[1]}` === modules[0] && names[2] === "sw.js", `scripts ${modules.join(" ")}; sent ${sent.join(" ")}`);
}

async function firstVisit(page, browser, server, work, figures) {
  const requests = [];
  page.on("request", (request) => requests.push({ url: request.url(), type: request.resourceType() }));
  await page.evaluateOnNewDocument(watchKeyDefaults);
  await page.goto(`${server.address}/`);
  check("the page is in standards mode", (await page.evaluate(() => document.compatMode)) === "CSS1Compat");
  await waitForState(page, "pause");
  const checkScreen = await readCanvas(page);
  const headless = headlessRun(work, (await pageState(page)).freeKb);
  checkCanvas("check-screen", checkScreen, headless.shots);
  await waitForState(page, "key");
  figures.menuMs = (await pageState(page)).firstKeyWaitMs;
  figures.idle = await idleCpuShares(page, browser);
  await walkThrough(page, FIRST_VISIT, headless.shots, figures);
  await checkGameKeysStayInThePage(page);
  checkNothingFromOutside(requests, server);
  checkScripts(requests, server);
  await waitForSaves(page);
  figures.saveToCommitMs = await page.evaluate(() => window.kestrano.lastCommitAt - window.kestranoKeyDefaults.at(-1)[2]);
  return headless;
}

// The reload gets the program late, long after the saved folder could have loaded: the folder must
// be there all the same.
async function afterReload(page, server, headless, scoresBefore) {
  server.delays[".wasm"] = LATE_PROGRAM_MS;
  await page.reload();
  await walkThrough(page, AFTER_RELOAD.slice(0, 1), headless.shots);
  delete server.delays[".wasm"];
  const level = await pageFile(page, SAVED_LEVEL + ".KSL");
  const savedLevel = fs.readFileSync(path.join(headless.folder, SAVED_LEVEL + ".KSL"), "latin1");
  check("the saved level is still there after a reload", level === savedLevel, describeFile(level, savedLevel));
  const scores = await pageFile(page, "KESTRANO.HIG");
  check("the new high score is still there after a reload",
    scores === scoresBefore && scores.includes(HIGH_SCORE_BYTES), describeFile(scores, scoresBefore));
  if (level !== savedLevel || scores !== scoresBefore) console.log("the page's folder after the reload:", await pageFolder(page));
  await walkThrough(page, AFTER_RELOAD.slice(1), headless.shots);
  await checkEndOffersPlayAgain(page, /^KESTRANO has ended\.$/);
}

// The line under the canvas says the game has ended, and the page offers to play again.
async function checkEndOffersPlayAgain(page, wanted) {
  const [line, offered] = await page.evaluate(() => [document.getElementById("status").textContent, !document.getElementById("again").hidden]);
  check("the page says the game has ended and offers to play again", wanted.test(line) && offered, `${line}; play again offered: ${offered}`);
}

// Play again starts the program afresh in the same page, its folder as it was.
async function playAgain(page, headless, shot) {
  await page.click("#again");
  await waitForState(page, "key");
  checkCanvas(shot, await readCanvas(page), headless.shots);
}

// A folder in place of LEVEL1.KSL: "START GAME" ends on the error screen, in the page as in the
// headless program; after its key the page offers to play again, and that run has the level back.
async function errorScreen(page, headless) {
  await playAgain(page, headless, "menu-after-reload");
  await page.evaluate(() => {
    window.Module.FS.unlink("/kestrano/LEVEL1.KSL");
    window.Module.FS.mkdir("/kestrano/LEVEL1.KSL");
  });
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "key");
  const canvas = await readCanvas(page);
  const folder = path.join(path.dirname(headless.folder), "broken");
  fs.cpSync(headless.folder, folder, { recursive: true });
  fs.rmSync(path.join(folder, "LEVEL1.KSL"));
  fs.mkdirSync(path.join(folder, "LEVEL1.KSL"));
  const freeKb = (await pageState(page)).freeKb;
  runScriptTool(["--dir", folder, "--shots", headless.shots, "--free-kb", String(freeKb)], "ENTER SHOT error-screen\n");
  checkCanvas("error-screen", canvas, headless.shots);
  check("the error screen's bell sounds through Web Audio", (await pageState(page)).bells === 1);
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "ended");
  await checkEndOffersPlayAgain(page, /^KESTRANO has ended after an error\.$/);
  await playAgain(page, headless, "menu-after-reload");
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "key");
  checkCanvas("level-1", await readCanvas(page), headless.shots);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-web-"));
  const server = await serveFolder(WEB_BUILD);
  const browser = await launchChromium(path.join(work, "profile"));
  const figures = { bytes: webBytes() };
  checkProgramSize(figures);
  try {
    const page = await browser.newPage();
    page.on("pageerror", (error) => console.log("page error:", error.message));
    const headless = await firstVisit(page, browser, server, work, figures);
    const t = { check, browser, server, work, webBuild: WEB_BUILD, root: ROOT, shots: headless.shots,
      runScript: runScriptTool, checkCanvas: (name, png) => checkCanvas(name, png, headless.shots),
      packFolder: (name) => packFolder(work, name) };
    await checkInstall(t, page);
    await checkOffline(t, page, figures);
    await afterReload(page, server, headless, await pageFile(page, "KESTRANO.HIG"));
    await errorScreen(page, headless);
    figures.firstVisitShare = await checkOneDownload(t);
    await checkLayout(t);
    await checkFiles(t);
    await checkLevelNames(t);
    await checkLevelLinks(t);
    await checkBadLinks(t);
    await checkSetLinks(t);
    await checkKeptSets(t);
    await checkWayLinks(t);
    await checkParBest(t);
    await checkOfflineAddresses(t);
    await checkRecordings(t);
    await checkTabs(t);
    await checkStorageFaults(t);
    await checkEarlierFolder(t);
    await checkFailedLoads(t);
    figures.distGzip = distFigures(t);
  } finally {
    await browser.close();
    server.close();
    if (results.every((r) => r.ok)) fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`figures: kestrano.wasm + kestrano.js ${figures.bytes} bytes (${(figures.bytes / 1048576).toFixed(2)} MiB), ` +
    `kestrano.wasm ${figures.wasmBrotli} bytes brotli; ` +
    `menu on screen ${figures.menuMs?.toFixed(0)} ms after the page was opened; from the key to the next key ` +
    `wait, the screen shown: level 1 started ${figures.levelStartMs?.toFixed(1)} ms, a move ${figures.moveMs?.toFixed(1)} ms; ` +
    `while the menu waits ${IDLE_SECONDS} s for a key, the page's main thread is busy ${(100 * figures.idle.mainThread).toFixed(2)} % ` +
    `of the time and all of Chromium's processes use ${(100 * figures.idle.chromium).toFixed(1)} % of one core; ` +
    `offline, the menu on screen ${figures.offlineMenuMs?.toFixed(0)} ms after the reload; from the save key to the ` +
    `level's IndexedDB commit ${figures.saveToCommitMs?.toFixed(1)} ms; the dist folder gzipped ${figures.distGzip} bytes; ` +
    `a first visit sends ${figures.firstVisitShare?.toFixed(3)} times the bytes of the build's files`);
}

await runChecks("the browser test", main);
