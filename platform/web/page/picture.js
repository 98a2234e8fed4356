// The game's picture at the scale the layout chose: the canvas itself at a whole scale; at a fractional one a copy enlarged by the next whole factor, which the browser scales down smoothly.
import { SCREEN_HEIGHT, SCREEN_WIDTH } from "./facts.js";

// Each game pixel of the copy is a square of `factor` pixels (nearest-neighbour), so that the browser's
// smooth scaling down to the canvas's size leaves every game pixel the same size, its edges blended over
// at most one device pixel; drawn nearest-neighbour at a fractional scale, some game pixels would be one
// device pixel wider than others. At a whole scale the canvas is shown as it is, pixelated.
let factor = 0;  // the copy's whole factor, or 0 where the canvas itself is shown

const element = (id) => document.getElementById(id);

// Copies a rectangle of the canvas, in game pixels, into the enlarged copy; nothing at a whole scale.
export function presentRect(x, y, width, height) {
  if (!factor) return;
  const copy = element("sharp").getContext("2d", { alpha: false });
  copy.imageSmoothingEnabled = false;
  copy.drawImage(element("screen"), x, y, width, height, x * factor, y * factor, width * factor, height * factor);
}

// Shows the picture `scale` device pixels a game pixel, in a box of the given CSS size.
export function showPicture(scale, cssWidth, cssHeight) {
  for (const canvas of [element("screen"), element("sharp")]) {
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
  }
  const wanted = Number.isInteger(scale) ? 0 : Math.ceil(scale);
  if (wanted === factor) return;
  factor = wanted;
  const copy = element("sharp");
  if (factor) {
    copy.width = SCREEN_WIDTH * factor;
    copy.height = SCREEN_HEIGHT * factor;
  } else {
    copy.width = copy.height = 1;  // no memory kept for a copy nobody sees
  }
  element("stage").toggleAttribute("data-sharp", factor > 0);
  presentRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}
