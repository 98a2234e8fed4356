// The files panel's par and best: each level of the game's folder with its par and the player's best way from the
// games the page recorded, the best way's link to share; the program finds both when the panel opens.
import { bestWay, levelPar, readBest } from "./bridge.js";
import { pageAddress, showShare } from "./share.js";

const element = (id) => document.getElementById(id);
const SEARCHING = "par: searching\u2026";

let hooks = null;
let showings = 0;  // a later showing stops an earlier one's search

// `idle()` gives the instance that finds them, `files()` the folder's files as the panel lists them ([{ name,
// bytes }]), `recordings()` the recorded games (a Map of name to bytes).
export function startParBest(given) {
  hooks = given;
}

const bestWords = (way) => (way ? `best ${way.moves} keys, money ${way.money}` : "not won yet");

function levelRow(n, way) {
  const row = document.createElement("li");
  const par = document.createElement("span");
  par.className = "par";
  par.textContent = SEARCHING;
  const words = document.createElement("span");
  words.append(`Level ${n}: `, par, `; ${bestWords(way)}`);
  row.append(words);
  if (way) {
    const button = document.createElement("button");
    button.textContent = "Share";
    button.setAttribute("aria-label", `Share your best way through level ${n}`);
    button.addEventListener("click", () => showShare(`Your best way through level ${n}, ${way.moves} keys, money ${way.money}`,
      `${pageAddress()}#${way.fragment}`));
    row.append(button);
  }
  return { row, par };
}

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// The instance that finds them, or null before the game has loaded.
async function finder() {
  try {
    return await hooks.idle();
  } catch {
    return null;
  }
}

// Each row's par in turn, the page answering between; a later showing stops it.
async function findPars(instance, rows, showing) {
  const list = element("files-best");
  list.setAttribute("aria-busy", "true");
  for (const [index, { par }] of rows.entries()) {
    await nextTask();
    if (showing !== showings) return;
    par.textContent = levelPar(instance, index + 1);
  }
  list.setAttribute("aria-busy", "false");
}

// Fills the list afresh: the best ways at once, then each level's par.
export async function showParBest() {
  if (!hooks) return;
  const showing = ++showings;
  const instance = await finder();
  const rows = [];
  const read = instance ? readBest(instance, hooks.files(), hooks.recordings()) : { message: "Par and best come once the game has loaded." };
  for (let n = 1; n <= (read.count || 0); n += 1) rows.push(levelRow(n, bestWay(instance, n)));
  element("files-best").replaceChildren(...rows.map(({ row }) => row));
  element("files-best-none").textContent = read.message || (rows.length ? "" : "The folder holds no level the game plays.");
  await findPars(instance, rows, showing);
}
