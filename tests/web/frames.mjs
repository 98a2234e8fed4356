// Compares the page's canvas with a picture of kestrano-script, as the window would show that picture.
import fs from "node:fs";

import { PNG } from "pngjs";

const FRAME_WIDTH = 640;
const FRAME_HEIGHT = 480;

// The picture as the 640 x 480 frame the window shows: a 640 x 400 text screen sits in the middle
// with black rows above and below; the graphics surface fills the frame.
function frameOf(picture) {
  const frame = new PNG({ width: FRAME_WIDTH, height: FRAME_HEIGHT });
  for (let i = 0; i < frame.data.length; i += 4) frame.data.set([0, 0, 0, 255], i);
  const top = (FRAME_HEIGHT - picture.height) >> 1;
  picture.data.copy(frame.data, top * FRAME_WIDTH * 4);
  return frame;
}

function firstDifference(got, want) {
  for (let i = 0; i < want.data.length; i += 4) {
    if (got.data.readUInt32BE(i) !== want.data.readUInt32BE(i)) {
      const pixel = i / 4;
      const rgb = (image) => Array.from(image.data.subarray(i, i + 3)).join(",");
      return `first differing pixel (${pixel % FRAME_WIDTH}, ${Math.floor(pixel / FRAME_WIDTH)}): ` +
        `canvas ${rgb(got)}, headless ${rgb(want)}`;
    }
  }
  return "";
}

// [ok, detail]: whether the canvas (PNG bytes) shows exactly the picture in the PNG file.
export function compareFrame(canvasPng, picturePath) {
  const got = PNG.sync.read(canvasPng);
  const picture = PNG.sync.read(fs.readFileSync(picturePath));
  if (got.width !== FRAME_WIDTH || got.height !== FRAME_HEIGHT) return [false, `canvas is ${got.width} x ${got.height}`];
  if (picture.width !== FRAME_WIDTH || picture.height > FRAME_HEIGHT) {
    return [false, `picture is ${picture.width} x ${picture.height}`];
  }
  const difference = firstDifference(got, frameOf(picture));
  return [difference === "", difference];
}

// [ok, detail]: whether the canvas (PNG bytes) shows the board of a picture of kestrano-level render in its
// top rows, as the game draws it above its status panel.
export function compareBoard(canvasPng, picturePath) {
  const got = PNG.sync.read(canvasPng);
  const board = PNG.sync.read(fs.readFileSync(picturePath));
  if (got.width !== FRAME_WIDTH || board.width !== FRAME_WIDTH || board.height > got.height) {
    return [false, `canvas ${got.width} x ${got.height}, board ${board.width} x ${board.height}`];
  }
  const difference = firstDifference(got, board);
  return [difference === "", difference];
}
