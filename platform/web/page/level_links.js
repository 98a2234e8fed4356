// Levels as links: a link opened plays its level in a scratch folder, which the player may keep under a free name;
// each level of the folder gives its own link.
import { levelFileName, levelLink, readLink, readSet, recordedWays } from "./bridge.js";
import { FIRST_LEVEL_FILE, LEVEL_BYTES, LEVEL_EXTENSION, LEVEL_FILE_PATTERN, PACK_FOLDER, SCRATCH_OPTION, SET_MAGIC, WATCH_OPTION } from "./facts.js";
import { dosUpper } from "./files_panel.js";
import { closePanel, openPanel, openPanelName } from "./layout.js";
import { pageAddress, showShare } from "./share.js";

const KEPT_NAME = "LINK";  // a kept level is offered the first free one of LINK1, LINK2, ...

const element = (id) => document.getElementById(id);

// What the page lends: say(text) on the page line, idle() an instance of the program that never runs,
// folder() the player's folder ({ files: name to bytes, put(name, bytes) }), playersRun() the ordinary run's
// setup and startRun(setup).
let hooks = null;
let shownLink = null;  // the link of the run under way, or null in the player's folder
let ways = [];  // the ways the last game won its levels by

// The setup of a run in a scratch folder that holds the link's level alone as level 1, as kestrano-launch
// --play plays a file: its saves are kept nowhere.
function scratchRun(link) {
  return { files: new Map([[FIRST_LEVEL_FILE, link.level]]), arguments: [SCRATCH_OPTION], scratch: true, link };
}

// The setup of a run that shows the link's way played on its level (the program reads the link again), and
// then offers to play the level: its first button, and "Play again" too.
function watchRun(link, text) {
  return { ...scratchRun(link), arguments: [SCRATCH_OPTION, WATCH_OPTION, text], watch: true, ended: watched, again: scratchRun(link) };
}

// The setup of a run in a scratch folder that holds a level set's levels as LEVEL1.KSL, LEVEL2.KSL, ...: the set
// played as the game plays its folder, its saves and its scores kept nowhere, the player's folder left alone.
function setRun(set) {
  const files = new Map(set.levels.map((level, n) => [LEVEL_FILE_PATTERN.replace("{n}", String(n + 1)), level]));
  return { files, arguments: [SCRATCH_OPTION], scratch: true, set };
}

const SET_MARK = "#KS";  // a level set link's part from its "#"

// A set file's bytes brought in by upload: { setup } of its run when they hold a set, { message } when they
// start as one but hold none, {} for any other file.
export async function openedSetFile(bytes) {
  if (String.fromCharCode(...bytes.subarray(0, SET_MAGIC.length)) !== SET_MAGIC) return {};
  const read = readSet(await hooks.idle(), { bytes });
  if (read.message) return { message: `The level set was not opened (${read.message}).` };
  return { setup: setRun(read) };
}

// Plays the set of an uploaded file, or says why not; false for a file that is no set.
export async function playSetFile(bytes) {
  const opened = await openedSetFile(bytes);
  if (opened.message) hooks.say(opened.message);
  if (opened.setup) {
    history.replaceState(null, "", pageAddress());
    hooks.startRun(opened.setup);
  }
  return Boolean(opened.setup || opened.message);
}

// The run the page's address asks for: { setup } for a link that holds a level or a level set, { message } for
// one that holds none, {} without a link.
export async function openedLink() {
  if (!location.href.includes("#")) return {};
  if (location.hash.startsWith(SET_MARK)) {
    const set = readSet(await hooks.idle(), { text: location.hash });
    if (set.message) return { message: `The link in the address was not opened (${set.message}); the game starts as usual.` };
    return { setup: setRun(set) };
  }
  // A bare "#" has an empty location.hash; the reader says that nothing follows it.
  const read = readLink(await hooks.idle(), location.hash || "#");
  if (read.message) return { message: `The link in the address was not opened (${read.message}); the game starts as usual.` };
  return { setup: read.moves ? watchRun(read, location.hash) : scratchRun(read) };
}

// What the page offers once the way has been watched, beside watching it again.
function watched() {
  return { text: "That was the link's way through its level.", button: "Play it yourself", action: () => hooks.startRun(scratchRun(shownLink)) };
}

// Whether the player's folder has the file, as each run of it sees the folder: its stored files and the
// level pack it is seeded with.
function folderHas(instance, name) {
  const names = [...hooks.folder().files.keys(), ...instance.FS.readdir(PACK_FOLDER)];
  return names.some((known) => dosUpper(known) === dosUpper(name));
}

// The first free name of LINK1, LINK2, ... that the editor's rule keeps as itself.
function freeName(instance) {
  for (let n = 1; ; n += 1) {
    const name = `${KEPT_NAME}${n}`;
    if (!folderHas(instance, levelFileName(instance, name))) return name;
  }
}

function showKeep(instance) {
  element("keep-name").value = freeName(instance);
  openPanel("keep");
  element("keep-name").select();
}

// Keeps the linked level in the player's folder under the name typed, as the editor would save it; a name the
// folder has already is refused, so nothing of the player's is replaced.
async function keep() {
  const instance = await hooks.idle();
  const typed = element("keep-name").value;
  const name = levelFileName(instance, typed);
  if (!name) return hooks.say(`The editor would not save a level as ${typed} (a blank name, a / or a \\): choose another name.`);
  if (folderHas(instance, name)) return hooks.say(`Your folder has ${name} already: choose another name.`);
  closePanel();
  element("link-keep").hidden = true;
  try {
    await hooks.folder().put(name, shownLink.level);
    hooks.say(`The level is kept in your folder as ${name}.`);
  } catch (error) {
    hooks.say(`The level is in your folder as ${name} for now, but the browser did not keep it (${error.message}).`);
  }
}

// Back to the player's own folder: the address loses the link, so a reload opens the folder too.
function leave() {
  history.replaceState(null, "", pageAddress());
  hooks.startRun(hooks.playersRun());
}

// A run starts, or the tab has stopped its run (null): the link's buttons are offered for a link's run alone.
export function linkRunStarted(setup) {
  shownLink = setup && setup.link ? setup.link : null;
  ways = [];
  element("link-way").hidden = true;
  element("link-keep").hidden = !shownLink;
  element("link-leave").hidden = !shownLink && !(setup && setup.set);
  if (openPanelName() === "keep") closePanel();
  if (setup && setup.set) {
    hooks.say(`The level set ${setup.set.title}, ${setup.set.levels.length} levels, in a folder of its own: its scores are its own, and your folder is left as it is.`);
  }
  if (!shownLink) return;
  if (setup.watch) hooks.say(`A level from a link, its way of ${shownLink.moves} moves played for you (Space pauses, Right steps, + and - change the pace, ESC leaves); your folder is left as it is.`);
  else hooks.say(`A level from a link, as ${FIRST_LEVEL_FILE} of a folder of its own: your folder is left as it is.`);
}

// The key goes to the keep box's name field, never to the game.
export const ownsLinkKey = (event) => event.target instanceof Node && element("keep").contains(event.target);

// The buttons of a level in the files panel: its link, to copy or share; none for a file too short to be a level.
export function linkButtons(file) {
  if (!dosUpper(file.name).endsWith(`.${LEVEL_EXTENSION}`) || file.bytes.length < LEVEL_BYTES) return [];
  const button = document.createElement("button");
  button.textContent = "Link";
  button.addEventListener("click", async () => {
    const url = `${pageAddress()}#${levelLink(await hooks.idle(), file.bytes)}`;
    showShare(`The link to ${file.name}`, url);
  });
  return [button];
}

// The way through one level the last game won, in the share box, with a button for each other one.
function showWay(way) {
  showShare(`Your way through level ${way.level} of your last game, ${way.moves} moves`, `${pageAddress()}#${way.fragment}`);
  const others = ways.filter((other) => other !== way).map((other) => {
    const button = document.createElement("button");
    button.textContent = `level ${other.level}`;
    button.addEventListener("click", () => showWay(other));
    return button;
  });
  element("share-choices").replaceChildren(...others);
}

// A game has been recorded (the bytes of its replay): the ways it won its levels by can be shared, the last
// level's first.
export async function gameRecorded(bytes) {
  ways = recordedWays(await hooks.idle(), bytes);
  element("link-way").hidden = ways.length === 0;
}

export function startLinks(lent) {
  hooks = lent;
  element("link-keep").addEventListener("click", async () => showKeep(await hooks.idle()));
  element("link-leave").addEventListener("click", leave);
  element("link-way").addEventListener("click", () => showWay(ways.at(-1)));
  element("keep").addEventListener("submit", (event) => {
    event.preventDefault();
    keep();
  });
  element("keep-cancel").addEventListener("click", closePanel);
}
