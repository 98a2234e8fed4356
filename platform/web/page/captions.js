// Large captions of the game's words under its picture: the status row, the message, the chosen item or the text being typed, as page text.
//
// On a small screen the game's own text is a few CSS pixels high; the captions say the same words at the page's
// text size, from what the program tells at each wait (bridge.js's `screen`), so they follow every key. They are
// on by themselves on a small screen; the Captions button turns them on or off anywhere, and that choice is kept.
// A screen reader has the words already (reader.js): the captions are hidden from it.
import { refit } from "./layout.js";

const CHOICE_KEY = "kestrano-captions";  // "on" or "off" as the player chose; none: as the screen's size says
const SMALL_SCREEN = "(max-width: 600px), (max-height: 450px)";  // a phone's, upright or on its side
const MOST_LINES = 4;  // a screen of more lines of text (a table, the legend) has no status to caption

const element = (id) => document.getElementById(id);
let small = null;  // the small screens' media query, kept with its listener
let choice = null;  // the player's choice, "on" or "off", or null

// The lines to caption, each its texts: the chosen item of a list; else the screen's few lines, or where it
// waits in a text field (its line ends in the field's mark) that line and the last one, the status row.
function captionLines(lines, chosenLine, typing) {
  const all = lines ? lines.split("\n").map((line) => line.split("\t")) : [];
  if (chosenLine >= 0) return all.slice(chosenLine, chosenLine + 1);
  const field = typing ? all.find((line) => line.at(-1).endsWith("_")) : null;
  if (field) return [...new Set([field, all.at(-1)])];
  return all.length <= MOST_LINES ? all : [];
}

// The captions of the screen the program shows now; `typing` whether it waits in a text field.
export function showCaptions(lines, chosenLine, typing) {
  element("captions").replaceChildren(...captionLines(lines, chosenLine, typing).map((texts) => {
    const line = document.createElement("p");
    for (const text of texts) {
      const run = document.createElement("span");  // a line breaks between the game's texts, never inside one
      run.textContent = text;
      line.append(run, " ");
    }
    return line;
  }));
}

function keptChoice() {
  try {
    return localStorage.getItem(CHOICE_KEY);
  } catch {
    return null;  // storage refused: the screen's size decides
  }
}

function apply() {
  const on = choice ? choice === "on" : small.matches;
  element("captions").hidden = !on;
  document.body.toggleAttribute("data-captions", on);
  element("captions-button").setAttribute("aria-pressed", String(on));
  refit();
}

function toggle() {
  choice = element("captions").hidden ? "on" : "off";
  try {
    localStorage.setItem(CHOICE_KEY, choice);
  } catch {
    // not kept: the choice holds while the page is open
  }
  apply();
}

export function startCaptions() {
  small = window.matchMedia(SMALL_SCREEN);
  choice = keptChoice();
  small.addEventListener("change", apply);
  element("captions-button").addEventListener("click", toggle);
  apply();
}
