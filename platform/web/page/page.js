// The page's own work: loads the game with its progress shown, holds the folder for this tab, starts each run and keeps each save.
import { attach, levelFileName, newRun, stop } from "./bridge.js";
import { startCaptions } from "./captions.js";
import { FOLDER, PROGRAM_FACTORY, PROGRAM_FILES, SCRATCH_OPTION } from "./facts.js";
import { startFilesPanel } from "./files_panel.js";
import { openChosenFolder, ownsFolderKey, setRunStarted, showFolders, startKeptSets } from "./kept_sets.js";
import { closePanel, onPanelClosed, startLayout, takePageKey } from "./layout.js";
import { gameRecorded, linkButtons, linkRunStarted, openedLink, ownsLinkKey, playSetFile, startLinks } from "./level_links.js";
import { takeFocusKey } from "./reader.js";
import { startParBest } from "./par_best.js";
import { openRecordings, recordedGames, recordingAt, recordingSaved, writeRecordings } from "./recordings.js";
import { pageAddress, startShare } from "./share.js";
import { openDatabase, openFolder } from "./store.js";
import { folderLock } from "./tab_lock.js";
import { startPads } from "./web_pad.js";
import { giveKeysToGame, startTouch } from "./web_touch.js";

const LOAD_LIMIT_MS = 30000;
const [PROGRAM_SCRIPT, PROGRAM_CODE, PROGRAM_DATA] = PROGRAM_FILES;
const HOW_TO_SERVE = document.getElementById("status").dataset.howToServe;  // kestrano.html's own line
const LOST_FILES = "levels and scores are lost when the page is closed or reloaded";

const element = (id) => document.getElementById(id);
const page = { program: null, folder: null, folderName: "", run: null, setup: null, idle: null, lock: null, loaded: false, away: false, panel: null };
const progress = new Map(PROGRAM_FILES.map((name) => [name, { loaded: 0, total: 0 }]));

function say(text) {
  element("status").textContent = text;
  element("status").title = text;
}

// The page's message in the stage, in the place of the game's picture: the title, a text, and a `button` with
// its `action`, "Play again", both or none. At the end of a run (where "Play again" is offered) its first button
// takes the focus, so that Enter presses it; the notice of a tab that lost the folder leaves the focus alone.
function notice(text, { button = "", action = null, again = false } = {}) {
  element("notice-about").hidden = true;
  element("notice-progress").hidden = true;
  element("notice-text").textContent = text;
  element("notice-button").textContent = button;
  element("notice-button").hidden = !button;
  element("notice-button").onclick = action;
  element("again").hidden = !again;
  element("notice").hidden = false;
  if (again) (button ? element("notice-button") : element("again")).focus({ preventScroll: true });
}

// The message gives way to the game's picture, and the keys go back to the game.
function hideNotice() {
  const focused = element("notice").contains(document.activeElement);
  element("notice").hidden = true;
  if (focused) giveKeysToGame();
}

// ---- Loading ----------------------------------------------------------------

class LoadFailure extends Error {}

const kilobytes = (bytes) => Math.round(bytes / 1024);
const ofTotal = ({ loaded, total }) => `${kilobytes(loaded)}${total >= loaded && total > 0 ? ` of ${kilobytes(total)}` : ""} KB`;

function progressText() {
  return PROGRAM_FILES.map((name) => `${name} ${ofTotal(progress.get(name))}`).join(", ");
}

// The loading screen's bar and figure: all of the program's files together.
function showProgress() {
  const all = { loaded: 0, total: 0 };
  for (const { loaded, total } of progress.values()) {
    all.loaded += loaded;
    all.total += total;
  }
  const bar = element("notice-progress");
  if (all.total >= all.loaded && all.total > 0) {
    bar.max = all.total;
    bar.value = all.loaded;
  }
  element("notice-text").textContent = `Loading the game: ${ofTotal(all)}`;
}

// A file of the program as the server answers it, its bytes counted on the page line as they come.
async function fetchCounted(name) {
  let response;
  try {
    response = await fetch(name);
  } catch (error) {
    throw new LoadFailure(`${name} could not be fetched (${error.message}). ${HOW_TO_SERVE}`);
  }
  if (!response.ok) {
    const answer = `${response.status} ${response.statusText}`.trim();
    throw new LoadFailure(`${name} could not be fetched: the server answered ${answer}. ${HOW_TO_SERVE}`);
  }
  const count = progress.get(name);
  count.total = Number(response.headers.get("Content-Length")) || 0;
  const counting = new TransformStream({
    transform(chunk, controller) {
      count.loaded += chunk.length;
      if (!page.loaded) showProgress();
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counting), { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
}

async function fetchBytes(name) {
  return new Uint8Array(await (await fetchCounted(name)).arrayBuffer());
}

// The program compiles while it streams in; a server that does not call it application/wasm gets it compiled
// once it is all in.
async function compileProgram() {
  const response = await fetchCounted(PROGRAM_CODE);
  const failed = (error) => new LoadFailure(`${PROGRAM_CODE} is no program this browser can run (${error.message}). ${HOW_TO_SERVE}`);
  if (WebAssembly.compileStreaming && response.headers.get("Content-Type") === "application/wasm") {
    return WebAssembly.compileStreaming(response).catch((error) => {
      throw error instanceof LoadFailure ? error : failed(error);
    });
  }
  return WebAssembly.compile(await response.arrayBuffer()).catch((error) => {
    throw failed(error);
  });
}

// Runs the program's script, a classic one, which defines its factory of runs (PROGRAM_FACTORY) on window.
function runScript(bytes) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
    script.onload = () => {
      const create = window[PROGRAM_FACTORY];
      if (typeof create === "function") resolve(create);
      else reject(new LoadFailure(`${PROGRAM_SCRIPT} is not the game's script.`));
    };
    script.onerror = () => reject(new LoadFailure(`${PROGRAM_SCRIPT} could not be run.`));
    document.head.append(script);
  });
}

async function loadProgram() {
  if (typeof WebAssembly !== "object") throw new LoadFailure("This browser has no WebAssembly, which the game needs.");
  // Each file goes on as soon as it is in: the script runs, the program compiles as it comes.
  const [module, bytes, create] = await Promise.all([compileProgram(), fetchBytes(PROGRAM_DATA), fetchBytes(PROGRAM_SCRIPT).then(runScript)]);
  return { module, data: bytes, create };
}

// ---- Runs of the game -------------------------------------------------------

function writeFolder(module, files) {
  module.FS.mkdir(FOLDER);
  for (const [name, bytes] of files) module.FS.writeFile(`${FOLDER}/${name}`, bytes);
}

// The page line says in plain words that the files are not kept; the browser's own reason goes to the console.
function storageLine() {
  if (page.folder.lasting) return "";
  console.warn(`KESTRANO keeps no files: ${page.folder.lostReason}`);
  return `This browser keeps no files for this page: ${LOST_FILES}.`;
}

// Keeps a file the run has finished writing; a run that has lost the folder writes nothing more, and a run in a
// scratch folder keeps nothing. A game recorded offers the ways it won its levels by.
function fileSaved(run, path) {
  if (run !== page.run || run.stopped) return;
  const recording = recordingAt(run.instance, path);
  if (recording) {
    if (!run.scratch) recordingSaved(run.instance);
    gameRecorded(recording);
    return;
  }
  if (run.scratch) return;
  const name = path.slice(FOLDER.length + 1);
  if (!path.startsWith(FOLDER + "/") || name.includes("/")) return;
  const counts = run.watched;
  const lasting = page.folder.lasting;
  const started = performance.now();
  counts.saves += 1;
  counts.saving += 1;
  page.folder.put(name, run.instance.FS.readFile(path)).then(() => {
    counts.commits += 1;
    counts.lastCommitAt = performance.now();
    counts.lastCommitMs = counts.lastCommitAt - started;
  }, (error) => {
    counts.failedSaves += 1;
    console.warn(`KESTRANO could not keep ${name}: ${error.message}`);
    if (lasting) say(`${name} was NOT saved: the browser refused to keep it. From now on ${LOST_FILES}.`);
  }).finally(() => (counts.saving -= 1));
}

// The game's end: the title and "Play again" in the middle (and what the run's setup offers after it), the
// program's last line under it.
function ended(run, text) {
  if (run !== page.run) return;
  if (text) say(text);
  const after = page.setup.ended ? page.setup.ended() : {};
  notice(after.text || "", { again: true, button: after.button, action: after.action });
}

// What each instance of the program is made with.
function instanceOptions() {
  const program = page.program;
  return {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    instantiateWasm: (imports, done) => {
      WebAssembly.instantiate(program.module, imports).then((instance) => done(instance, program.module));
      return {};
    },
    getPreloadedPackage: () => program.data.buffer.slice(0),
  };
}

// An instance of the program that never runs it, made once: the program's rules for the page's own use (a
// link read or written, a level's name) whatever run is under way, or none.
function idleInstance() {
  page.idle ||= page.program.create({ ...instanceOptions(), noInitialRun: true, kestrano: {} });
  return page.idle;
}

// A run's setup: the files its folder starts with, the program's arguments, whether it is a scratch folder,
// whose saves are kept nowhere, what follows its end and the setup "Play again" starts, if not the same
// (level_links.js makes those). A kept set's folder, like a scratch one, is not seeded with the pack's levels.
const playersRun = () => ({ files: page.folder.files, arguments: page.folderName ? [SCRATCH_OPTION] : [], scratch: false });

// Starts a run in place of the one under way, if any.
function startRun(setup = page.setup) {
  if (page.run) stop(page.run);
  hideNotice();
  const run = newRun({ onState: (from, state) => state === "ended" && ended(from), onFileSaved: fileSaved });
  run.scratch = setup.scratch;
  page.run = run;
  page.setup = setup;
  say(storageLine());
  linkRunStarted(setup);
  setRunStarted(setup);
  page.program.create({
    ...instanceOptions(),
    arguments: setup.arguments,
    preRun: [(module) => {
      attach(run, module);
      writeFolder(module, setup.files);
      writeRecordings(module, setup.scratch);
    }],
    onAbort: () => ended(run, "KESTRANO stopped on an internal fault."),
    kestrano: run.calls,
  });
}

// The run the page's address asks for: a link's level, or the player's folder, with the line on a link that
// holds no level.
async function runAddress() {
  const link = await openedLink();
  startRun(link.setup || playersRun());
  if (link.message) say([link.message, storageLine()].join(" ").trim());
}

// The folder the game runs in from now on: the pack's ("") or a kept set's, by name.
function useFolder(name, folder) {
  if (page.folder && page.folder !== folder) page.folder.close();
  page.folder = folder;
  page.folderName = name;
  page.folder.onLost = (reason) => {
    console.warn(`KESTRANO lost its storage: ${reason}`);
    say(`The browser's storage for this page went away: from now on ${LOST_FILES}.`);
  };
}

// The folder chosen last (the pack's being opened already, perhaps) and its recordings, and the run the address
// asks for.
async function openFolderAndRun(opening = openFolder()) {
  const chosen = await openChosenFolder(opening);
  useFolder(chosen.name, chosen.folder);
  await openRecordings(chosen.recordings);
  await runAddress();
}

// The set the run under way plays is kept: the run goes on in the kept set's folder, its saves kept there, and
// the address loses its link, so that a reload plays that folder.
function adoptKeptSet(name, folder) {
  useFolder(name, folder);
  page.run.scratch = false;
  page.setup = playersRun();
  history.replaceState(null, "", pageAddress());
  linkRunStarted(page.setup);
  setRunStarted(page.setup);
}

// The files panel has chosen the folder the game runs in: the panel gives way, and a run of the folder starts
// in place of any link's, the keys the game's.
async function playInFolder() {
  history.replaceState(null, "", pageAddress());
  closePanel();
  stopRun();
  await openFolderAndRun();
}

// ---- One tab owns the folder ------------------------------------------------

// The run takes no key and ends (platform/web/web_events.cpp), and writes nothing more.
function stopRun() {
  if (!page.run) return;
  stop(page.run);
  page.run = null;
  linkRunStarted(null);
  setRunStarted(null);
}

// The folder is in another tab: this one says so where the game was, and in its files panel.
function away(text) {
  page.away = true;
  say("");
  notice(text, { button: "Play here instead", action: playHere });
  page.panel.show();
}

async function playHere() {
  hideNotice();
  page.away = false;
  await page.lock.claim(true);
  stopRun();
  await openFolderAndRun();
}

function lostToAnotherTab() {
  stopRun();
  away("KESTRANO went to another tab of this browser, which has the game's folder now; nothing more is saved here.");
}

// The page's own key, Tab and the keys pressed on the page's controls are never the game's.
function watchKeys(event) {
  if (takePageKey(event) || takeFocusKey(event) || ownsLinkKey(event) || ownsFolderKey(event)) event.stopImmediatePropagation();
}

// The folder as the running game sees it (a scratch folder's run aside: the player's folder as stored), for the
// files panel, and a way to add to it.
const panelFolder = {
  list() {
    const module = page.run && !page.run.scratch && page.run.instance;
    if (!module) return page.folder ? [...page.folder.files].map(([name, bytes]) => ({ name, bytes })) : [];
    return module.FS.readdir(FOLDER).filter((name) => module.FS.isFile(module.FS.stat(`${FOLDER}/${name}`).mode))
      .map((name) => ({ name, bytes: module.FS.readFile(`${FOLDER}/${name}`) }));
  },
  async add(name, bytes) {
    if (!page.folder || !page.run) throw new Error("the game's folder is in another tab");
    if (page.run.instance && !page.run.scratch) page.run.instance.FS.writeFile(`${FOLDER}/${name}`, bytes);
    await page.folder.put(name, bytes);
  },
  levelFileName(name) {
    return page.run && page.run.instance ? levelFileName(page.run.instance, name) : null;
  },
  away: () => page.away,
};

async function boot() {
  window.addEventListener("keydown", watchKeys, true);
  startLayout();
  startTouch();
  startCaptions();
  startPads();
  page.panel = startFilesPanel(panelFolder, say, linkButtons, playSetFile, showFolders);
  startKeptSets({ say, run: () => page.run && { instance: page.run.instance, setup: page.setup }, current: () => page.folderName, adopt: adoptKeptSet, playIn: playInFolder });
  startShare(say);
  startParBest({ idle: idleInstance, files: () => panelFolder.list(), recordings: () => recordedGames(page.run && !page.run.scratch && page.run.instance) });
  startLinks({ say, idle: idleInstance, folder: () => page.folder, playersRun, startRun });
  onPanelClosed(giveKeysToGame);
  // "Play again" plays the run's level set again; after a link's way was watched, that is its level, played.
  element("again").addEventListener("click", () => startRun(page.setup.again || page.setup));
  const loading = loadProgram();
  loading.catch(() => {});  // told on the page line below, once the folder's lock is settled
  const limit = setTimeout(() => say(`KESTRANO has not finished loading in ${LOAD_LIMIT_MS / 1000} s (${progressText()}): ` +
    `the network or the server is stalled. Reload the page to try again.`), LOAD_LIMIT_MS);
  // The database opens while the lock is asked for; only the tab that owns the folder reads it.
  const database = openDatabase();
  database.catch(() => {});
  page.lock = folderLock(lostToAnotherTab);
  const owned = page.lock ? await page.lock.claim(false) : true;
  const opening = owned ? openFolder(database) : database.then(({ database: opened }) => opened.close(), () => {});
  try {
    page.program = await loading;
  } catch (failure) {
    notice(element("notice-text").dataset.failed);
    say(failure instanceof LoadFailure ? failure.message : `KESTRANO could not be loaded: ${failure.message}`);
    return;
  } finally {
    page.loaded = true;
    clearTimeout(limit);
  }
  if (owned) {
    await openFolderAndRun(opening);
  } else {
    away("KESTRANO is open in another tab of this browser; one tab at a time has the game's folder.");
  }
  // A link put into the address of the open page changes only its part after "#".
  window.addEventListener("hashchange", () => page.run && runAddress());
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
}


boot();
