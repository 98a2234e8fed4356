// The page's own web server: one folder on the loopback, served as a good static host serves the page.
//
// Each file goes out in the form the browser accepts best of those beside it: FILE.br (brotli) or FILE.gz
// (gzip), as tools/web-dist.sh writes them, with its Content-Encoding and Vary: Accept-Encoding; else FILE
// itself. Every answer has its type (application/wasm for the program), an ETag that a revalidation is
// answered 304 by, and its cache lifetime: a year and immutable for a file whose name holds a hash of its
// bytes, no-cache (revalidated at each use) for everything else, the page, its service worker and its
// manifest among them. Only GET and HEAD of plain files inside the folder are served: no file outside it
// (no "..", no link leading out), no hidden file, nothing for a malformed request.
//
// Usage: node tools/web-server.mjs [--port N] FOLDER (the port 8000 by default; 0 lets the system choose).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const HOST = "127.0.0.1";

export const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".map": "application/json; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
};

// The precompressed forms, best first, each with its Content-Encoding and the file's suffix.
const ENCODINGS = [{ name: "br", suffix: ".br" }, { name: "gzip", suffix: ".gz" }];
const CACHED_FOREVER = "public, max-age=31536000, immutable";
const REVALIDATED = "no-cache";
// A name whose bytes are in it: kestrano.3f9a1c2b.wasm, page-3f9a1c2b.js.
const HASHED_NAME = /[.-][0-9a-f]{8,}\.[a-z0-9]+$/i;
const LONGEST_URL = 2048;

export const cacheControlOf = (name) => (HASHED_NAME.test(path.basename(name)) ? CACHED_FOREVER : REVALIDATED);

// The encodings the Accept-Encoding header allows, as a map from name to quality ("*" standing for the rest).
function acceptedEncodings(header) {
  const accepted = new Map();
  for (const part of (header || "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";").map((text) => text.trim());
    if (!name) continue;
    const quality = parameters.find((text) => text.startsWith("q="));
    accepted.set(name, quality ? Number(quality.slice(2)) || 0 : 1);
  }
  return accepted;
}

// The best precompressed form of `file` the header accepts and the folder `root` has, or null for the file itself.
export function chooseEncoding(root, header, file) {
  const accepted = acceptedEncodings(header);
  for (const encoding of ENCODINGS) {
    const quality = accepted.has(encoding.name) ? accepted.get(encoding.name) : accepted.get("*") || 0;
    if (quality > 0 && isFileInside(root, file + encoding.suffix)) return encoding;
  }
  return null;
}

const isInside = (root, real) => real === root || real.startsWith(root + path.sep);

// Whether `file` is a plain file whose whole path, its links followed, lies inside the folder `root`.
function isFileInside(root, file) {
  try {
    const real = fs.realpathSync(file);
    return isInside(root, real) && fs.statSync(real).isFile();
  } catch {
    return false;
  }
}

// The file inside `root` a request's path names, or an HTTP status saying why there is none: 400 for a path
// that is malformed, 404 for one that leads nowhere or out of the folder, 301 and the path for a folder
// asked for without its "/".
export function resolveRequest(root, url) {
  if (!url.startsWith("/")) return { status: 400 };
  let asked;
  try {
    asked = decodeURIComponent(url.split(/[?#]/)[0]);
  } catch {
    return { status: 400 };
  }
  if (asked.includes("\0") || asked.includes("\\")) return { status: 400 };
  const parts = asked.split("/").slice(1);
  if (parts.some((part) => part === ".." || part.startsWith("."))) return { status: 404 };
  let file = path.join(root, ...parts);
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return { status: 404 };
  }
  if (!isInside(root, real)) return { status: 404 };
  if (fs.statSync(real).isDirectory()) {
    if (!asked.endsWith("/")) return { status: 301, location: `/${parts.filter(Boolean).map(encodeURIComponent).join("/")}/` };
    file = path.join(file, "index.html");
  }
  return isFileInside(root, file) ? { file } : { status: 404 };
}

function refuse(response, status, headers = {}) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": REVALIDATED, ...headers });
  response.end(`${status} ${http.STATUS_CODES[status]}\n`);
}

// The headers of one file's answer and the file whose bytes go out.
function answerOf(root, request, file) {
  const type = CONTENT_TYPES[path.extname(file).toLowerCase()] || "application/octet-stream";
  const encoding = chooseEncoding(root, request.headers["accept-encoding"], file);
  const sent = encoding ? file + encoding.suffix : file;
  const stat = fs.statSync(sent);
  const headers = {
    "Content-Type": type, "Content-Length": stat.size, "Cache-Control": cacheControlOf(file),
    "ETag": `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding.name}` : ""}"`,
    "Last-Modified": stat.mtime.toUTCString(), "X-Content-Type-Options": "nosniff",
  };
  if (ENCODINGS.some(({ suffix }) => isFileInside(root, file + suffix))) headers.Vary = "Accept-Encoding";
  if (encoding) headers["Content-Encoding"] = encoding.name;
  return { headers, sent };
}

// Answers one request; `hooks.delayMs(file)` holds an answer back that long, `hooks.sent(file, bytes)` is told of
// each file sent (the browser tests use both).
function answer(root, hooks, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") return refuse(response, 405, { Allow: "GET, HEAD" });
  if (request.url.length > LONGEST_URL) return refuse(response, 414);
  const found = resolveRequest(root, request.url);
  if (found.status === 301) return refuse(response, 301, { Location: found.location });
  if (!found.file) return refuse(response, found.status);
  const { headers, sent } = answerOf(root, request, found.file);
  const send = () => {
    const known = (request.headers["if-none-match"] || "").split(",").map((tag) => tag.trim().replace(/^W\//, ""));
    if (known.includes(headers.ETag)) {
      delete headers["Content-Length"];
      response.writeHead(304, headers);
      return response.end();
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") return response.end();
    hooks.sent?.(found.file, headers["Content-Length"]);
    fs.createReadStream(sent).on("error", () => response.destroy()).pipe(response);
  };
  const delay = hooks.delayMs?.(found.file) || 0;
  if (delay) setTimeout(send, delay);
  else send();
}

// Serves `folder` on the loopback at `port` (0: one the system chooses); resolves to the server and its address.
export async function serveFolder(folder, { port = 0, ...hooks } = {}) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    try {
      answer(root, hooks, request, response);
    } catch (error) {
      console.warn(`web-server: ${request.url}: ${error.message}`);
      if (!response.headersSent) refuse(response, 500);
      else response.destroy();
    }
  });
  await new Promise((resolve, reject) => server.once("error", reject).listen(port, HOST, resolve));
  return { server, address: `http://${HOST}:${server.address().port}` };
}

async function main(args) {
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : 8000;
  if (args.length !== 1 || !Number.isInteger(port)) {
    console.error("usage: node tools/web-server.mjs [--port N] FOLDER");
    process.exit(2);
  }
  const { address } = await serveFolder(args[0], { port });
  console.log(`KESTRANO in the browser: ${address}/  (Ctrl+C stops the server)`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) await main(process.argv.slice(2));
