// The games recorded in the page: the program's recorder keeps them in a folder of each run (the last games and the
// best of each level set), and the page keeps that folder in a store of its own, apart from the game's folder.
import { RECORDINGS_FOLDER } from "./facts.js";
import { RECORDINGS_DATABASE, openDatabase, openFolder } from "./store.js";

let store = null;  // the stored recordings, a folder of store.js
let mirroring = Promise.resolve();

// Opens the store of the folder's recordings (the pack's folder's, or a kept set's database), once the tab owns
// the folder, in place of any other; where the browser refuses, the recordings last only as long as the page.
export async function openRecordings(database = RECORDINGS_DATABASE) {
  const opened = await openFolder(openDatabase(database), false);
  if (store) store.close();
  store = opened;
}

// Before a run of the player's folder starts: the stored recordings in its folder, which the recorder numbers
// its next game after and thins out. A scratch folder's run starts with none.
export function writeRecordings(module, scratch) {
  module.FS.mkdir(RECORDINGS_FOLDER);
  if (scratch || !store) return;
  for (const [name, bytes] of store.files) module.FS.writeFile(`${RECORDINGS_FOLDER}/${name}`, bytes);
}

// The recording's bytes, when the saved file at `path` is one.
export function recordingAt(module, path) {
  const name = path.slice(RECORDINGS_FOLDER.length + 1);
  if (!path.startsWith(`${RECORDINGS_FOLDER}/`) || !name || name.includes("/")) return null;
  return module.FS.readFile(path);
}

function folderFiles(module) {
  const inFolder = (name) => `${RECORDINGS_FOLDER}/${name}`;
  const names = module.FS.readdir(RECORDINGS_FOLDER).filter((name) => module.FS.isFile(module.FS.stat(inFolder(name)).mode));
  return new Map(names.map((name) => [name, module.FS.readFile(inFolder(name))]));
}

// The recorded games of the player's folder (a Map of name to bytes): those of the run's folder, when `module` is
// a run of it, else the stored ones.
export function recordedGames(module) {
  if (module) return folderFiles(module);
  return new Map(store ? store.files : []);
}

// Makes the store what the run's folder is now: its new files kept, the ones the recorder thinned out removed.
async function mirror(module, into) {
  const files = folderFiles(module);
  for (const name of [...into.files.keys()].filter((known) => !files.has(known))) await into.remove(name);
  for (const [name, bytes] of files) if (!into.files.has(name)) await into.put(name, bytes);
}

// A recording the player's folder's run has saved: the store follows the folder once the recorder has thinned
// it out (it does so before the program next waits, after this call). A store that fails keeps the rest in
// memory (store.js).
export function recordingSaved(module) {
  const into = store;
  if (!into) return;
  mirroring = mirroring.then(() => new Promise((resolve) => setTimeout(resolve, 0))).then(() => mirror(module, into)).catch(() => {});
}

// A scratch folder's run becomes a kept set's: the recordings it has made so far go into the set's store (a
// database of store.js), which keeps its later ones too.
export async function keepRecordings(module, database) {
  await openRecordings(database);
  await mirror(module, store);
}
