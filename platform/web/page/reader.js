// The page for a screen reader: the game area named after its screen, the screen as text, a live region of what changed, focus.
//
// The program tells at each wait (platform/web/web_words.cpp, through bridge.js) what its screen shows in
// words and what changed since the last wait; the where key's answer comes the same way. The live region
// (#said) and the status line are in kestrano.html from the start, as a region added later is not announced.

const element = (id) => document.getElementById(id);

// The game's own elements, which take the game's keys (the canvas, web_touch.js's text input); a key
// pressed on any other control is the page's.
const GAME_ELEMENTS = new Set(["screen", "typing"]);

let shownScreen = "";  // the screen text last shown, to leave the list alone when nothing changed

// The game area's name, and the screen as a list of lines, a line's texts apart by commas. A screen with a
// chosen line (the menu, the chooser) is a list of options, the chosen one selected, its key help the list's
// description.
export function showScreen(name, lines, chosenLine, help = "") {
  element("screen").setAttribute("aria-label", name ? `KESTRANO: ${name}` : "KESTRANO");
  const text = `${name}\n${chosenLine}\n${lines}\n${help}`;
  if (text === shownScreen) return;
  shownScreen = text;
  const list = element("screen-lines");
  const choosing = chosenLine >= 0;
  list.setAttribute("aria-label", name || "KESTRANO");
  list.setAttribute("role", choosing ? "listbox" : "list");
  if (choosing && help) list.setAttribute("aria-description", help.split("\n").join(", "));
  else list.removeAttribute("aria-description");
  list.replaceChildren(...(lines ? lines.split("\n") : []).map((line, index) => {
    const item = document.createElement("li");
    item.textContent = line.split("\t").join(", ");
    if (choosing) {
      item.setAttribute("role", "option");
      item.setAttribute("aria-selected", String(index === chosenLine));
    }
    return item;
  }));
}

// What changed, a paragraph a line, in place of what the live region said before: each is new to the
// region, so that the same words said twice (two plain steps) are said twice.
export function say(lines) {
  element("said").replaceChildren(...lines.split("\n").map((line) => {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    return paragraph;
  }));
}

// Tab and Shift+Tab move the focus, and Enter and Space press the page's control that has it (a button,
// the files panel's input): none of them reaches the game then. True when the key is the page's. A key
// pressed on the focused control has that control as its target; a touch key's is sent to the window
// (web_touch.js) and stays the game's, whichever button was pressed last.
export function takeFocusKey(event) {
  if (event.key === "Tab") return true;
  if (event.key !== "Enter" && event.key !== " ") return false;
  const target = event.target;
  return target instanceof Element && target !== document.body && !GAME_ELEMENTS.has(target.id);
}

// The game area takes the focus when nothing else has it (at the start, once a text field has let it go),
// so that a screen reader passes the keys to the game.
export function focusGame() {
  const active = document.activeElement;
  if (!active || active === document.body) element("screen").focus({ preventScroll: true });
}
