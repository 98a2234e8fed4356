// The files panel: the folder's levels and score table to download, one by one or as a .zip, and levels brought in by upload.
import { LEVEL_EXTENSION, SCORES_FILE } from "./facts.js";
import { closePanel, openPanel, openPanelName } from "./layout.js";
import { showParBest } from "./par_best.js";
import { makeZip } from "./zip.js";

const MAX_BYTES = 64 * 1024;
const LEVEL_ENDING = `.${LEVEL_EXTENSION}`;

const element = (id) => document.getElementById(id);
const AWAY = "The game's folder is in the other tab of this browser, which plays it now. \u201cPlay here instead\u201d brings it here.";

// Names in the order a person reads them: LEVEL2 before LEVEL10.
const byName = new Intl.Collator("en", { numeric: true }).compare;

// Letters as the program compares names (upperCase of kit/files_parts.cpp): a to z are A to Z, every other
// character is itself.
export const dosUpper = (text) => text.replace(/[a-z]/g, (letter) => letter.toUpperCase());

const isScores = (name) => dosUpper(name) === SCORES_FILE;
const isLevel = (name) => dosUpper(name).endsWith(LEVEL_ENDING);
const isGameFile = (name) => isScores(name) || isLevel(name);

// The name a file is kept under in the game's folder: a level's is the file the editor's save writes when
// the name before its extension is typed into the name field (the program's own rule, through
// `levelFileName`); { name } or { refusal }.
function keptNameOf(fileName, levelFileName) {
  if (isScores(fileName)) return { name: SCORES_FILE };
  if (!isLevel(fileName)) return { refusal: `${fileName} is neither a level (${LEVEL_ENDING}) nor the score table (${SCORES_FILE})` };
  const name = levelFileName(fileName.slice(0, -LEVEL_ENDING.length));
  if (name === null) return { refusal: `${fileName} has to wait until the game has started` };
  if (!name) return { refusal: `the editor would not save a level as ${fileName} (a blank name, a / or a \\, or a folder of that name)` };
  return { name };
}

function download(name, bytes, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// `folder` gives the files as the game sees them ({ list(): [{ name, bytes }], add(name, bytes) that
// settles once kept, levelFileName(name): the editor's file for a typed name, null before the game has
// started, away(): whether another tab has the folder }), `say` puts a text on the page line, `buttonsOf(file)`
// gives a row's buttons besides its download, `playsSet(bytes)` plays an uploaded level set file (true when the
// bytes were one, told or played), `showMore()` shows the rest of the panel anew.
export function startFilesPanel(folder, say, buttonsOf = () => [], playsSet = async () => false, showMore = () => {}) {
  const files = () => folder.list().filter((file) => isGameFile(file.name)).sort((a, b) => byName(a.name, b.name));

  // The panel as it is now; in a tab that has lost the folder, only where the folder is.
  function show() {
    const away = folder.away();
    element("files").toggleAttribute("data-away", away);
    element("files-away").textContent = away ? AWAY : "";
    element("files-away").hidden = !away;
    const list = element("files-list");
    list.replaceChildren();
    for (const file of away ? [] : files()) {
      const row = document.createElement("li");
      const button = document.createElement("button");
      button.textContent = "Download";
      button.addEventListener("click", () => download(file.name, file.bytes, "application/octet-stream"));
      const name = document.createElement("span");
      const size = document.createElement("span");
      size.className = "size";  // "(384 bytes)" never breaks inside
      size.textContent = `(${file.bytes.length} bytes)`;
      name.append(`${file.name} `, size);
      row.append(name, button, ...buttonsOf(file));
      list.append(row);
    }
    showMore();
  }

  // Takes one file in, or says why not; an existing file is replaced only when the person agrees.
  async function take(file) {
    if (!folder.away() && file.size <= MAX_BYTES && (await playsSet(new Uint8Array(await file.arrayBuffer())))) return "";
    const { name, refusal } = keptNameOf(file.name, folder.levelFileName);
    if (refusal) return `${refusal}: not taken.`;
    if (file.size > MAX_BYTES) return `${file.name} is ${file.size} bytes, more than a level can be: not taken.`;
    const exists = folder.list().some((known) => known.name === name);
    if (exists && !window.confirm(`The folder has ${name} already. Replace it with ${file.name}?`)) return `${name} was left as it was.`;
    try {
      await folder.add(name, new Uint8Array(await file.arrayBuffer()));
      return `${name} is in the game's folder now.`;
    } catch (error) {
      if (/another tab/.test(error.message)) return `${name} was not taken: ${error.message}.`;
      return `${name} is in the game's folder for now, but the browser did not keep it (${error.message}).`;
    }
  }

  async function takeAll(list) {
    const said = [];
    for (const file of list) said.push(await take(file));
    if (said.some(Boolean)) say(said.filter(Boolean).join(" "));
    show();
  }

  element("files-button").addEventListener("click", () => {
    if (openPanelName() === "files") return closePanel();
    openPanel("files");
    show();
    if (!folder.away()) showParBest();
  });
  element("files-close").addEventListener("click", closePanel);
  element("files-zip").addEventListener("click", () => {
    const all = files().map((file) => ({ name: file.name, bytes: file.bytes }));
    download("KESTRANO.zip", makeZip(all), "application/zip");
  });
  element("files-upload").addEventListener("change", (event) => takeAll([...event.target.files]).then(() => (event.target.value = "")));
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    takeAll([...event.dataTransfer.files]);
  });
  return { show };
}
