// The browser test of a level gallery: served on one port and the page on another, valid HTML, its previews, its
// layout on a laptop and a phone, no script needed, and a level page's Play link playing its level in the page.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { HtmlValidate } from "html-validate";

import { check, launchChromium, results, runChecks, serveFolder, waitForState } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const WEB_BUILD = path.join(ROOT, "build-web");
const LEVEL_TOOL = path.join(ROOT, "build/kestrano-level");
const PICTURES = process.env.KESTRANO_GALLERY_PICTURES;  // when set, the gallery's pictures at each size go there
const MIN_TARGET = 44;  // CSS pixels of a link a finger presses, in both directions
const SIZES = [
  { name: "1366x768", width: 1366, height: 768, ratio: 1 },
  { name: "390x844", width: 390, height: 844, ratio: 3, touch: true },
];

function levelTool(args) {
  const run = spawnSync(LEVEL_TOOL, args, { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`kestrano-level ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

// The pack as a set with a name for its first level, its shortest way as the author's way, its gallery in OUT.
function writeGallery(work, out, pageAddress, galleryAddress) {
  const levels = path.join(work, "levels");
  fs.cpSync(path.join(ROOT, "levels"), levels, { recursive: true });
  fs.writeFileSync(path.join(levels, "NAMES.TXT"), "Down and across\n");
  fs.writeFileSync(path.join(levels, "LEVEL1.WAY"), levelTool(["solve", path.join(levels, "LEVEL1.KSL")]));
  levelTool(["set", levels, path.join(work, "PACK.KSS"), "--title", "The level pack", "--author", "KESTRANO"]);
  levelTool(["gallery", path.join(work, "PACK.KSS"), out, "--base", `${pageAddress}/`, "--site", `${galleryAddress}/`,
    "--ways", levels]);
}

async function checkValid(out) {
  const validator = new HtmlValidate({ extends: ["html-validate:recommended"] });
  const pages = ["index.html", ...fs.readdirSync(path.join(out, "levels")).filter((name) => name.endsWith(".html")).map((name) => `levels/${name}`)];
  const faults = [];
  for (const name of pages) {
    const report = await validator.validateString(fs.readFileSync(path.join(out, name), "utf8"), name);
    for (const result of report.results) faults.push(...result.messages.map((m) => `${name}:${m.line}: ${m.ruleId}: ${m.message}`));
  }
  check(`the gallery's ${pages.length} pages are valid HTML (html-validate, recommended rules), with no script`,
    faults.length === 0 && pages.length === 15 && pages.every((name) => !fs.readFileSync(path.join(out, name), "utf8").includes("<script")),
    faults.slice(0, 5).join("; "));
}

// Every link's box, in CSS pixels, and how the grid stands in the window.
const layoutOf = (page) => page.evaluate(() => {
  const links = [...document.querySelectorAll("a")].map((a) => a.getBoundingClientRect()).map((r) => ({ width: r.width, height: r.height }));
  const grid = document.querySelector("ul.levels")?.getBoundingClientRect();
  return { links, left: grid ? grid.left : 0, right: grid ? window.innerWidth - grid.right : 0, scrolls: document.documentElement.scrollWidth > window.innerWidth };
});

async function openAt(browser, size, address, missing) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio, isMobile: !!size.touch, hasTouch: !!size.touch });
  page.on("response", (response) => { if (response.status() >= 400) missing.push(response.url()); });
  await page.goto(address, { waitUntil: "networkidle0" });
  return { context, page };
}

async function checkLayout(browser, gallery, size) {
  const missing = [];
  for (const [what, address] of [["index", `${gallery.address}/`], ["level page", `${gallery.address}/levels/001-LEVEL1.html`]]) {
    const { context, page } = await openAt(browser, size, address, missing);
    const layout = await layoutOf(page);
    const small = layout.links.filter((box) => box.width < MIN_TARGET || box.height < MIN_TARGET);
    check(`${size.name}, the ${what}: every one of its ${layout.links.length} links is at least ${MIN_TARGET} x ${MIN_TARGET} CSS px, nothing scrolls sideways`,
      layout.links.length > 4 && small.length === 0 && !layout.scrolls, small.map((box) => `${box.width}x${box.height}`).join(" "));
    if (what === "index") {
      check(`${size.name}: the grid of levels stands in the middle`, Math.abs(layout.left - layout.right) <= 2, `${layout.left} px left, ${layout.right} px right`);
    }
    if (PICTURES) {
      fs.mkdirSync(PICTURES, { recursive: true });
      await page.screenshot({ path: path.join(PICTURES, `gallery-${what === "index" ? "index" : "level"}-${size.name}.png`), fullPage: what !== "index" });
    }
    await context.close();
  }
  check(`${size.name}: nothing the gallery asks for is missing (its favicon, pictures)`, missing.length === 0, missing.join(" "));
}

const metaOf = (page, key) => page.evaluate((wanted) =>
  document.querySelector(`meta[property="${wanted}"], meta[name="${wanted}"]`)?.content || "", key);

// The level page's preview is its picture, at an absolute address the gallery serves; its Play link plays it in the page.
async function checkLevelPage(browser, gallery, server) {
  const address = `${gallery.address}/levels/001-LEVEL1.html`;
  const { context, page } = await openAt(browser, SIZES[1], address, []);
  const image = await metaOf(page, "og:image");
  const picture = await fetch(image);
  const pictureBytes = Buffer.from(await picture.arrayBuffer());
  check("a level page's preview (og:image, twitter:image) is its board's picture, 640 x 448, at the gallery's absolute address",
    image === `${gallery.address}/pictures/001-LEVEL1.png` && (await metaOf(page, "twitter:image")) === image &&
    (await metaOf(page, "twitter:card")) === "summary_large_image" && (await metaOf(page, "og:url")) === address &&
    picture.status === 200 && pictureBytes.readUInt32BE(16) === 640 && pictureBytes.readUInt32BE(20) === 448, image);
  const title = await metaOf(page, "og:title");
  check("its preview's title and description name the level and the set", title === "Down and across - The level pack" &&
    (await metaOf(page, "og:description")).startsWith("Level 1 of \"The level pack\" by KESTRANO"), title);
  await Promise.all([page.waitForNavigation(), page.click("p.links a")]);
  await waitForState(page, "key");
  const played = await page.evaluate(() => String.fromCharCode(...window.Module.FS.readFile("/kestrano/LEVEL1.KSL")));
  check("its Play link opens the page on its own port with the level as LEVEL1.KSL",
    page.url().startsWith(`${server.address}/#K1`) && played === fs.readFileSync(path.join(ROOT, "levels/LEVEL1.KSL"), "latin1"), page.url());
  await context.close();
}

async function checkWithoutScript(browser, gallery) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(`${gallery.address}/`);
  const shown = await page.evaluate(() => document.querySelectorAll("ul.levels li img").length);
  const whole = await page.evaluate(() => [...document.querySelectorAll("nav a")].map((a) => a.textContent));
  check("with script turned off the gallery shows every level and its links to the whole set and to the game page",
    shown === 14 && whole.includes("Play the whole set") && whole.includes("The game page"), `${shown} levels; ${whole.join(", ")}`);
  await context.close();
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-gallery-"));
  const out = path.join(work, "gallery");
  fs.mkdirSync(out);
  const server = await serveFolder(WEB_BUILD);
  const gallery = await serveFolder(out);
  const browser = await launchChromium(path.join(work, "profile"));
  try {
    writeGallery(work, out, server.address, gallery.address);
    await checkValid(out);
    for (const size of SIZES) await checkLayout(browser, gallery, size);
    await checkLevelPage(browser, gallery, server);
    await checkWithoutScript(browser, gallery);
  } finally {
    await browser.close();
    server.close();
    gallery.close();
    if (results.every((r) => r.ok)) fs.rmSync(work, { recursive: true, force: true });
  }
}

await runChecks("the gallery test", main);
