// A swipe on the board gives the arrow key of its direction, as the touch keys give theirs.
const SWIPE_PX = 24;  // CSS pixels a finger must travel before it is a swipe and not a touch

// The arrow of a travel of (dx, dy), along its longer way.
function arrowOf(dx, dy) {
  if (Math.abs(dx) >= Math.abs(dy)) return dx > 0 ? "ArrowRight" : "ArrowLeft";
  return dy > 0 ? "ArrowDown" : "ArrowUp";
}

// Each finger that goes down on the board gives at most one arrow, once it has travelled far enough;
// `sendKey(name)` presses a key as the touch keys press theirs.
export function startSwipes(board, sendKey) {
  const starts = new Map();  // pointer id: where it went down, or null once it has given its arrow
  board.addEventListener("pointerdown", (event) => {
    if (event.pointerType !== "mouse") starts.set(event.pointerId, { x: event.clientX, y: event.clientY });
  });
  board.addEventListener("pointermove", (event) => {
    const start = starts.get(event.pointerId);
    if (!start) return;
    const [dx, dy] = [event.clientX - start.x, event.clientY - start.y];
    if (Math.hypot(dx, dy) < SWIPE_PX) return;
    starts.set(event.pointerId, null);
    sendKey(arrowOf(dx, dy));
  });
  for (const end of ["pointerup", "pointercancel"]) board.addEventListener(end, (event) => starts.delete(event.pointerId));
}
