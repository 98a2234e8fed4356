// One tab owns the game's folder: an exclusive Web Lock, taken over by a steal; a BroadcastChannel handshake where locks are missing.

const LOCK = "kestrano-folder";
const ANSWER_MS = 300;  // how long the handshake waits for an owner to answer

// With Web Locks: `claim(false)` resolves true when the lock was free and is now this tab's, false when
// another tab holds it; `claim(true)` takes it from that tab. `onLost` runs when another tab took it.
function webLocks(onLost) {
  const claim = (steal) => new Promise((resolve) => {
    const options = steal ? { steal: true } : { ifAvailable: true };
    navigator.locks.request(LOCK, options, (lock) => {
      resolve(lock !== null);
      return lock ? new Promise(() => {}) : undefined;  // held as long as the page lives
    }).catch((error) => {
      if (error.name === "AbortError") onLost();
    });
  });
  return { claim, kind: "Web Locks" };
}

// Without them: a tab asks who owns the folder and owns it when no tab answers in time; taking it
// over tells the owner to let go.
function handshake(onLost) {
  const channel = new BroadcastChannel(LOCK);
  const me = Math.random().toString(36).slice(2);
  let owner = false;
  let answered = false;
  channel.onmessage = ({ data }) => {
    if (data.type === "who" && owner) channel.postMessage({ type: "mine", from: me });
    if (data.type === "mine") answered = true;
    if (data.type === "take" && owner && data.from !== me) {
      owner = false;
      onLost();
    }
  };
  const claim = async (steal) => {
    if (steal) {
      channel.postMessage({ type: "take", from: me });
    } else {
      answered = false;
      channel.postMessage({ type: "who", from: me });
      await new Promise((resolve) => setTimeout(resolve, ANSWER_MS));
      if (answered) return false;
    }
    owner = true;
    return true;
  };
  return { claim, kind: "BroadcastChannel" };
}

// The tab's hold on the folder, by the best means the browser has; null where it has neither.
export function folderLock(onLost) {
  if (self.navigator && navigator.locks && navigator.locks.request) return webLocks(onLost);
  if (typeof BroadcastChannel === "function") return handshake(onLost);
  return null;
}
