// The browser test of the page for a screen reader: its accessibility tree, the live region, the keyboard's focus, level 1 played by ear.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { WAIT_MS, check, launchChromium, pageState, pressKeys, runChecks, serveFolder, waitForState } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB_BUILD = path.join(ROOT, "build-web");
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MENU_ITEMS = ["START GAME", "LEVEL EDITOR", "INFORMATION", "HIGHSCORES", "EXIT GAME"];
const typed = (text) => `"${text}"`;


// ---- What the accessibility tree holds --------------------------------------------------------------

// The whole tree as Chromium gives it to assistive technology: [{ role, name, properties, text }], where
// text is what a node and its descendants say.
async function axTree(page) {
  const session = await page.target().createCDPSession();
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const said = (node) => node.role?.value === "StaticText" ? node.name?.value || "" :
    (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(said).join("");
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value || "", description: node.description?.value || "", text: said(node),
    properties: Object.fromEntries((node.properties || []).map((p) => [p.name, p.value?.value])),
  }));
}

const gameArea = (tree) => tree.find((node) => node.role === "application");

// What the live region holds now, a line a paragraph.
const liveRegion = (page) => page.evaluate(() => [...document.getElementById("said").children].map((p) => p.textContent));

const saidCount = async (page) => (await pageState(page)).said;

// Presses keys, then waits until the program waits again; gives what the live region holds then.
async function pressAndHear(page, keys) {
  await pressKeys(page, keys);
  await waitForState(page, "key");
  return liveRegion(page);
}

// The where key: answered by the page without a key taken by the program.
async function whereKey(page) {
  const before = await saidCount(page);
  await page.keyboard.press("F2");
  await page.waitForFunction((count) => window.kestrano.said > count, { timeout: WAIT_MS, polling: 20 }, before);
  return (await liveRegion(page)).join(" ");
}

async function checkFromTheLoad(page, server) {
  const response = await fetch(`${server.address}/`);
  const html = await response.text();
  check("the live region is in the page as it loads", /<div id="said"[^>]*aria-live="polite"/.test(html));
  check("the page line is a status region as it loads", /<span id="status" role="status"/.test(html));
  const tree = await axTree(page);
  check("the accessibility tree holds the status line", tree.some((node) => node.role === "status"));
  check("the accessibility tree holds the live region", tree.some((node) => node.properties.live === "polite"));
}

async function checkMenu(page) {
  let tree = await axTree(page);
  const area = gameArea(tree);
  check("the game area is an application named after the menu", area?.name === "KESTRANO: Main menu", area?.name);
  const items = tree.filter((node) => node.role === "option").map((node) => node.name);
  check("the tree names the menu's five items", MENU_ITEMS.every((item) => items.includes(item)), items.join(", "));
  const chosen = () => tree.filter((node) => node.role === "option" && node.properties.selected).map((node) => node.name);
  check("the tree names the chosen item", chosen().join() === "START GAME", chosen().join());
  const heard = await pressAndHear(page, ["DOWN"]);
  tree = await axTree(page);
  check("a step of the mark says the item and the tree follows it",
    heard.join() === "LEVEL EDITOR" && chosen().join() === "LEVEL EDITOR", `${heard} / ${chosen()}`);
  await pressAndHear(page, ["UP"]);
}

async function checkGame(page) {
  let heard = await pressAndHear(page, ["ENTER"]);
  check("a game says its name and the counters", heard.join("|") === "Game|LEVEL: 1 LIFES: 1 MONEY: 0 SWIM: 0", heard.join("|"));
  check("the game area is named after the game", gameArea(await axTree(page))?.name === "KESTRANO: Game");
  heard = await pressAndHear(page, ["RIGHT"]);
  check("after a move in level 1 the live region holds the counters and the message",
    heard.join() === "LEVEL: 1 LIFES: 1 MONEY: 10 SWIM: 0 OH, A LITTE BIT MONEY!", heard.join());
  heard = await pressAndHear(page, ["LEFT"]);
  check("the step back is said", heard.join() === "I CAN'T MOVE BACKWART!", heard.join());
  heard = await pressAndHear(page, ["UP"]);
  check("a step into a wall says what stood in the way", heard.join() === "WALL", heard.join());
  const around = await whereKey(page);
  check("the where key says the four squares and the way to the exit",
    around === "Up: WALL. Down: WALL. Left: WAY. Right: + 10 MONEY. EXIT (NEXT LEVEL): 16 right, 11 down.", around);
  heard = await pressAndHear(page, ["ESC"]);
  check("the end of the game is said", heard.join() === "YOU LOOSE!", heard.join());
}

async function checkNamePrompt(page) {
  let heard = await pressAndHear(page, ["ENTER"]);
  check("the name prompt is said", heard.join("|") === "YOU HAVE REACHED A NEW HIGHSCORE!!!|PLEASE ENTER YOUR NAME:", heard.join("|"));
  const field = (await axTree(page)).find((node) => node.role === "textbox");
  check("the name field is named for what it asks", field?.name === "Your name for the high-score table", field?.name);
  heard = await pressAndHear(page, [typed("A")]);
  const more = await pressAndHear(page, [typed("l")]);
  check("each letter typed says the name so far", heard.join() === "A" && more.join() === "Al", `${heard} / ${more}`);
  await pressAndHear(page, ["ENTER"]);
  const lines = await page.evaluate(() => [...document.querySelectorAll("#screen-lines li")].map((li) => li.textContent));
  const tree = await axTree(page);
  check("the high-score table is readable as text", lines.length === 42 && /^1\., 10, Al, \S+, \S+$/.test(lines[2]) &&
    tree.some((node) => node.role === "listitem" && node.text === lines[2]), lines.slice(0, 3).join(" / "));
  await pressAndHear(page, [typed("x")]);  // back to the menu
}

async function checkInformation(page) {
  await pressAndHear(page, ["DOWN", "DOWN", "ENTER"]);
  const tree = await axTree(page);
  const items = tree.filter((node) => node.role === "listitem").map((node) => node.text);
  check("the information screen is readable as text", items.includes("PLAYER, WALL") && items.includes("+ 1000 MONEY, UNDERGROUND WAY"),
    items.join(" / "));
  await pressAndHear(page, [typed("x"), "UP", "UP"]);
}

// The chooser's options are the file names alone, its key help the list's description; the editor says no square
// off the board, and F2 there tells the cursor's square, the four around it and the tile chosen; its save field
// is named for what it asks.
async function checkEditor(page) {
  let heard = await pressAndHear(page, ["DOWN", "ENTER"]);
  let tree = await axTree(page);
  const options = tree.filter((node) => node.role === "option").map((node) => node.name);
  const list = tree.find((node) => node.role === "listbox");
  check("the chooser's options are the file names alone", options.length >= 14 && options.every((name) => /^[A-Z0-9]+\.KSL$/.test(name)),
    options.join(", "));
  check("the chooser's key help is the list's description, said once",
    list?.description === "ENTER = LOAD, ESC = NEW, \u2191 UP = SELECT, \u2193 DOWN = SELECT" &&
    heard.filter((line) => line === "ESC = NEW").length === 1, `${list?.description} / ${heard.join(" / ")}`);
  heard = await pressAndHear(page, ["ESC"]);
  check("the new level's first words name no square off the board", heard.at(-1) === "WAY, column 2, row 2" &&
    !heard.some((line) => /row 15/.test(line)), heard.join(" / "));
  heard = await pressAndHear(page, ["RIGHT", typed("+"), "ENTER"]);
  const around = await whereKey(page);
  check("a square edited by ear: F2 tells the cursor's square, those around it and the tile chosen",
    around === "Cursor: + 10 MONEY, column 3, row 2. Up: WALL. Down: WAY. Left: WAY. Right: WAY. Tile chosen: + 10 MONEY.",
    `${heard.join(" / ")} // ${around}`);
  await pressAndHear(page, ["F1"]);
  tree = await axTree(page);
  const field = tree.find((node) => node.role === "textbox");
  check("the save field is named for what it asks", field?.name === "Name of the level file", field?.name);
  await pressAndHear(page, [typed("EAR"), "ENTER"]);
}

async function checkFocus(page) {
  const active = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
  check("the game area has the focus", (await active()) === "screen", await active());
  const taken = (await pageState(page)).keysTaken;
  let tabs = 0;
  while ((await active()) !== "files-button" && tabs < 10) {
    await page.keyboard.press("Tab");
    tabs += 1;
  }
  check("Tab reaches the files button", (await active()) === "files-button", `after ${tabs} presses`);
  await page.keyboard.press("Enter");
  const open = await page.evaluate(() => !document.getElementById("files").hidden);
  check("Enter on the files button opens the panel, and the game takes no key", open && (await pageState(page)).keysTaken === taken);
  await page.keyboard.press(" ");
  const closed = await page.evaluate(() => document.getElementById("files").hidden);
  check("Space on it closes the panel and gives the keys back to the game area",
    closed && (await pageState(page)).keysTaken === taken && (await active()) === "screen", await active());
  for (let i = 0; i < tabs; i += 1) await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  for (let i = 0; i < tabs; i += 1) await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  check("Shift+Tab goes back to the game area", (await active()) === "screen", await active());
}

// ---- Focus after a panel ------------------------------------------------------------------------------

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// Tab until the control has the focus; false when it is not reached.
async function tabTo(page, id) {
  for (let tabs = 0; tabs < 40 && (await focusedId(page)) !== id; tabs += 1) await page.keyboard.press("Tab");
  return (await focusedId(page)) === id;
}

async function pressControl(page, id) {
  if (!(await tabTo(page, id))) throw new Error(`Tab never reaches #${id}`);
  await page.keyboard.press("Enter");
}

// Whether the game takes the next key: a DOWN, then an UP to leave the menu as it was.
async function gameTakesKeys(page) {
  for (const key of ["ArrowDown", "ArrowUp"]) {
    const taken = (await pageState(page)).keysTaken;
    await page.keyboard.press(key);
    const took = await page.waitForFunction((before) => window.kestrano.keysTaken > before, { timeout: 3000, polling: 20 }, taken)
      .then(() => true, () => false);
    if (!took) return false;
  }
  return true;
}

// Each panel opened by the keyboard alone, and each of its ways out; the help is a panel where the header has
// given way (a window 500 px high), the keep box on a link's level.
const PANELS = [
  { name: "files", open: ["files-button"], button: "files-close" },
  { name: "share", open: ["files-button", "files-link"], button: "share-close" },
  { name: "keep", link: true, open: ["link-keep"], button: "keep-cancel" },
  { name: "help", open: ["help-button"], button: "help-button" },
];
const WAYS_OUT = {
  "Esc": (page) => page.keyboard.press("Escape"),
  "its button": (page, panel) => pressControl(page, panel.button),
  "a tap outside": (page) => page.$eval("#stage", (stage) => stage.getBoundingClientRect().toJSON()).then((box) => page.mouse.click(box.x + 4, box.y + 4)),
};

async function openPanelByKeys(page, panel) {
  for (const id of panel.open) {
    if (id === "files-link") {
      await page.$eval("#files-list button:nth-of-type(2)", (button) => (button.id = "files-link"));
    }
    await pressControl(page, id);
  }
  await page.waitForFunction((name) => document.body.dataset.panel === name, { timeout: WAIT_MS }, panel.name);
}

async function checkPanelFocus(browser, server) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 500 });
  const level = path.join(WEB_BUILD, "pack", "LEVEL1.KSL");
  const link = spawnSync(path.join(ROOT, "build/kestrano-level"), ["link", level, "--base", `${server.address}/`], { encoding: "utf8" }).stdout.trim();
  const wrong = [];
  for (const panel of PANELS) {
    for (const [way, close] of Object.entries(WAYS_OUT)) {
      await page.goto("about:blank");
      await page.goto(panel.link ? link : `${server.address}/`);
      await waitForState(page, "key");
      await openPanelByKeys(page, panel);
      await close(page, panel);
      const closed = await page.evaluate(() => !document.body.dataset.panel);
      const focused = await focusedId(page);
      const takes = await gameTakesKeys(page);
      if (!closed || focused !== "screen" || !takes) wrong.push(`${panel.name} by ${way}: closed ${closed}, focus on ${focused}, game takes keys ${takes}`);
    }
  }
  check(`each panel (${PANELS.map((p) => p.name).join(", ")}) closed by Esc, its button or a tap outside gives the keys back to the game`,
    wrong.length === 0, wrong.join("; "));
  await page.close();
}

// Every control's accessible name holds the text it shows (a touch key's sign too), and a touch key's says what it
// does besides: on a phone, where the touch keys are shown.
async function checkControlNames(browser, server) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await page.goto(`${server.address}/`);
  await waitForState(page, "key");
  const wrong = [];
  for (const button of await page.$$("button")) {
    const shown = (await button.evaluate((b) => (b.checkVisibility() ? b.textContent.trim() : ""))) || "";
    if (!shown) continue;
    const { name } = (await page.accessibility.snapshot({ root: button, interestingOnly: false })) || {};
    const words = (text) => ` ${text.toLowerCase().split(/[\s:,]+/).join(" ")} `;
    const touchKey = await button.evaluate((b) => Boolean(b.closest("#touch-keys")));
    if (!words(name || "").includes(words(shown)) || (touchKey && words(name).length < words(shown).length + 8)) wrong.push(`${shown} named ${name}`);
  }
  check("every control's accessible name holds the text it shows", wrong.length === 0, wrong.join(", "));
  await page.close();
}

// At a fractional scale (a 1366 x 768 laptop) the player sees the sharp copy of the picture, which takes no
// key and is hidden from the tree; the game area is still the one application, focused, named after the
// screen, and it takes the keys.
async function checkSharpPicture(browser, server) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(`${server.address}/`);
  await waitForState(page, "key");
  const seen = await page.evaluate(() => ({
    sharp: document.getElementById("stage").hasAttribute("data-sharp"),
    shown: ["screen", "sharp"].filter((id) => document.getElementById(id).checkVisibility({ checkOpacity: true })),
    hidden: document.getElementById("sharp").getAttribute("aria-hidden"),
    focused: document.activeElement?.id,
  }));
  check("at a fractional scale the sharp copy is the picture shown, hidden from the tree",
    seen.sharp && seen.shown.join() === "sharp" && seen.hidden === "true", JSON.stringify(seen));
  const areas = (await axTree(page)).filter((node) => node.role === "application");
  check("there the game area is the one application, focused and named after the menu",
    areas.length === 1 && areas[0].name === "KESTRANO: Main menu" && areas[0].properties.focused === true && seen.focused === "screen",
    areas.map((area) => `${area.name} ${JSON.stringify(area.properties)}`).join(" / "));
  const heard = await pressAndHear(page, ["DOWN"]);
  check("and it takes the game's keys", heard.join(" ").includes("LEVEL EDITOR"), heard.join(" / "));
  await page.close();
}

// ---- Level 1 played by ear ----------------------------------------------------------------------------

const STEPS = [
  { side: "Up", key: "UP", dx: 0, dy: -1, back: "Down" }, { side: "Down", key: "DOWN", dx: 0, dy: 1, back: "Up" },
  { side: "Left", key: "LEFT", dx: -1, dy: 0, back: "Right" }, { side: "Right", key: "RIGHT", dx: 1, dy: 0, back: "Left" },
];

function parseAround(said) {
  const sides = Object.fromEntries([...said.matchAll(/(Up|Down|Left|Right): ([^.]*)\./g)].map((m) => [m[1], m[2]]));
  const across = said.match(/(\d+) (right|left)/);
  const down = said.match(/(\d+) (down|up)\./);
  return { sides, right: across ? Number(across[1]) * (across[2] === "right" ? 1 : -1) : 0,
    down: down ? Number(down[1]) * (down[2] === "down" ? 1 : -1) : 0 };
}

// The open side that brings the exit nearest, squares visited before counting against it; never the way back.
function chooseStep(around, lastSide, visits) {
  let best = null;
  for (const step of STEPS) {
    if (around.sides[step.side] === "WALL" || step.back === lastSide) continue;
    const where = `${around.right - step.dx},${around.down - step.dy}`;
    const score = Math.abs(around.right - step.dx) + Math.abs(around.down - step.dy) + 10 * (visits.get(where) || 0);
    if (!best || score < best.score) best = { step, score, where };
  }
  return best;
}

async function playLevelOneByEar(browser, server) {
  const page = await browser.newPage();
  await page.goto(`${server.address}/`);
  await waitForState(page, "key");
  await pressAndHear(page, ["ENTER"]);
  const visits = new Map();
  let lastSide = "";
  for (let move = 0; move < 100; move += 1) {
    const around = parseAround(await whereKey(page));
    const choice = chooseStep(around, lastSide, visits);
    if (!choice) break;
    visits.set(choice.where, (visits.get(choice.where) || 0) + 1);
    lastSide = choice.step.side;
    const heard = await pressAndHear(page, [choice.step.key]);
    if (heard[0] === "Game" && heard[1]?.startsWith("LEVEL: 2 ")) {
      check("level 1 of the pack is played to its exit by what the page says alone", true, `${move + 1} moves, then ${heard[1]}`);
      await page.close();
      return;
    }
  }
  check("level 1 of the pack is played to its exit by what the page says alone", false);
  await page.close();
}

// A level with a wall in the straight way to the exit and water to cross, a swimming charge on the way: played by
// a walker that learns the walls from the blocked steps it hears (not from the where key's sides) and steps into
// the water only with a charge, as the status row says.
const WATER_LEVEL = [
  "00000000000000000000",
  "02360333333333333330",
  ...Array(3).fill("03333333333333333330"),
  "07777777777777777770",
  "03333333333333333380",
  ...Array(6).fill("03333333333333333330"),
  "00000000000000000000",
];
const WALKER_STEPS = [...STEPS].reverse();  // right and down first: the charge lies to the right of the start

function chooseHeardStep(around, lastSide, blocked, swim) {
  let best = null;
  for (const step of WALKER_STEPS) {
    const here = `${around.right},${around.down}`;
    if (step.back === lastSide || blocked.has(`${here} ${step.side}`)) continue;
    if (around.sides[step.side] === "WATER (-1 SWIM)" && swim < 1) continue;
    const score = Math.abs(around.right - step.dx) + Math.abs(around.down - step.dy);
    if (!best || score < best.score) best = { step, score, here };
  }
  return best;
}

async function playWaterLevelByEar(browser, server, work) {
  const file = path.join(work, "WATER.KSL");
  fs.writeFileSync(file, WATER_LEVEL.join("").padEnd(384, " "), "latin1");
  const link = spawnSync(path.join(ROOT, "build/kestrano-level"), ["link", file, "--base", `${server.address}/`], { encoding: "utf8" }).stdout.trim();
  const page = await browser.newPage();
  await page.goto(link);
  await waitForState(page, "key");
  await pressAndHear(page, ["ENTER"]);
  const blocked = new Set();
  const heardAll = [];
  let lastSide = "";
  let swim = 0;
  for (let move = 0; move < 80; move += 1) {
    const around = parseAround(await whereKey(page));
    const choice = chooseHeardStep(around, lastSide, blocked, swim);
    if (!choice) break;
    const heard = await pressAndHear(page, [choice.step.key]);
    heardAll.push(...heard);
    if (heard.join() === "WALL") {
      blocked.add(`${choice.here} ${choice.step.side}`);
      continue;
    }
    lastSide = choice.step.side;
    const counters = heard.join(" ").match(/SWIM: (\d+)/);
    if (counters) swim = Number(counters[1]);
    if (heard.some((line) => line === "YOU WIN!" || line.startsWith("LEVEL: 2 "))) break;
  }
  const won = heardAll.some((line) => line === "YOU WIN!" || line.startsWith("LEVEL: 2 "));
  check("a level with a wall in the way and water to cross is played to its exit by what is said alone",
    won && heardAll.includes("WALL") && heardAll.some((line) => line.includes("I LIKE SWIMMING!")), heardAll.join(" / "));
  await page.close();
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-reader-"));
  const server = await serveFolder(WEB_BUILD);
  const browser = await launchChromium(path.join(work, "profile"));
  try {
    const page = await browser.newPage();
    page.on("pageerror", (error) => check("the page runs without an error", false, error.message));
    await page.goto(`${server.address}/`);
    await waitForState(page, "key");
    await checkFromTheLoad(page, server);
    await checkMenu(page);
    await checkGame(page);
    await checkNamePrompt(page);
    await checkInformation(page);
    await checkEditor(page);
    await checkFocus(page);
    await page.close();
    await checkPanelFocus(browser, server);
    await checkControlNames(browser, server);
    await checkSharpPicture(browser, server);
    await playLevelOneByEar(browser, server);
    await playWaterLevelByEar(browser, server, work);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await runChecks("the reader test", main);
