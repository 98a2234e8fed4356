// The benchmark of the page's load (make web-bench): Lighthouse's performance on mobile and desktop, and the time to the menu under their throttling.
//
// The page is served by make web-play's server (tools/web-server.mjs) from build-web/dist/, or is the one at
// --url URL (another server, another build). Each of RUNS runs (3, or --runs N) is a cold load in a fresh
// profile of Debian's Chromium: Lighthouse's score, First Contentful Paint, Largest Contentful Paint, Total
// Blocking Time and Cumulative Layout Shift (its simulated throttling: slow 4G and a CPU 4 times slower on
// mobile, its desktop's on desktop); then the same throttling applied for real (DevTools' network and CPU
// emulation) and the time from the navigation to the menu's key wait (window.kestrano.firstKeyWaitMs). The
// medians go out as a table, on the terminal and into build-web/bench/page-load.md.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { throttling, screenEmulationMetrics } from "lighthouse/core/config/constants.js";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import puppeteer from "puppeteer-core";

import { serveFolder } from "../../tools/web-server.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const CHROMIUM = "/usr/bin/chromium";
const MENU_LIMIT_MS = 60000;
const FORMS = [
  { name: "mobile", config: undefined, throttling: throttling.mobileSlow4G, screen: screenEmulationMetrics.mobile },
  { name: "desktop", config: desktopConfig, throttling: throttling.desktopDense4G, screen: screenEmulationMetrics.desktop },
];

const chromiumFlags = () => ["--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])];

const LIGHTHOUSE_VERSION = JSON.parse(fs.readFileSync(new URL("./node_modules/lighthouse/package.json", import.meta.url))).version;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One Lighthouse run in a Chromium of its own: the figures of its performance category.
async function lighthouseRun(url, form) {
  const chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags: ["--headless=new", ...chromiumFlags()] });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance"] }, form.config);
    const value = (audit) => lhr.audits[audit].numericValue;
    return { score: Math.round(100 * lhr.categories.performance.score), fcp: value("first-contentful-paint"),
      lcp: value("largest-contentful-paint"), tbt: value("total-blocking-time"), cls: value("cumulative-layout-shift") };
  } finally {
    await chrome.kill();
  }
}

// One cold load under the form's throttling, applied for real: the time from the navigation to the menu.
async function menuRun(url, form, work) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: chromiumFlags(),
    userDataDir: fs.mkdtempSync(path.join(work, "profile-")) });
  try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    const { requestLatencyMs, downloadThroughputKbps, uploadThroughputKbps, cpuSlowdownMultiplier } = form.throttling;
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", { offline: false, latency: requestLatencyMs,
      downloadThroughput: downloadThroughputKbps * 1024 / 8, uploadThroughput: uploadThroughputKbps * 1024 / 8 });
    await session.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdownMultiplier });
    await page.setViewport({ width: form.screen.width, height: form.screen.height, deviceScaleFactor: form.screen.deviceScaleFactor,
      isMobile: form.screen.mobile, hasTouch: form.screen.mobile });
    await page.goto(url);
    await page.waitForFunction(() => window.kestrano?.firstKeyWaitMs !== undefined, { timeout: MENU_LIMIT_MS, polling: 50 });
    return await page.evaluate(() => window.kestrano.firstKeyWaitMs);
  } finally {
    await browser.close();
  }
}

async function measure(url, form, runs, work) {
  const lighthouseRuns = [];
  const menuMs = [];
  for (let run = 0; run < runs; run++) {
    lighthouseRuns.push(await lighthouseRun(url, form));
    menuMs.push(await menuRun(url, form, work));
    console.error(`${form.name} run ${run + 1}: ${JSON.stringify({ ...lighthouseRuns.at(-1), menuMs: Math.round(menuMs.at(-1)) })}`);
  }
  const of = (key) => median(lighthouseRuns.map((figures) => figures[key]));
  return { score: of("score"), fcp: of("fcp"), lcp: of("lcp"), tbt: of("tbt"), cls: of("cls"), menu: median(menuMs) };
}

const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

function table(url, runs, rows) {
  const lines = [`The page's load from ${url}: the medians of ${runs} runs (Lighthouse ${LIGHTHOUSE_VERSION}, Debian's Chromium).`, "",
    "| form | score | FCP | LCP | TBT | CLS | menu, throttled |", "| --- | --- | --- | --- | --- | --- | --- |"];
  for (const [form, figures] of rows) {
    lines.push(`| ${form} | ${figures.score} | ${seconds(figures.fcp)} | ${seconds(figures.lcp)} | ${Math.round(figures.tbt)} ms | ` +
      `${figures.cls.toFixed(3)} | ${seconds(figures.menu)} |`);
  }
  return lines.join("\n") + "\n";
}

function options(args) {
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  return { url: option("--url", null), runs: Number(option("--runs", "3")) };
}

async function main() {
  const { url: given, runs } = options(process.argv.slice(2));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-bench-"));
  const served = given ? null : await serveFolder(path.join(ROOT, "build-web/dist"));
  const url = given || `${served.address}/`;
  try {
    const rows = [];
    for (const form of FORMS) rows.push([form.name, await measure(url, form, runs, work)]);
    const text = table(given || "make web-play's server", runs, rows);
    fs.mkdirSync(path.join(ROOT, "build-web/bench"), { recursive: true });
    fs.writeFileSync(path.join(ROOT, "build-web/bench/page-load.md"), text);
    console.log(text);
  } finally {
    served?.server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await main();
