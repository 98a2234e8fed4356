// The page's layout: the canvas at the largest whole scale of device pixels that fits, the header giving way for it, full screen.
import { FULL_SCREEN_KEY, SCREEN_HEIGHT, SCREEN_WIDTH } from "./facts.js";

const WHOLE_SCALE_SHARE = 0.75;  // below this share of the largest fit, a whole scale wastes too much of the screen
const HEADERS = ["full", "folded", "hidden"];  // the header's forms, from the most room it takes to none

const element = (id) => document.getElementById(id);

// The room a control area beside or below the canvas takes, in CSS pixels: none here. A module that adds
// such an area into #controls gives its measure to setControlRoom; the canvas then fits in what is left.
let controlRoom = () => ({ width: 0, height: 0 });

export function setControlRoom(measure) {
  controlRoom = measure;
  refit();
}

function setHeader(form) {
  document.body.dataset.header = form;
}

// The window's room for the canvas and its controls in CSS pixels, with the header in the given form.
function roomWith(form, fullScreen) {
  if (fullScreen) return { width: element("stage").clientWidth, height: element("stage").clientHeight };
  setHeader(form);
  const root = document.documentElement;
  const taken = element("header").offsetHeight + element("bar").offsetHeight;
  return { width: root.clientWidth, height: root.clientHeight - taken };
}

// The largest scale, in device pixels per game pixel, at which the canvas fits the room.
function largestFit(room, ratio) {
  const controls = controlRoom();
  return Math.max(0, Math.min((room.width - controls.width) * ratio / SCREEN_WIDTH, (room.height - controls.height) * ratio / SCREEN_HEIGHT));
}

// The scale the canvas gets and the header's form: the largest whole scale that fits once the header
// has given way as far as it must; where that is well below the largest fit (a phone's width), the
// largest fit itself. The header keeps as much of itself as that scale allows.
function chooseLayout(ratio, fullScreen) {
  const forms = fullScreen ? ["hidden"] : HEADERS;
  const fits = forms.map((form) => largestFit(roomWith(form, fullScreen), ratio));
  const largest = Math.max(...fits);
  const whole = Math.floor(largest);
  const scale = whole >= WHOLE_SCALE_SHARE * largest && whole >= 1 ? whole : largest;
  return { scale, header: forms[fits.findIndex((fit) => fit >= scale)] };
}

export function refit() {
  const ratio = window.devicePixelRatio || 1;
  const { scale, header } = chooseLayout(ratio, document.fullscreenElement === element("stage"));
  setHeader(header);
  const canvas = element("screen");
  canvas.style.width = `${(SCREEN_WIDTH * scale) / ratio}px`;
  canvas.style.height = `${(SCREEN_HEIGHT * scale) / ratio}px`;
  canvas.dataset.scale = String(Math.round(scale * 1000) / 1000);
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

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (element("stage").requestFullscreen) {
    element("stage").requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }
}

export function startLayout() {
  window.addEventListener("resize", refit);
  document.addEventListener("fullscreenchange", () => {
    element("fullscreen").textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
    refit();
  });
  element("fullscreen").addEventListener("click", toggleFullScreen);
  if (!document.fullscreenEnabled) element("fullscreen").hidden = true;
  watchPixelRatio();
  refit();
}

// The page's own key for full screen (the program's, facts.js); true when the press was it.
export function takePageKey(event) {
  if (event.key !== FULL_SCREEN_KEY || !document.fullscreenEnabled) return false;
  event.preventDefault();
  toggleFullScreen();
  return true;
}
