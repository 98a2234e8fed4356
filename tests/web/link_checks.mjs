// Levels and ways that travel as links, and the games the page records: links opened, kept, refused, shared.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { freshPage, openGame, storedFiles, textOf, upload } from "./app_checks.mjs";
import { compareBoard } from "./frames.mjs";
import { WAIT_MS, pageState, pressKeys, readCanvas, serveFolder, waitForState } from "./page.mjs";

const LINKED = "LEVEL5.KSL";  // the pack's level the links hold
const RECORDINGS = "KESTRANO-recordings";
const RECORDINGS_KEPT = 100;  // the recorder's last games, besides the best of each level set
const WATCH_MOVE_MS = 125;

export function levelTool(t, args) {
  const run = spawnSync(path.join(t.root, "build/kestrano-level"), args, { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`kestrano-level ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

export const packFile = (t, name) => path.join(t.webBuild, "pack", name);

// kestrano-level link of a pack level, with the way `solve` finds through it or without one, the page's address
// its start.
function linkOf(t, name, withWay, base = `${t.server.address}/`) {
  const args = ["link", packFile(t, name), "--base", base];
  if (withWay) {
    const way = path.join(t.work, `${name}.way`);
    fs.writeFileSync(way, levelTool(t, ["solve", packFile(t, name)]));
    args.push("--moves", way);
  }
  return levelTool(t, args).trim();
}

const wayOf = (t, name) => levelTool(t, ["solve", packFile(t, name)]).trim().split(/\s+/);

// Opens the address as a new load of the page (not a jump to another "#" of the same page).
async function openAddress(page, address, state = "key") {
  await page.goto("about:blank");
  await page.goto(address);
  if (state) await waitForState(page, state);
}

const folderNames = (page) => page.evaluate(() => window.Module.FS.readdir("/kestrano").filter((name) => name[0] !== ".").sort());
const folderFile = (page, name) => page.evaluate((file) => String.fromCharCode(...window.Module.FS.readFile(`/kestrano/${file}`)), name);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// A share sheet that notes what it is given, as a browser that has one.
export function stubShareSheet() {
  navigator.share = (data) => {
    window.kestranoShared = data;
    return Promise.resolve();
  };
}

// The link of a level as the files panel's box shows it, and what its copy and share buttons gave.
async function panelLink(page, name) {
  await page.click("#files-button");
  await page.evaluate((file) => [...document.querySelectorAll("#files-list li")].find((row) => row.textContent.startsWith(`${file} `))
    .querySelectorAll("button")[1].click(), name);
  await page.waitForSelector("#share:not([hidden])", { timeout: WAIT_MS });
  const url = await page.$eval("#share-url", (input) => input.value);
  await page.click("#share-copy");
  await page.click("#share-send");
  await page.waitForFunction(() => window.kestranoShared, { timeout: WAIT_MS });
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const shared = await page.evaluate(() => window.kestranoShared.url);
  await page.click("#share-close");
  return { url, copied, shared };
}

// Types a name into the keep box and keeps the level under it; gives the page line after.
async function keepAs(page, name) {
  const before = await textOf(page, "status");
  await page.click("#link-keep");
  const offered = await page.$eval("#keep-name", (input) => input.value);
  await page.$eval("#keep-name", (input) => (input.value = ""));
  await page.type("#keep-name", name);
  await page.keyboard.press("Enter");
  await page.waitForFunction((old) => document.getElementById("status").textContent !== old, { timeout: WAIT_MS }, before);
  return { offered, line: await textOf(page, "status") };
}

// The board the link's level shows once START GAME is chosen is kestrano-level render's of the file.
async function checkLinkedBoard(t, page) {
  const picture = path.join(t.shots, "linked-board.png");
  levelTool(t, ["render", packFile(t, LINKED), picture]);
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "key");
  const canvas = await readCanvas(page);
  const [ok, detail] = compareBoard(canvas, picture);
  if (!ok) fs.writeFileSync(path.join(t.shots, "linked-board-canvas.png"), canvas);
  t.check(`a level link plays its level: the board is kestrano-level render's of ${LINKED}`, ok, detail);
}

// The panel's link of a level is kestrano-level's; opened, it plays the level alone in a scratch folder and
// the stored folder stays as it was, whatever the game writes, until the level is kept under a free name.
export async function checkLevelLinks(t) {
  const { context, page } = await freshPage(t.browser, [stubShareSheet]);
  await context.overridePermissions(t.server.address, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await openGame(page, t.server);
  await upload(page, t.work, "MINE.KSL", "the player's own level");
  const link = linkOf(t, LINKED, false);
  const fromPanel = await panelLink(page, LINKED);
  t.check("the files panel's link of a level is kestrano-level link's, from the page's address, copied and shared as it is",
    fromPanel.url === link && fromPanel.copied === link && fromPanel.shared === link,
    `${fromPanel.url}; copied ${fromPanel.copied === link}, shared ${fromPanel.shared === link}`);
  const stored = await storedFiles(page);
  await openAddress(page, link);
  const level = fs.readFileSync(packFile(t, LINKED), "latin1");
  const names = await folderNames(page);
  t.check("a level link's folder holds its level alone, as LEVEL1.KSL", same(names, ["LEVEL1.KSL"]) &&
    (await folderFile(page, "LEVEL1.KSL")) === level, names.join(" "));
  await checkLinkedBoard(t, page);
  await pressKeys(page, ["RIGHT", "ESC", "ENTER", '"LINKED"', "ENTER"]);
  await waitForState(page, "key");
  const scores = (await folderNames(page)).includes("KESTRANO.HIG");
  await page.waitForFunction(() => window.Module.FS.readdir("/recordings").length > 2, { timeout: WAIT_MS });
  t.check("a game of a linked level changes nothing stored: not the folder, not the recordings", scores &&
    same(await storedFiles(page), stored) && same(await storedFiles(page, RECORDINGS), {}), Object.keys(await storedFiles(page)).join(" "));
  for (const [typed, file] of [["mine", "MINE.KSL"], ["level2", "LEVEL2.KSL"]]) {
    const taken = await keepAs(page, typed);
    t.check(`the level is not kept under a name the folder has, stored or from the pack: ${file}`,
      taken.line.includes(`has ${file} already`) && same(await storedFiles(page), stored), taken.line);
  }
  const kept = await keepAs(page, "kept");
  const now = await storedFiles(page);
  t.check("kept, the level is stored under the name typed, offered a free one first, and nothing else changes",
    kept.offered === "LINK1" && now["KEPT.KSL"] === level && same({ ...now, "KEPT.KSL": undefined }, { ...stored, "KEPT.KSL": undefined }),
    `${kept.offered}; ${kept.line}`);
  await page.click("#link-leave");
  await waitForState(page, "key");
  const back = await folderNames(page);
  t.check("'My levels' plays the player's folder again, the kept level in it, and the address has no link",
    back.includes("KEPT.KSL") && back.includes("MINE.KSL") && (await folderFile(page, "LEVEL1.KSL")) !== level && !page.url().includes("#"),
    `${page.url()}: ${back.join(" ")}`);
  await context.close();
}

// ---- Links that hold no level -------------------------------------------------

// CRC-16 (0x1021, from 0xFFFF) and URL-safe base64, for a link whose frame is whole but holds no level.
function crc16(bytes) {
  let crc = 0xFFFF;
  for (const byte of bytes) {
    crc ^= byte << 8;
    for (let bit = 0; bit < 8; bit += 1) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  return crc;
}

function frameLink(body) {
  const framed = [body.length, ...body];
  const crc = crc16(framed);
  return `#K1${Buffer.from([...framed, crc >> 8, crc & 0xFF]).toString("base64url")}`;
}

const BAD_LINKS = [
  { name: "cut short", link: (good) => good.slice(0, -8), wanted: /cut short/ },
  { name: "damaged", link: (good) => good.slice(0, 40) + (good[40] === "A" ? "B" : "A") + good.slice(41), wanted: /damaged/ },
  { name: "of an unknown version", link: (good) => good.replace("#K1", "#K2"), wanted: /version 2, which this program cannot read/ },
  { name: "whole but holding no level", link: (good) => good.split("#")[0] + frameLink([0, 0, 0]), wanted: /holds no valid level/ },
  { name: "that is no level link", link: (good) => `${good.split("#")[0]}#top`, wanted: /no level link/ },
  { name: "that is a bare \"#\"", link: (good) => `${good.split("#")[0]}#`, wanted: /no level link: nothing follows "#"/ },
  { name: "that is its mark and version alone", link: (good) => `${good.split("#")[0]}#K1`, wanted: /no level link/ },
];

// Each says so in one line and starts the game as usual, in the player's folder, saving nothing.
export async function checkBadLinks(t) {
  const { context, page } = await freshPage(t.browser);
  await openGame(page, t.server);
  await upload(page, t.work, "MINE.KSL", "the player's own level");
  const stored = await storedFiles(page);
  const good = linkOf(t, LINKED, false);
  for (const bad of BAD_LINKS) {
    await openAddress(page, bad.link(good));
    const line = await textOf(page, "status");
    const names = await folderNames(page);
    t.checkCanvas("menu", await readCanvas(page));
    t.check(`a link ${bad.name} is told in one line, and the game starts as usual with nothing saved`,
      bad.wanted.test(line) && /starts as usual/.test(line) && !line.includes("\n") && names.includes("MINE.KSL") &&
      names.includes(LINKED) && same(await storedFiles(page), stored), line);
  }
  await context.close();
}

// ---- A level set in a link, or uploaded ---------------------------------------

// A level's 384 bytes: each row padded to 20 cells with walls, 14 rows, then the 104 blanks.
const levelText = (rows) => Array.from({ length: 14 }, (_, r) => (rows[r] || "").padEnd(20, "0")).join("") + " ".repeat(104);

// A set of the levels by Tester, made by kestrano-level from the folder `name` of the work folder into NAME.KSS (in
// capitals), and its link.
function madeSet(t, name, title, levels) {
  const folder = path.join(t.work, name);
  fs.mkdirSync(folder);
  levels.forEach((level, n) => fs.writeFileSync(path.join(folder, `LEVEL${n + 1}.KSL`), level, "latin1"));
  const setFile = path.join(t.work, `${name.toUpperCase()}.KSS`);
  levelTool(t, ["set", folder, setFile, "--title", title, "--author", "Tester"]);
  return { folder, levels, setFile, link: levelTool(t, ["link", setFile, "--base", `${t.server.address}/`]).trim() };
}

// A set link plays the set's levels as LEVEL1.KSL, LEVEL2.KSL, ... of a folder of its own, through to its
// win, and nothing stored changes: not the player's folder, not the pack's scores; an uploaded set file too.
export async function checkSetLinks(t) {
  const { folder, levels, setFile, link } = madeSet(t, "set", "Two", [levelText(["2338"]), levelText(["28"])]);
  const { context, page } = await freshPage(t.browser);
  await openGame(page, t.server);
  await upload(page, t.work, "MINE.KSL", "the player's own level");
  const stored = await storedFiles(page);
  const setFolder = async () => {
    const names = await folderNames(page);
    const bytes = await Promise.all(names.map((name) => folderFile(page, name)));
    return same(names, ["LEVEL1.KSL", "LEVEL2.KSL"]) && same(bytes, levels);
  };
  await openAddress(page, link);
  const line = await textOf(page, "status");
  t.check("a set link's folder holds its levels alone, as LEVEL1.KSL and LEVEL2.KSL, byte for byte, and the page names the set",
    (await setFolder()) && line.includes('"Two" by Tester, 2 levels'), line);
  const keys = ["ENTER", "RIGHT", "RIGHT", "RIGHT", "RIGHT"];
  await pressKeys(page, keys);
  await waitForState(page, "key");
  t.runScript(["--dir", folder, "--shots", t.shots], `${keys.join(" ")} SHOT set-won\n`);
  t.checkCanvas("set-won", await readCanvas(page));
  t.check("the set played through to its win changes nothing stored", same(await storedFiles(page), stored));
  await page.click("#link-leave");
  await waitForState(page, "key");
  const told = await upload(page, t.work, "TWO.KSS", fs.readFileSync(setFile));
  await waitForState(page, "key");
  t.check("an uploaded set file plays as a folder of its own too, and is not stored",
    (await setFolder()) && same(await storedFiles(page), stored) && told.includes('"Two" by Tester'), told);
  await context.close();
}

// ---- A level set kept --------------------------------------------------------

const KEPT_SET = "KEPT-BY-TESTER";  // the name the page gives the set "Kept" by Tester

// The roles and names of what the page offers a screen reader, as [{ role, name }].
async function offered(page) {
  const flat = (node) => [{ role: node.role, name: node.name }, ...(node.children || []).flatMap(flat)];
  return flat(await page.accessibility.snapshot());
}

// Chooses the folder the game plays in with the files panel's keys alone: an arrow (which the game does not
// take) on the choice, Tab to its button and Enter; gives whether the game took none of those keys, and the
// choice's role and name.
async function chooseFolder(page, arrow) {
  await page.click("#files-button");
  const choice = (await offered(page)).find((node) => node.role === "combobox");
  const taken = (await pageState(page)).keysTaken;
  await page.focus("#files-folder");
  await page.keyboard.press(arrow);
  await page.keyboard.press("Tab");
  const untouched = (await pageState(page)).keysTaken === taken && (await page.evaluate(() => document.activeElement.id)) === "files-folder-play";
  await page.evaluate(() => (window.kestrano.before = true));
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !window.kestrano.before, { timeout: WAIT_MS });  // a new run's figures
  await waitForState(page, "key");
  return { untouched, choice };
}

// The high-score table as the game shows it, from its menu.
async function highScoresShown(page) {
  await pressKeys(page, ["DOWN", "DOWN", "DOWN", "ENTER"]);
  await waitForState(page, "key");
  const shown = await textOf(page, "screen-lines");
  await pressKeys(page, ["ENTER"]);
  await waitForState(page, "key");
  return shown;
}

// A set link played to its win with a score, then kept: a folder of its own (its levels, its score, its
// recordings) that a reload plays again, and the files panel chooses between it and the pack's folder, whose
// files and scores stay as they were; the keep and the choice by keyboard, named for a screen reader.
export async function checkKeptSets(t) {
  const { levels, link } = madeSet(t, "kept", "Kept", [levelText(["2A8"]), levelText(["28"])]);
  const { context, page } = await freshPage(t.browser);
  await openGame(page, t.server);
  await pressKeys(page, ["ENTER", "RIGHT", "ESC", "ENTER", '"PACKER"', "ENTER"]);
  await waitForState(page, "key");
  await page.waitForFunction(() => window.kestrano.saving === 0 && window.kestrano.commits > 0, { timeout: WAIT_MS });
  const pack = await storedFiles(page);
  const packRecordings = await storedFiles(page, RECORDINGS);
  await openAddress(page, link);
  t.check("a set's run offers to keep it, a button named for what it does", (await offered(page)).some((node) => node.role === "button" && node.name === "Keep this set"));
  await pressKeys(page, ["ENTER", "RIGHT", "RIGHT", "ENTER", "RIGHT", "ENTER", '"SETTER"', "ENTER"]);
  await waitForState(page, "key");
  await page.focus("#set-keep");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("is kept as"), { timeout: WAIT_MS });
  const kept = await storedFiles(page, `KESTRANO-set-${KEPT_SET}`);
  t.check("kept, the set is a folder of its own: its levels as LEVEL1.KSL and LEVEL2.KSL, the score its game made, its recordings",
    same(Object.keys(kept).sort(), ["KESTRANO.HIG", "LEVEL1.KSL", "LEVEL2.KSL"]) && kept["LEVEL1.KSL"] === levels[0] &&
    kept["LEVEL2.KSL"] === levels[1] && kept["KESTRANO.HIG"].includes("SETTER") &&
    Object.keys(await storedFiles(page, `KESTRANO-set-${KEPT_SET}-recordings`)).length > 0, Object.keys(kept).join(" "));
  t.check("keeping a set leaves the pack's folder and recordings as they were, and the address without its link",
    same(await storedFiles(page), pack) && same(await storedFiles(page, RECORDINGS), packRecordings) && !page.url().includes("#"), page.url());
  await openAddress(page, `${t.server.address}/`);
  const reloaded = await folderNames(page);
  t.check("a reload plays the kept set's folder, its levels and its scores alone", same(reloaded, ["KESTRANO.HIG", "LEVEL1.KSL", "LEVEL2.KSL"]) &&
    (await highScoresShown(page)).includes("SETTER"), reloaded.join(" "));
  const { untouched, choice } = await chooseFolder(page, "ArrowUp");
  t.check("the files panel's choice of folder is named for what it chooses", choice?.name === "The game plays in", choice?.name);
  const shown = await highScoresShown(page);
  t.check("the files panel plays the pack's folder again, its scores as they were, by keys the game does not take",
    untouched && (await folderNames(page)).includes("LEVEL5.KSL") && (await folderFile(page, "KESTRANO.HIG")) === pack["KESTRANO.HIG"] &&
    shown.includes("PACKER") && !shown.includes("SETTER"), shown);
  await openAddress(page, `${t.server.address}/`);
  const packAgain = (await folderNames(page)).includes("LEVEL5.KSL");
  await chooseFolder(page, "ArrowDown");
  t.check("the choice outlasts a reload, and the kept set, chosen again, shows its own high score",
    packAgain && (await highScoresShown(page)).includes("SETTER") && same(await storedFiles(page), pack), `pack after the reload: ${packAgain}`);
  await context.close();
}

// ---- A way in a link, and the ways the page's games won ---------------------

// A link with a way shows it played, a move every 125 ms, to the end box the game shows after those keys; then
// the level played by hand and won offers its way as the same link.
export async function checkWayLinks(t) {
  const { context, page } = await freshPage(t.browser);
  const link = linkOf(t, LINKED, true);
  const way = wayOf(t, LINKED);
  const opened = Date.now();
  await openAddress(page, link, "");
  await page.waitForFunction(() => window.kestrano && window.kestrano.state === "ended", { timeout: WAIT_MS + way.length * WATCH_MOVE_MS });
  const took = Date.now() - opened;
  const folder = path.join(t.work, "linked");
  fs.mkdirSync(folder);
  fs.copyFileSync(packFile(t, LINKED), path.join(folder, "LEVEL1.KSL"));
  t.runScript(["--dir", folder, "--shots", t.shots], `ENTER ${way.join(" ")} SHOT way-won\n`);
  t.checkCanvas("way-won", await readCanvas(page));
  const offered = await page.$eval("#notice-button", (button) => (button.hidden ? "" : button.textContent));
  t.check("the way is played at its pace, and then the level is offered to play", offered === "Play it yourself" &&
    took >= way.length * WATCH_MOVE_MS, `${way.length} moves in ${took} ms; offered: ${offered}`);
  t.check("the finished way's first button has the focus", (await focusedId(page)) === "notice-button", await focusedId(page));
  await page.keyboard.press("Enter");
  await waitForState(page, "key");
  t.check("Enter on it plays the level: the menu of its folder, the game area focused",
    (await screenName(page)) === "KESTRANO: Main menu" && (await focusedId(page)) === "screen", `${await screenName(page)}, ${await focusedId(page)}`);
  await pressKeys(page, ["ENTER", ...way]);
  await waitForState(page, "key");
  await page.waitForSelector("#link-way:not([hidden])", { timeout: WAIT_MS });
  await page.click("#link-way");
  const shared = await page.$eval("#share-url", (input) => input.value);
  t.check("the way the level was won by in the page is offered as a link, kestrano-level link's of that way", shared === link, shared);
  await context.close();
}

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
const screenName = (page) => page.$eval("#screen", (canvas) => canvas.getAttribute("aria-label"));

// After a watched way, "Play again" plays the level too, instead of watching the way again.
async function playAgainAfterWay(page) {
  await page.waitForFunction(() => window.kestrano && window.kestrano.state === "ended", { timeout: 4 * WAIT_MS });
  await page.keyboard.press("Tab");
  const focused = await focusedId(page);
  await page.keyboard.press("Enter");
  await waitForState(page, "key");
  return { focused, screen: await screenName(page) };
}

// Each kind of address the page is opened at, with the server stopped and the browser's HTTP cache empty: the
// service worker answers each from its cache, and the game plays. The links are kestrano-level link's, from the
// page's old name (--base .../kestrano.html) as from its folder, with a query a chat or a host adds.
export async function checkOfflineAddresses(t) {
  const server = await serveFolder(t.webBuild);
  const { context, page } = await freshPage(t.browser);
  await openGame(page, server);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
  });
  const level = linkOf(t, LINKED, false, `${server.address}/kestrano.html`);
  const way = linkOf(t, LINKED, true, `${server.address}/index.html`).replace("#", "?from=chat#");
  server.close();
  const session = await page.createCDPSession();
  await session.send("Network.clearBrowserCache");
  const plays = async () => {
    await pressKeys(page, ["ENTER"]);
    await waitForState(page, "key");
    return screenName(page);
  };
  const addresses = [
    { kind: "the plain page", address: `${server.address}/`, play: plays },
    { kind: "the page as index.html with a query", address: `${server.address}/index.html?utm_source=x`, play: plays },
    { kind: "the page as kestrano.html", address: `${server.address}/kestrano.html`, play: plays },
    { kind: "a level link to kestrano.html", address: level, play: plays },
    { kind: "a way link with a query", address: way, play: () => playAgainAfterWay(page).then((got) => `${got.focused} ${got.screen}`) },
  ];
  const wanted = { [way]: "again KESTRANO: Main menu" };
  for (const { kind, address, play } of addresses) {
    await openAddress(page, address, kind === "a way link with a query" ? "" : "key");
    const got = await play();
    t.check(`offline, ${kind} opens and plays`, got === (wanted[address] || "KESTRANO: Game"), `${address}: ${got}`);
  }
  await context.close();
}

// ---- The recordings' store --------------------------------------------------

// Stores replays under their names in the page's recordings database, before the page opens.
async function seedRecordings(page, server, replays) {
  await page.goto(`${server.address}/favicon.ico`);
  await page.evaluate((entries, database) => new Promise((resolve, reject) => {
    const request = indexedDB.open(database, 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction("files", "readwrite");
      for (const [name, bytes] of entries) transaction.objectStore("files").put(new Uint8Array(bytes), name);
      transaction.oncomplete = () => resolve(request.result.close());
    };
  }), replays, RECORDINGS);
}

const recordingName = (n) => `GAME-${String(n).padStart(6, "0")}.KSR`;

// A full store of the same lost game: the page's next game is stored after them and the store is thinned as
// the recorder thins its folder, the last 100 games and the best of the level set (the earliest of equals).
export async function checkRecordings(t) {
  const { context, page } = await freshPage(t.browser);
  const file = path.join(t.work, "lost.ksr");
  const keys = ["ENTER", "ESC", "ENTER", '"REC"', "ENTER"];
  t.runScript(["--dir", t.packFolder("recorded"), "--record", file], `${keys.join(" ")}\n`);
  const replay = [...fs.readFileSync(file)];
  const seeded = RECORDINGS_KEPT + 1;
  await seedRecordings(page, t.server, Array.from({ length: seeded }, (_, i) => [recordingName(i + 1), replay]));
  await openGame(page, t.server);
  await pressKeys(page, keys);
  await waitForState(page, "key");
  const next = recordingName(seeded + 1);
  await page.waitForFunction((database, gone, added) => new Promise((resolve) => {
    indexedDB.open(database).onsuccess = (event) => {
      const request = event.target.result.transaction("files").objectStore("files").getAllKeys();
      request.onsuccess = () => resolve(!request.result.includes(gone) && request.result.includes(added));
    };
  }), { timeout: WAIT_MS, polling: 100 }, RECORDINGS, recordingName(2), next);
  const names = Object.keys(await storedFiles(page, RECORDINGS)).sort();
  const wanted = [recordingName(1), ...Array.from({ length: RECORDINGS_KEPT }, (_, i) => recordingName(i + 3))].sort();
  t.check("a game of the page is stored among the recordings, which keep the last 100 and the best of its level set",
    same(names, wanted) && names.includes(next), `${names.length} stored: ${names[0]} ${names[1]} ... ${names.at(-1)}`);
  const folder = await storedFiles(page);
  t.check("the recordings are kept apart from the game's folder", Object.keys(folder).every((name) => !name.endsWith(".KSR")),
    Object.keys(folder).join(" "));
  await context.close();
}
