// The page's web server, as `make web-serve` runs it and the browser tests and benchmarks use it:
//   node tools/web/server.mjs DIR [PORT] [ADDRESS]
// Serves each folder's files at the site's root (the first folder that has a file wins; nothing
// outside the folders is ever served). A file the build wrote precompressed beside itself
// (NAME.br, NAME.gz) is sent so when the browser accepts it. Names that carry their content's
// hash (vantor.1a2b3c4d5e.wasm) never change and are cached for good; everything else (the
// page, the service worker, the manifest) is revalidated on every visit.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".pack": "application/octet-stream",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
  ".script": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
};
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

function accepted(req, encoding) {
  return (req.headers["accept-encoding"] || "").split(",").some((e) => e.trim().split(";")[0] === encoding);
}

function findFile(roots, name) {
  for (const root of roots) {
    const file = path.resolve(root, name);
    if (!file.startsWith(root + path.sep)) return null;
    try {
      if (fs.statSync(file).isFile()) return file;
    } catch {}
  }
  return null;
}

function handle(roots, req, res) {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, "http://page").pathname).replace(/^\/+/, "") || "index.html";
  } catch {
    res.writeHead(400).end();
    return;
  }
  const file = name.includes("\0") ? null : findFile(roots, name);
  if (!file || (req.method !== "GET" && req.method !== "HEAD")) {
    res.writeHead(file ? 405 : 404, { "Cache-Control": "no-cache" }).end();
    return;
  }
  const headers = {
    "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
    "Cache-Control": HASHED.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
    Vary: "Accept-Encoding",
  };
  let body = file;
  for (const [encoding, suffix] of ENCODINGS) {
    if (accepted(req, encoding) && fs.existsSync(file + suffix)) {
      body = file + suffix;
      headers["Content-Encoding"] = encoding;
      break;
    }
  }
  const stat = fs.statSync(body);
  headers["Content-Length"] = stat.size;
  // Revalidated files answer a repeat request with 304 when they have not changed.
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${headers["Content-Encoding"] ? "-" + headers["Content-Encoding"] : ""}"`;
  headers.ETag = tag;
  if (req.headers["if-none-match"] === tag) {
    res.writeHead(304, { ETag: tag, "Cache-Control": headers["Cache-Control"], Vary: "Accept-Encoding" }).end();
    return;
  }
  res.writeHead(200, headers);
  if (req.method === "HEAD") res.end();
  else fs.createReadStream(body).pipe(res);
}

// A server on PORT (0: any free one) at ADDRESS, resolved once it listens.
export function serve(folders, port = 0, address = "127.0.0.1") {
  const roots = folders.map((f) => fs.realpathSync(f));
  const server = http.createServer((req, res) => handle(roots, req, res));
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, address, () => resolve(server));
  });
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port = "8080", address = "0.0.0.0"] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error(`server.mjs: ${dir}/index.html is missing; run make web`);
    process.exit(1);
  }
  await serve([dir], Number(port), address);
}
