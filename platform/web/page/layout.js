// The page's layout: the canvas at the largest whole scale of device pixels that fits its room in the stage, full screen, the panels, the page's own keys.
import { FULL_SCREEN_KEY, SCREEN_HEIGHT, SCREEN_WIDTH } from "./facts.js";
import { showPicture } from "./picture.js";

const WHOLE_SCALE_SHARE = 0.75;  // below this share of the largest fit, a whole scale wastes too much of the screen
const CLOSE_PANEL_KEY = "Escape";  // closes an open panel, and goes no further then

// Where everything else has its place is the style sheet's (kestrano.html): the header, the bar and the
// panels around the stage, the touch keys in it. The layout sizes the canvas in the room the stage leaves it.

const element = (id) => document.getElementById(id);

// The room a control area beside or below the canvas in the stage needs, in CSS pixels: none here. A module
// that adds such an area into #controls gives its measure to setControlRoom; the canvas fits in what is left.
let controlRoom = () => ({ width: 0, height: 0 });

export function setControlRoom(measure) {
  controlRoom = measure;
  refit();
}

// The scale, in device pixels per game pixel: the largest whole one that fits the room; where that is well
// below the largest fit (a phone's width), the largest fit itself, in whole device pixels.
function chooseScale(room, ratio) {
  const largest = Math.max(0, Math.min(room.width * ratio / SCREEN_WIDTH, room.height * ratio / SCREEN_HEIGHT));
  const whole = Math.floor(largest);
  if (whole >= 1 && whole >= WHOLE_SCALE_SHARE * largest) return whole;
  return Math.floor(largest * SCREEN_WIDTH) / SCREEN_WIDTH;
}

// The captions' box under the canvas (captions.js), of a fixed height where it is shown.
const captionsHeight = () => (element("captions").hidden ? 0 : element("captions").offsetHeight);

export function refit() {
  const ratio = window.devicePixelRatio || 1;
  const stage = element("stage");
  const controls = controlRoom();
  const captions = captionsHeight();
  stage.style.setProperty("--captions-height", `${captions}px`);
  const scale = chooseScale({ width: stage.clientWidth - controls.width, height: stage.clientHeight - controls.height - captions }, ratio);
  const [width, height] = [(SCREEN_WIDTH * scale) / ratio, (SCREEN_HEIGHT * scale) / ratio];
  showPicture(scale, width, height);
  stage.style.setProperty("--board-width", `${width}px`);
  stage.style.setProperty("--board-height", `${height}px`);
  element("screen").dataset.scale = String(Math.round(scale * 1000) / 1000);
}

// A change of devicePixelRatio alone (the window moved to another screen, a zoom) refits too. The query
// is kept, or it could be collected with its listener.
let ratioQuery = null;
function watchPixelRatio() {
  ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  ratioQuery.addEventListener("change", () => {
    refit();
    watchPixelRatio();
  }, { once: true });
}

// Full screen is the whole page but its header: the bar stays, with its way back.
function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }
}

// ---- Panels ---------------------------------------------------------------------

// One panel at a time beside the stage (under it on an upright screen): the element of that data-panel-name
// (#files, a link's #share, #keep) or "help" (the header's own text, where the header has given way). The
// stage shrinks for it, so it covers nothing.
export function openPanel(name) {
  document.body.dataset.panel = name;
  for (const panel of document.querySelectorAll("[data-panel-name]")) panel.hidden = panel.dataset.panelName !== name;
  element("help-button").setAttribute("aria-expanded", String(name === "help"));
}

// Closed by any means (Esc, its button, a tap outside it), a panel gives the keys back to the game
// (`onPanelClosed`'s hook), so that Enter chooses in the game again rather than pressing the button last used.
let panelClosed = () => {};

export function onPanelClosed(hook) {
  panelClosed = hook;
}

export function closePanel() {
  const was = openPanelName();
  delete document.body.dataset.panel;
  for (const panel of document.querySelectorAll("[data-panel-name]")) panel.hidden = true;
  element("help-button").setAttribute("aria-expanded", "false");
  if (was) panelClosed();
}

export const openPanelName = () => document.body.dataset.panel || null;

// The element an open panel shows: the help is the header's own text.
const panelElement = (name) => (name === "help" ? element("header") : document.querySelector(`[data-panel-name="${name}"]`));

// A press outside the open panel closes it, and the focus stays where the panel's close put it (the press
// moves it nowhere); the bar's buttons open and close panels themselves.
function closeOnPressOutside(event) {
  const name = openPanelName();
  if (!name || !(event.target instanceof Node)) return;
  if (panelElement(name).contains(event.target) || element("bar").contains(event.target)) return;
  event.preventDefault();
  closePanel();
}

function togglePanel(name) {
  if (openPanelName() === name) closePanel();
  else openPanel(name);
}

export function startLayout() {
  new ResizeObserver(refit).observe(element("stage"));
  document.addEventListener("fullscreenchange", () => {
    element("fullscreen").textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
  });
  element("fullscreen").addEventListener("click", toggleFullScreen);
  if (!document.fullscreenEnabled) element("fullscreen").hidden = true;
  element("help-button").addEventListener("click", () => togglePanel("help"));
  document.addEventListener("pointerdown", closeOnPressOutside, true);
  watchPixelRatio();
  refit();
}

// The page's own keys: full screen (the program's, facts.js), and the key that closes an open panel; true
// when the press was one of them.
export function takePageKey(event) {
  if (event.key === CLOSE_PANEL_KEY && openPanelName()) {
    closePanel();
  } else if (event.key === FULL_SCREEN_KEY && document.fullscreenEnabled) {
    toggleFullScreen();
  } else {
    return false;
  }
  event.preventDefault();
  return true;
}
