// The files panel's par and best: each level's par and the player's best way from the games the page recorded, as
// kestrano-level best finds them, and the best way's link shared from there.
import fs from "node:fs";
import path from "node:path";

import { freshPage, openGame } from "./app_checks.mjs";
import { levelTool, packFile, stubShareSheet } from "./link_checks.mjs";
import { WAIT_MS, pressKeys, waitForState } from "./page.mjs";

const RECORDINGS_FOLDER = "/recordings";  // the run's folder of recorded games

// The page's recorded games, copied into a folder of the work folder.
async function copyRecordings(t, page) {
  const folder = path.join(t.work, "page-recordings");
  fs.mkdirSync(folder);
  const files = await page.evaluate((dir) => window.Module.FS.readdir(dir).filter((name) => name.endsWith(".KSR"))
    .map((name) => [name, [...window.Module.FS.readFile(`${dir}/${name}`)]]), RECORDINGS_FOLDER);
  for (const [name, bytes] of files) fs.writeFileSync(path.join(folder, name), Buffer.from(bytes));
  return folder;
}

// kestrano-level best's lines, each as the panel words it: "par 28 keys; best 28 keys, money 80" and the link.
function toolLines(t, recordings) {
  const lines = levelTool(t, ["best", path.join(t.webBuild, "pack"), recordings, "--base", `${t.server.address}/`]).trim().split("\n");
  return lines.map((line) => {
    const [, par, best, link] = line.match(/^level \d+: ([^;]+); (?:best (\d+ keys, money \d+) \(\S+\) (\S+)|not won)/);
    return { par, best, link };
  });
}

// The panel's rows: each level's words, and its share button's accessible name.
const panelRows = (page) => page.$$eval("#files-best li", (rows) => rows.map((row) => ({
  text: row.querySelector("span").textContent,
  button: row.querySelector("button")?.getAttribute("aria-label") || "",
})));

// Level 1 of the pack played to its exit by the way kestrano-level solve finds, the game then ended: the panel,
// opened from the keyboard, shows each level's par and the best just made, kestrano-level best's, and the best
// way's share button, reached by Tab, gives its link to copy.
export async function checkParBest(t) {
  const { context, page } = await freshPage(t.browser, [stubShareSheet]);
  await context.overridePermissions(t.server.address, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await openGame(page, t.server);
  const way = levelTool(t, ["solve", packFile(t, "LEVEL1.KSL")]).trim().split(/\s+/);
  await pressKeys(page, ["ENTER", ...way, "ESC", "ENTER", '"PAR"', "ENTER"]);
  await waitForState(page, "key");
  await page.waitForFunction((dir) => window.Module.FS.readdir(dir).some((name) => name.endsWith(".KSR")), { timeout: WAIT_MS }, RECORDINGS_FOLDER);
  const wanted = toolLines(t, await copyRecordings(t, page));
  await page.focus("#files-button");
  const opened = Date.now();
  await page.keyboard.press("Enter");
  await page.waitForSelector("#files-best[aria-busy=false]", { timeout: WAIT_MS });
  const foundMs = Date.now() - opened;
  const rows = await panelRows(page);
  const words = (n, { par, best }) => `Level ${n}: ${par}; ${best ? `best ${best}` : "not won yet"}`;
  const differing = rows.map((row, i) => (wanted[i] && row.text === words(i + 1, wanted[i]) ? "" : `${row.text} / ${wanted[i] && words(i + 1, wanted[i])}`)).filter(Boolean);
  t.check("the files panel shows each level's par and the best of the page's games, as kestrano-level best finds them",
    rows.length === wanted.length && rows.length > 1 && differing.length === 0 && Boolean(wanted[0].best) && !wanted[1].best,
    `${rows.length} rows, ${wanted.length} levels, every par found ${foundMs} ms after the panel opened; ${differing.join("; ") || rows[0].text}`);
  const label = await page.$eval("#files-best", (list) => document.getElementById(list.getAttribute("aria-labelledby"))?.textContent);
  t.check("the list is named for a screen reader, and a won level's button names what it shares",
    label === "Par and best" && rows[0].button === "Share your best way through level 1" && rows.slice(1).every((row) => !row.button),
    `${label}; ${rows.map((row) => row.button || "-").join(" ")}`);
  for (let tabs = 0; tabs < 80 && !(await page.evaluate(() => document.activeElement?.closest("#files-best"))); tabs += 1) await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#share:not([hidden])", { timeout: WAIT_MS });
  await page.click("#share-copy");
  const url = await page.$eval("#share-url", (input) => input.value);
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  t.check("the best way, reached from the keyboard, is shared as kestrano-level best's link, and copied",
    url === wanted[0].link && copied === url, `${url} / ${wanted[0].link}; copied ${copied === url}`);
  await context.close();
}
