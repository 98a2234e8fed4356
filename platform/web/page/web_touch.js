// The page's touch keys beside or under the canvas, and its own text input that brings up a phone's keyboard in text fields.
import { FIRST_REPEAT_MS, REPEAT_MS } from "./facts.js";  // a held key repeats as the program's pads do (platform/keys/pad_keys.h)
import { refit, setControlRoom } from "./layout.js";

const SENTINEL = " ";  // kept in the text input, so that a BACKSPACE on a field that looks empty still arrives

// Each touch key: its label for screen readers, what it shows, the browser's name of the key it presses,
// and its place: the d-pad on the left, the other keys on the right. The editor's keys are always there,
// since only the editor reads them.
const KEYS = [
  { label: "Up", text: "\u25b2", key: "ArrowUp", group: "dpad", area: "up" },
  { label: "Left", text: "\u25c0", key: "ArrowLeft", group: "dpad", area: "left" },
  { label: "Right", text: "\u25b6", key: "ArrowRight", group: "dpad", area: "right" },
  { label: "Down", text: "\u25bc", key: "ArrowDown", group: "dpad", area: "down" },
  { label: "Enter", text: "Enter", key: "Enter", group: "actions", area: "enter" },
  { label: "Esc", text: "Esc", key: "Escape", group: "actions", area: "escape" },
  { label: "Minus", text: "\u2212", key: "-", group: "actions", area: "minus" },
  { label: "Plus", text: "+", key: "+", group: "actions", area: "plus" },
  { label: "F1", text: "F1", key: "F1", group: "actions", area: "f1" },
];

const STYLE = `
  #touch-keys { display: flex; gap: 18px; justify-content: space-around; align-items: center; padding: 8px;
    touch-action: none; user-select: none; -webkit-user-select: none; -webkit-touch-callout: none; flex: none; }
  #touch-keys[hidden] { display: none; }
  body.touch-portrait #stage { flex-direction: column; }
  body.touch-portrait #touch-keys { flex-direction: row; width: 100%; box-sizing: border-box; }
  body.touch-landscape #stage { flex-direction: row; }
  body.touch-landscape #touch-keys { flex-direction: column; }
  #touch-keys .dpad { display: grid; grid-template-areas: ". up ." "left . right" ". down ."; gap: 4px; }
  #touch-keys .actions { display: grid; grid-template-areas: "escape enter" "minus plus" "f1 f1"; gap: 6px; }
  #touch-keys button { min-width: 52px; height: 52px; font: 16px monospace; color: #ddd; background: #222;
    border: 1px solid #666; border-radius: 8px; padding: 0 6px; touch-action: none; user-select: none;
    -webkit-user-select: none; -webkit-touch-callout: none; -webkit-tap-highlight-color: transparent; }
  #touch-keys button.lit { background: #ff5; color: #000; }
  #typing { position: fixed; left: 0; bottom: 0; width: 1px; height: 1px; opacity: 0; border: 0; padding: 0;
    font-size: 16px; }
`;

let keys = null;  // the touch keys' box, once made
let typing = null;  // the page's text input
let fieldWaits = false;  // whether the program waits in a text field

// A key for the game goes the way a keyboard's does, through the page's key map (platform/web/web_keys.cpp).
function sendKey(key) {
  window.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
}

// The room the keys take from the canvas: their height under it, or their width beside it.
function keysRoom() {
  if (!keys || keys.hidden) return { width: 0, height: 0 };
  const portrait = document.body.classList.contains("touch-portrait");
  return portrait ? { width: 0, height: keys.offsetHeight } : { width: keys.offsetWidth, height: 0 };
}

function placeKeys() {
  const portrait = window.innerHeight >= window.innerWidth;
  document.body.classList.toggle("touch-portrait", portrait);
  document.body.classList.toggle("touch-landscape", !portrait);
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
  button.setAttribute("aria-label", entry.label);
  button.textContent = entry.text;
  button.style.gridArea = entry.area;
  holdable(button, entry.key);
  return button;
}

function makeKeys() {
  const style = document.createElement("style");
  style.textContent = STYLE;
  document.head.appendChild(style);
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
  const home = document.getElementById("controls") || document.getElementById("screen").parentElement;
  home.appendChild(keys);
  setControlRoom(keysRoom);
  window.addEventListener("resize", placeKeys);
}

function showKeys() {
  if (!keys) makeKeys();
  else if (!keys.hidden) return;
  keys.hidden = false;
  placeKeys();
}

// A keyboard in use (its own keys, not the touch keys') hides the touch keys until the next touch.
function hideKeys(event) {
  if (!event.isTrusted || !keys || keys.hidden) return;
  keys.hidden = true;
  refit();
}

// What the text input gains or loses since the last look reaches the game as characters and BACKSPACEs,
// so an input method's words in the making come through too.
function makeTyping() {
  typing = document.createElement("input");
  typing.id = "typing";
  typing.type = "text";
  typing.autocomplete = "off";
  typing.spellcheck = false;
  typing.setAttribute("autocapitalize", "off");
  typing.setAttribute("aria-label", "Text for the game");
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
// a text field.
export function textField(on) {
  fieldWaits = on;
  if (!typing) makeTyping();
  if (on) typing.focus({ preventScroll: true });
  else typing.blur();
}

// While the game waits in a text field, a touch on the canvas brings the phone's keyboard back up.
function refocusOnTouch() {
  if (fieldWaits && typing) typing.focus({ preventScroll: true });
}

export function startTouch() {
  if (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) showKeys();
  window.addEventListener("touchstart", (event) => {
    showKeys();
    if (event.target === document.getElementById("screen")) refocusOnTouch();
  }, { capture: true, passive: true });
  window.addEventListener("keydown", hideKeys, true);
}
