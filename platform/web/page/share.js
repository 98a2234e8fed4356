// A link to hand on: shown in a box to copy by hand, copied to the clipboard, or given to the browser's share sheet.
import { closePanel, openPanel } from "./layout.js";

const element = (id) => document.getElementById(id);

let shown = { title: "", url: "" };

// The address of the page itself, which every link of the page starts with.
export const pageAddress = () => location.href.split("#")[0];

// Shows the box with the link, a panel of the layout; the share sheet's button only where the browser has one.
export function showShare(title, url) {
  shown = { title, url };
  element("share-title").textContent = title;
  element("share-url").value = url;
  element("share-choices").replaceChildren();
  element("share-send").hidden = typeof navigator.share !== "function";
  openPanel("share");
  element("share-url").select();
}

async function copy(say) {
  try {
    await navigator.clipboard.writeText(shown.url);
    say(`The link is copied (${shown.url.length} characters).`);
  } catch (error) {
    element("share-url").select();
    say(`The browser would not copy the link (${error.message}): it is selected in the box, to copy by hand.`);
  }
}

async function send(say) {
  try {
    await navigator.share({ title: `KESTRANO: ${shown.title}`, url: shown.url });
  } catch (error) {
    if (error.name !== "AbortError") say(`The browser would not share the link (${error.message}).`);
  }
}

// `say` puts a text on the page line.
export function startShare(say) {
  element("share-copy").addEventListener("click", () => copy(say));
  element("share-send").addEventListener("click", () => send(say));
  element("share-close").addEventListener("click", closePanel);
}
