// The page's touch keys beside or under the canvas, and its own text input that brings up a phone's keyboard in text fields.
import { startSwipes } from "./board_swipe.js";
import { FIRST_REPEAT_MS, REPEAT_MS } from "./facts.js";  // a held key repeats as the program's pads do (platform/keys/pad_keys.h)
import { refit, setControlRoom } from "./layout.js";

const SENTINEL = " ";  // kept in the text input, so that a BACKSPACE on a field that looks empty still arrives

// Each touch key: what it shows, what it does (its name for screen readers is both), the browser's name of the
// key it presses, and its place: the d-pad on the left, the other keys on the right. The editor's keys are always
// there, since only the editor reads them.
const KEYS = [
  { does: "up: moves and chooses", text: "\u25b2", key: "ArrowUp", group: "dpad", area: "up" },
  { does: "left: moves", text: "\u25c0", key: "ArrowLeft", group: "dpad", area: "left" },
  { does: "right: moves", text: "\u25b6", key: "ArrowRight", group: "dpad", area: "right" },
  { does: "down: moves and chooses", text: "\u25bc", key: "ArrowDown", group: "dpad", area: "down" },
  { does: "confirms", text: "Enter", key: "Enter", group: "actions", area: "enter" },
  { does: "ends a game, goes back", text: "Esc", key: "Escape", group: "actions", area: "escape" },
  { does: "minus: the editor's tile before", text: "\u2212", key: "-", group: "actions", area: "minus" },
  { does: "plus: the editor's next tile", text: "+", key: "+", group: "actions", area: "plus" },
  { does: "saves the editor's level", text: "F1", key: "F1", group: "actions", area: "f1" },
];

let keys = null;  // the touch keys' box, once made
let typing = null;  // the page's text input
let fieldWaits = false;  // whether the program waits in a text field

// A key for the game goes the way a keyboard's does, through the page's key map (platform/web/web_keys.cpp).
function sendKey(key) {
  window.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
}

// The least room the keys need beside the canvas, as the style sheet gives it (kestrano.html): their
// min-height under it on an upright screen, the min-widths of their two columns beside it otherwise. What
// the canvas leaves beyond that, they grow into.
function keysRoom() {
  if (!keys || !keys.firstElementChild.checkVisibility()) return { width: 0, height: 0 };  // hidden, or under a panel
  const least = (box, side) => parseFloat(getComputedStyle(box)[side]) || 0;
  if (window.matchMedia("(orientation: portrait)").matches) return { width: 0, height: least(keys, "minHeight") };
  return { width: [...keys.children].reduce((sum, column) => sum + least(column, "minWidth"), 0), height: 0 };
}

function showOrHide(shown) {
  keys.hidden = !shown;
  document.body.toggleAttribute("data-touch", shown);
  refit();
}

// Pressed, a key is lit, sends its key at once and repeats while held; let go, it stops.
function holdable(button, key) {
  let timer = null;
  const stop = () => {
    clearTimeout(timer);
    clearInterval(timer);
    timer = null;
    button.classList.remove("lit");
  };
  button.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
    stop();
    button.classList.add("lit");
    sendKey(key);
    timer = setTimeout(() => { timer = setInterval(() => sendKey(key), REPEAT_MS); }, FIRST_REPEAT_MS);
  });
  for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) button.addEventListener(end, stop);
}

function makeButton(entry) {
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;  // a touch key never takes the focus from the text input
  button.setAttribute("aria-label", `${entry.text} ${entry.does}`);
  button.dataset.key = entry.key;  // the browser's name of the key it presses
  button.textContent = entry.text;
  button.style.gridArea = entry.area;
  holdable(button, entry.key);
  return button;
}

function makeKeys() {
  keys = document.createElement("div");
  keys.id = "touch-keys";
  for (const group of ["dpad", "actions"]) {
    const box = document.createElement("div");
    box.className = group;
    for (const entry of KEYS.filter((k) => k.group === group)) box.appendChild(makeButton(entry));
    keys.appendChild(box);
  }
  // No tap delay, no double-tap zoom, no selection, no callout: the keys handle their touches alone.
  keys.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
  keys.addEventListener("contextmenu", (event) => event.preventDefault());
  document.getElementById("controls").appendChild(keys);
  setControlRoom(keysRoom);
}

function showKeys() {
  if (!keys) makeKeys();
  else if (!keys.hidden) return;
  showOrHide(true);
}

// A phone's own keyboard: a key it does not name (Android's), or any key while the page's text input has
// the focus, where the phone's keyboard types.
const PHONE_KEY_CODE = 229;
const fromPhoneKeyboard = (event) => event.key === "Unidentified" || event.keyCode === PHONE_KEY_CODE || event.target === typing;

// A real keyboard in use (its own keys, not the touch keys' or the phone's keyboard's) hides the touch
// keys until the next touch.
function hideKeys(event) {
  if (!event.isTrusted || !keys || keys.hidden || fromPhoneKeyboard(event)) return;
  showOrHide(false);
}

// What the text input gains or loses since the last look reaches the game as characters and BACKSPACEs,
// so an input method's words in the making come through too.
function makeTyping() {
  typing = document.createElement("input");
  typing.id = "typing";
  typing.type = "text";
  typing.tabIndex = -1;  // taken by the focus only when the game waits in a text field, never by Tab
  typing.autocomplete = "off";
  typing.spellcheck = false;
  typing.setAttribute("autocapitalize", "off");
  typing.enterKeyHint = "done";
  typing.value = SENTINEL;
  let seen = SENTINEL;
  typing.addEventListener("input", () => {
    const now = typing.value;
    let same = 0;
    while (same < seen.length && same < now.length && seen[same] === now[same]) same += 1;
    for (let i = same; i < seen.length; i += 1) sendKey("Backspace");
    for (const character of now.slice(same)) sendKey(character);
    seen = now;
    if (now.length === 0) typing.value = seen = SENTINEL;
  });
  typing.addEventListener("blur", () => { typing.value = seen = SENTINEL; });
  document.body.appendChild(typing);
}

// Told by the game (platform/web/web_text_field.cpp, through bridge.js) when it starts and stops waiting in
// a text field, and what the field asks for, which names the input.
export function textField(on, name) {
  fieldWaits = on;
  if (!typing) makeTyping();
  if (on && name) typing.setAttribute("aria-label", name);
  if (on) typing.focus({ preventScroll: true });
  else typing.blur();
}

// The element that takes the game's keys now: the page's text input while the game waits in a text field
// (a phone's keyboard types there), else the game area.
export function giveKeysToGame() {
  const target = fieldWaits && typing ? typing : document.getElementById("screen");
  target.focus({ preventScroll: true });
}

// While the game waits in a text field, a touch on the canvas brings the phone's keyboard back up.
function refocusOnTouch() {
  if (fieldWaits && typing) typing.focus({ preventScroll: true });
}

export function startTouch() {
  if (window.matchMedia("(pointer: coarse)").matches) showKeys();
  startSwipes(document.getElementById("screen"), sendKey);
  window.addEventListener("touchstart", (event) => {
    showKeys();
    if (event.target === document.getElementById("screen")) refocusOnTouch();
  }, { capture: true, passive: true });
  window.addEventListener("keydown", hideKeys, true);
}
