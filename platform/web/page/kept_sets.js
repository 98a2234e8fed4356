// Level sets kept in the page: each a folder of its own beside the pack's, with its own scores and recordings; the
// files panel chooses the folder the game runs in, and the choice outlasts a reload.
import { FOLDER } from "./facts.js";
import { keepRecordings } from "./recordings.js";
import { RECORDINGS_DATABASE, SETS_DATABASE, openDatabase, openFolder, setDatabase, setRecordingsDatabase } from "./store.js";

const CHOICE = "KESTRANO-folder";  // the browser's local storage: the kept set the game runs in, none for the pack's
const PACK = "";  // the pack's folder's name among the choices

const element = (id) => document.getElementById(id);

// What the page lends: say(text) on the page line, run() the run under way ({ instance, setup }) or null,
// current() the name of the folder the game runs in, adopt(name, folder) the run under way goes on in the kept
// set's folder, playIn(name) starts a run in the folder chosen.
let hooks = null;
let kept = null;  // the kept sets, a folder of store.js: each name to its title

const titleOf = (name) => new TextDecoder().decode(kept.files.get(name));

function chosenName() {
  try {
    const name = localStorage.getItem(CHOICE) || PACK;
    return kept.files.has(name) ? name : PACK;
  } catch (error) {
    return PACK;  // a browser that keeps nothing plays the pack's folder
  }
}

function remember(name) {
  try {
    localStorage.setItem(CHOICE, name);
  } catch (error) {
    // not remembered: a reload plays the pack's folder
  }
}

// The folder chosen last, opened: { name, folder, recordings (its recordings' database) }; `packOpening` (the
// pack's folder being opened) is closed again when a kept set's is chosen.
export async function openChosenFolder(packOpening) {
  kept ||= await openFolder(openDatabase(SETS_DATABASE), false);
  const name = chosenName();
  if (name === PACK) return { name, folder: await packOpening, recordings: RECORDINGS_DATABASE };
  packOpening.then((folder) => folder.close());
  return { name, folder: await openFolder(openDatabase(setDatabase(name)), false), recordings: setRecordingsDatabase(name) };
}

// A kept set's name: the name of its folder by the program's rule, then -2, -3, ... where another kept set has
// that name already.
function freeName(folderName) {
  for (let n = 1; ; n += 1) {
    const name = n === 1 ? folderName : `${folderName}-${n}`;
    if (!kept.files.has(name)) return name;
  }
}

function folderFiles(instance) {
  const inFolder = (name) => `${FOLDER}/${name}`;
  const names = instance.FS.readdir(FOLDER).filter((name) => instance.FS.isFile(instance.FS.stat(inFolder(name)).mode));
  return names.map((name) => [name, instance.FS.readFile(inFolder(name))]);
}

// Keeps the set the run under way plays: its folder as it is now (its levels, and the scores and recordings
// made so far) becomes a kept set's, and the run goes on there, its saves kept.
async function keepSet() {
  const run = hooks.run();
  if (!run || !run.setup.set || !run.instance) return;
  const name = freeName(run.setup.set.folderName);
  const folder = await openFolder(openDatabase(setDatabase(name)), false);
  try {
    if (!folder.lasting) throw new Error(folder.lostReason);
    for (const [file, bytes] of folderFiles(run.instance)) await folder.put(file, bytes);
    await kept.put(name, new TextEncoder().encode(run.setup.set.title));
    await keepRecordings(run.instance, setRecordingsDatabase(name));
  } catch (error) {
    folder.close();
    return hooks.say(`The level set was not kept: the browser did not keep its folder (${error.message}).`);
  }
  remember(name);
  hooks.adopt(name, folder);
  hooks.say(`The level set is kept as ${name}, a folder of its own with its own scores; the files panel plays it or the level pack's folder.`);
}

// The keys pressed on the choice of folder (its arrows choose) are never the game's.
export const ownsFolderKey = (event) => event.target === element("files-folder");

// A run starts, or the tab has stopped its run (null): a set's run offers to keep it.
export function setRunStarted(setup) {
  element("set-keep").hidden = !(setup && setup.set);
}

// The files panel's choice of folder, as it is now.
export function showFolders() {
  if (!kept) return;
  const options = [[PACK, "The level pack's folder"], ...[...kept.files.keys()].sort().map((name) => [name, `${name}: ${titleOf(name)}`])];
  element("files-folder").replaceChildren(...options.map(([name, text]) => new Option(text, name, false, name === hooks.current())));
}

export function startKeptSets(lent) {
  hooks = lent;
  element("set-keep").addEventListener("click", keepSet);
  element("files-folder-play").addEventListener("click", () => {
    const name = element("files-folder").value;
    remember(name);
    hooks.playIn(name);
  });
}
