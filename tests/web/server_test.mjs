// The test of the page's web server (tools/web-server.mjs) on a small folder: encodings, types, cache lifetimes, refusals.
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { serveFolder } from "../../tools/web-server.mjs";
import { check, runChecks } from "./page.mjs";

const PROGRAM = Buffer.from("\0asm program bytes ".repeat(200));
const SCRIPT = "export const x = 1;\n".repeat(100);

// The folder as tools/web-dist.sh writes one: files, some with their .br and .gz, a hashed name, a subfolder.
function makeFolder(work) {
  const root = path.join(work, "site");
  fs.mkdirSync(path.join(root, "gallery"), { recursive: true });
  const write = (name, bytes, compressed) => {
    fs.writeFileSync(path.join(root, name), bytes);
    if (compressed) {
      fs.writeFileSync(path.join(root, `${name}.gz`), zlib.gzipSync(bytes));
      fs.writeFileSync(path.join(root, `${name}.br`), zlib.brotliCompressSync(bytes));
    }
  };
  write("index.html", "<!doctype html><title>page</title>\n", true);
  write("kestrano.wasm", PROGRAM, true);
  write("page.0123abcd.js", SCRIPT, true);
  write("sw.js", "self.x = 1;\n", true);
  write("manifest.webmanifest", "{}\n", false);
  write("favicon.ico", Buffer.from([0, 0, 1, 0]), false);
  write("gallery/index.html", "<!doctype html><title>gallery</title>\n", true);
  write(".secret", "hidden\n", false);
  fs.writeFileSync(path.join(work, "outside.txt"), "outside the folder\n");
  fs.symlinkSync(path.join(work, "outside.txt"), path.join(root, "leak.txt"));
  fs.symlinkSync(work, path.join(root, "up"));
  fs.mkdirSync(path.join(root, "linked"));
  fs.symlinkSync(path.join(work, "outside.txt"), path.join(root, "linked", "index.html"));
  // A precompressed form that is a link out of the folder: the file is sent as itself.
  fs.writeFileSync(path.join(root, "notes.txt"), "the folder's notes\n");
  fs.symlinkSync(path.join(work, "outside.txt"), path.join(root, "notes.txt.br"));
  return root;
}

// One request as written, byte for byte (so that no client tidies the path first): the status, headers, body.
function rawRequest(address, text) {
  const { port } = new URL(address);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), "127.0.0.1", () => socket.end(text));
    const chunks = [];
    socket.on("data", (chunk) => chunks.push(chunk)).on("error", reject).on("end", () => {
      const whole = Buffer.concat(chunks).toString("latin1");
      resolve({ status: Number(whole.split(" ")[1]), text: whole });
    });
  });
}

function get(address, url, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const request = http.request(`${address}${url}`, { method, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on("error", reject).end();
  });
}

const decoded = (answer) => ({ br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync })[answer.headers["content-encoding"]]?.(answer.body) ?? answer.body;

// What is sent for each Accept-Encoding: the best form the folder has, and the bytes always the file's own.
const ENCODING_CASES = [
  { url: "/kestrano.wasm", accept: "gzip, deflate, br", encoding: "br" },
  { url: "/kestrano.wasm", accept: "gzip", encoding: "gzip" },
  { url: "/kestrano.wasm", accept: "br;q=0, gzip;q=0.5", encoding: "gzip" },
  { url: "/kestrano.wasm", accept: "*", encoding: "br" },
  { url: "/kestrano.wasm", accept: "*;q=0, identity", encoding: undefined },
  { url: "/kestrano.wasm", accept: "", encoding: undefined },
  { url: "/kestrano.wasm", accept: "BR", encoding: "br" },
  { url: "/manifest.webmanifest", accept: "br, gzip", encoding: undefined },
  { url: "/notes.txt", accept: "br", encoding: undefined },
];

async function checkEncodings(address) {
  for (const { url, accept, encoding } of ENCODING_CASES) {
    const answer = await get(address, url, { "Accept-Encoding": accept });
    const original = fs.readFileSync(path.join(SITE, url));
    const vary = url.endsWith(".wasm") ? "Accept-Encoding" : undefined;
    check(`${url} for Accept-Encoding "${accept}" is sent ${encoding || "as it is"}, its bytes the file's own`,
      answer.status === 200 && answer.headers["content-encoding"] === encoding && decoded(answer).equals(original) &&
      answer.headers.vary === vary && Number(answer.headers["content-length"]) === answer.body.length,
      `${answer.status} ${answer.headers["content-encoding"]} vary ${answer.headers.vary}`);
  }
}

// Each kind of file's type and cache lifetime.
const TYPE_CASES = [
  { url: "/", type: "text/html; charset=utf-8", cache: "no-cache" },
  { url: "/index.html", type: "text/html; charset=utf-8", cache: "no-cache" },
  { url: "/sw.js", type: "text/javascript; charset=utf-8", cache: "no-cache" },
  { url: "/manifest.webmanifest", type: "application/manifest+json; charset=utf-8", cache: "no-cache" },
  { url: "/kestrano.wasm", type: "application/wasm", cache: "no-cache" },
  { url: "/page.0123abcd.js", type: "text/javascript; charset=utf-8", cache: "public, max-age=31536000, immutable" },
  { url: "/favicon.ico", type: "image/x-icon", cache: "no-cache" },
  { url: "/gallery/", type: "text/html; charset=utf-8", cache: "no-cache" },
  { url: "/index.html?from=link#level", type: "text/html; charset=utf-8", cache: "no-cache" },
];

async function checkTypes(address) {
  for (const { url, type, cache } of TYPE_CASES) {
    const answer = await get(address, url, { "Accept-Encoding": "br" });
    check(`${url} is sent as ${type}, ${cache}`, answer.status === 200 && answer.headers["content-type"] === type &&
      answer.headers["cache-control"] === cache && answer.headers["x-content-type-options"] === "nosniff",
    `${answer.status} ${answer.headers["content-type"]}; ${answer.headers["cache-control"]}`);
  }
}

// A revalidation with the file's ETag gets 304 and no body; HEAD gets the headers alone.
async function checkRevalidation(address) {
  const first = await get(address, "/kestrano.wasm", { "Accept-Encoding": "br" });
  const again = await get(address, "/kestrano.wasm", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
  const plain = await get(address, "/kestrano.wasm", { "If-None-Match": first.headers.etag });
  check("a revalidation with the ETag of the form sent is answered 304 without a body, another form's is sent again",
    again.status === 304 && again.body.length === 0 && plain.status === 200 && plain.headers.etag !== first.headers.etag,
    `${again.status} ${plain.status}`);
  const head = await get(address, "/kestrano.wasm", { "Accept-Encoding": "gzip" }, "HEAD");
  check("HEAD gets the headers of GET and no body",
    head.status === 200 && head.body.length === 0 && head.headers["content-encoding"] === "gzip" && Number(head.headers["content-length"]) > 0,
    `${head.status} ${head.headers["content-length"]}`);
}

// Requests for what is not the folder's to give, and odd requests, written as they come over the wire.
const REFUSED_CASES = [
  { name: "a path up and out", request: "GET /../outside.txt HTTP/1.1", status: 404 },
  { name: "a path up and out, percent-encoded", request: "GET /%2e%2e/outside.txt HTTP/1.1", status: 404 },
  { name: "a path up and out through an encoded slash", request: "GET /gallery%2f..%2f..%2foutside.txt HTTP/1.1", status: 404 },
  { name: "a backslash path", request: "GET /..%5Coutside.txt HTTP/1.1", status: 400 },
  { name: "a link leading out of the folder", request: "GET /leak.txt HTTP/1.1", status: 404 },
  { name: "a file behind a linked folder outside", request: "GET /up/outside.txt HTTP/1.1", status: 404 },
  { name: "a folder whose index.html links out", request: "GET /linked/ HTTP/1.1", status: 404 },
  { name: "a hidden file", request: "GET /.secret HTTP/1.1", status: 404 },
  { name: "a NUL byte", request: "GET /index.html%00.png HTTP/1.1", status: 400 },
  { name: "broken percent-encoding", request: "GET /%E0%A4%A HTTP/1.1", status: 400 },
  { name: "an absolute URL's form", request: "GET http://127.0.0.1/index.html HTTP/1.1", status: 400 },
  { name: "a file that is not there", request: "GET /nothing.js HTTP/1.1", status: 404 },
  { name: "a POST", request: "POST /index.html HTTP/1.1", status: 405 },
  { name: "a PUT", request: "PUT /index.html HTTP/1.1", status: 405 },
  { name: "a very long path", request: `GET /${"a".repeat(5000)} HTTP/1.1`, status: 414 },
  { name: "a folder without its slash", request: "GET /gallery HTTP/1.1", status: 301, header: "Location: /gallery/" },
  { name: "a folder without its slash, leading slashes doubled", request: "GET //gallery HTTP/1.1", status: 301, header: "Location: /gallery/" },
];

async function checkRefusals(address) {
  for (const { name, request, status, header } of REFUSED_CASES) {
    const answer = await rawRequest(address, `${request}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    check(`${name} is answered ${status}`, answer.status === status && !answer.text.includes("outside the folder") &&
      !answer.text.includes("hidden") && (!header || answer.text.includes(header)), answer.text.split("\r\n")[0]);
  }
  const garbage = await rawRequest(address, "\x01\x02 not http at all\r\n\r\n");
  check("a request that is not HTTP gets no file", !garbage.text.includes("outside") && !garbage.text.includes("<title>"), garbage.text.split("\r\n")[0]);
  const still = await get(address, "/index.html");
  check("the server serves on after the odd requests", still.status === 200, String(still.status));
}

let SITE;

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-server-"));
  SITE = makeFolder(work);
  const { server, address } = await serveFolder(SITE);
  try {
    check("the server listens on the loopback only", server.address().address === "127.0.0.1", server.address().address);
    await checkEncodings(address);
    await checkTypes(address);
    await checkRevalidation(address);
    await checkRefusals(address);
  } finally {
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await runChecks("the server test", main);
