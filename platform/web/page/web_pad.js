// The page's gamepad poller: while a pad is connected, the standard mapping's buttons and left stick each frame, told to the game.
import { PAD_BUTTONS } from "./facts.js";  // the standard mapping's buttons the program uses (platform/web/web_pad.h)

const AXIS_FULL = 32767;

const held = new Set();
let stick = [0, 0];
let polling = false;
let sink = null;  // the run the pads report to (bridge.js), or none

function connectedPads() {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
  return pads.filter((pad) => pad && pad.connected);
}

function isDown(pads, index) {
  return pads.some((pad) => pad.buttons[index] && pad.buttons[index].pressed);
}

function reportButtons(pads) {
  for (const index of PAD_BUTTONS) {
    const down = isDown(pads, index);
    if (down === held.has(index)) continue;
    if (down) held.add(index);
    else held.delete(index);
    if (sink) sink.button(index, down);
  }
}

// The stick of the pad that leans furthest, so a resting second pad does not hold the first one back.
function reportStick(pads) {
  const lean = (pad) => Math.max(Math.abs(pad.axes[0] || 0), Math.abs(pad.axes[1] || 0));
  const pad = pads.reduce((a, b) => (lean(b) > lean(a) ? b : a));
  const now = [Math.round((pad.axes[0] || 0) * AXIS_FULL), Math.round((pad.axes[1] || 0) * AXIS_FULL)];
  if (now[0] === stick[0] && now[1] === stick[1]) return;
  stick = now;
  if (sink) sink.stick(now[0], now[1]);
}

// One frame's look at the pads; the last pad gone lets go of everything and ends the polling.
function frame() {
  const pads = connectedPads();
  if (pads.length === 0) {
    for (const index of held) if (sink) sink.button(index, false);
    held.clear();
    if (sink && (stick[0] || stick[1])) sink.stick(0, 0);
    stick = [0, 0];
    polling = false;
    return;
  }
  reportButtons(pads);
  reportStick(pads);
  if (sink) sink.tick();
  requestAnimationFrame(frame);
}

function startPolling() {
  if (polling || connectedPads().length === 0) return;
  polling = true;
  requestAnimationFrame(frame);
}

// The pads report to this sink ({ button(index, down), stick(x, y), tick() }), or to none.
export function setPadSink(reported) {
  sink = reported;
}

// True while the pads are looked at each frame.
export const isPolling = () => polling;

export function startPads() {
  window.addEventListener("gamepadconnected", startPolling);
  startPolling();  // a pad the browser already knows when the page opens
}
