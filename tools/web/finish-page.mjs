// Turns the linked program and the page's files into the page a browser loads:
//   node tools/web/finish-page.mjs --out DIR --page web/page --assets assets --generated DIR
//        --clips DIR --font FILE --font-path PATH
// - the data in packages (tools/web/packages.mjs): the title's first, then one per device (in
//   parts of about 2 MB), each file's bytes stored once however many names they have;
// - every file the page loads named by its content's hash (cached for good), the page itself,
//   its manifest and its service worker under fixed names (revalidated);
// - index.html with its style, its script, what to load and the title's art written into it, so the title
//   shows as soon as the page arrives;
// - the manifest's icons, and a service worker that keeps the whole page for offline play;
// - beside each file that shrinks, its .br (Debian's brotli) and .gz.
import { createHash } from "node:crypto";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { PACKAGES, assetPackage, readAtRunTime, shippedFilePackage, titleAssets } from "./packages.mjs";
import { titleSplash } from "./splash.mjs";

function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith("--") || argv[i + 1] === undefined) throw new Error("bad argument " + argv[i]);
    o[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ["out", "page", "assets", "generated", "clips", "font", "font-path"])
    if (!o[need]) throw new Error("--" + need + " is missing");
  return o;
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);

function filesUnder(dir, keep = () => true) {
  const out = [];
  const walk = (d, rel) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const r = rel ? rel + "/" + e.name : e.name;
      if (e.isDirectory()) walk(path.join(d, e.name), r);
      else if (e.isFile() && keep(r)) out.push(r);
    }
  };
  walk(dir, "");
  return out;
}

// Every file of the page's file system: [where the program reads it, where it is now, package].
function pageFiles(o) {
  const title = titleAssets(o.assets);
  const files = [];
  for (const rel of filesUnder(o.assets, readAtRunTime))
    files.push(["/assets/" + rel, path.join(o.assets, rel), shippedFilePackage(rel)]);
  for (const rel of filesUnder(path.join(o.generated, "sprites"), (r) => r.endsWith(".png")))
    files.push(["/generated/sprites/" + rel, path.join(o.generated, "sprites", rel), assetPackage(rel.slice(0, -4), title)]);
  for (const rel of filesUnder(o.clips, (r) => r.endsWith(".ogg")))
    files.push(["/webclips/sounds/" + rel, path.join(o.clips, rel), assetPackage(rel.slice(0, -4), title)]);
  files.push([o["font-path"], o.font, "title"]);
  return files;
}

// Past this many bytes a package after the title's goes on in a part of its own (name-2, -3 ...,
// each a package of its own to the page): the page's main thread takes in each package it
// receives in one go, about 2 ms a megabyte on a fast machine, four times that on a phone.
const PART_BYTES = 2 * 1024 * 1024;

// A package: 4 bytes (little-endian) giving the length of a JSON table, the table, the data. The
// table lists [path, offset, size] for bytes in this package and [path, package, offset, size]
// for bytes an earlier package holds already.
function writePackages(o, files) {
  const stored = new Map();  // content hash -> [package, offset, size]
  const written = [];
  let copies = 0;
  for (const { name: packageName, label } of PACKAGES) {
    let name = packageName, parts = 1;
    let table = [], blobs = [];
    let offset = 0;
    const finish = () => {
      const head = Buffer.from(JSON.stringify({ files: table }));
      const size = Buffer.alloc(4);
      size.writeUInt32LE(head.length);
      const data = Buffer.concat([size, head, ...blobs]);
      const fileName = `${name}.${hashOf(data)}.pack`;
      fs.writeFileSync(path.join(o.out, fileName), data);
      written.push({ name, label, file: fileName, bytes: data.length, files: table.length });
    };
    for (const [fsPath, file, pkg] of files) {
      if (pkg !== packageName) continue;
      const bytes = fs.readFileSync(file);
      const key = createHash("sha256").update(bytes).digest("hex");
      const seen = stored.get(key);
      if (seen) {
        ++copies;
        table.push(seen[0] === name ? [fsPath, seen[1], seen[2]] : [fsPath, seen[0], seen[1], seen[2]]);
        continue;
      }
      if (packageName !== "title" && offset > 0 && offset + bytes.length > PART_BYTES) {
        finish();
        name = `${packageName}-${++parts}`;
        table = [];
        blobs = [];
        offset = 0;
      }
      stored.set(key, [name, offset, bytes.length]);
      table.push([fsPath, offset, bytes.length]);
      blobs.push(bytes);
      offset += bytes.length;
    }
    finish();
  }
  return { packages: written, copies };
}

// A file of the page under a name that carries its content's hash.
function hashedCopy(o, from, base, ext, transform = (b) => b) {
  const bytes = transform(fs.readFileSync(from));
  const name = `${base}.${hashOf(bytes)}${ext}`;
  fs.writeFileSync(path.join(o.out, name), bytes);
  return name;
}

function icons(o) {
  const made = {};
  for (const size of [192, 512]) {
    const tmp = path.join(o.out, `icon-${size}.tmp.png`);
    const r = spawnSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-o", tmp, path.join(o.page, "icon.svg")]);
    if (r.status !== 0) throw new Error("rsvg-convert: " + (r.stderr || r.error));
    made[size] = hashedCopy(o, tmp, `icon-${size}`, ".png");
    fs.rmSync(tmp);
  }
  return made;
}

function manifest(o, icon) {
  const m = JSON.parse(fs.readFileSync(path.join(o.page, "manifest.webmanifest"), "utf8"));
  m.icons = [];
  for (const size of [192, 512])
    for (const purpose of ["any", "maskable"]) m.icons.push({ src: icon[size], sizes: `${size}x${size}`, type: "image/png", purpose });
  fs.writeFileSync(path.join(o.out, "manifest.webmanifest"), JSON.stringify(m, null, 2) + "\n");
}

function serviceWorker(o, precache) {
  const version = hashOf(Buffer.from(precache.join("\n")));
  const text = fs.readFileSync(path.join(o.page, "sw.js"), "utf8")
    .replace('"%VERSION%"', JSON.stringify(version))
    .replace('["%PRECACHE%"]', JSON.stringify(precache));
  fs.writeFileSync(path.join(o.out, "sw.js"), text);
}

function page(o, boot, pageScript, splash) {
  const css = fs.readFileSync(path.join(o.page, "vantor.css"), "utf8");
  // The program's code is asked for only once the title art is painted (vantor-page.js): had a
  // megabyte come before that paint, a measure of the first paint would count it in.
  const preloads = [
    `<link rel="preload" href="${boot.packages[0].file}" as="fetch" crossorigin>`,
    `<link rel="preload" href="${boot.js}" as="script">`,
  ].join("\n");
  const html = fs.readFileSync(path.join(o.page, "index.html"), "utf8")
    .replace("<!--%STYLE%-->", () => `<style>\n${css}</style>`)
    .replace("<!--%PRELOAD%-->", () => preloads)
    .replace("<!--%SPLASH%-->", () => splash)
    .replace("<!--%BOOT%-->", () => `<script id="boot" type="application/json">${JSON.stringify(boot)}</script>`)
    .replace("<!--%PAGE_SCRIPT%-->", () => `<script>\n${pageScript}</script>`);
  if (/%[A-Z_]+%/.test(html)) throw new Error("index.html: a placeholder is left: " + html.match(/%[A-Z_]+%/)[0]);
  fs.writeFileSync(path.join(o.out, "index.html"), html);
}

const COMPRESSIBLE = new Set([".html", ".js", ".wasm", ".css", ".json", ".pack", ".webmanifest", ".svg"]);

// Both encodings at their best; kept only where they save something.
function precompress(o) {
  for (const name of fs.readdirSync(o.out)) {
    const file = path.join(o.out, name);
    // The link's own vantor.js and vantor.wasm stay for the build to compare against; the page
    // loads their hashed copies.
    if (name === "vantor.js" || name === "vantor.wasm") continue;
    if (!COMPRESSIBLE.has(path.extname(name)) || !fs.statSync(file).isFile() || fs.statSync(file).size < 1024) continue;
    const size = fs.statSync(file).size;
    const br = spawnSync("brotli", ["-f", "-q", "11", "-o", file + ".br", file]);
    if (br.status !== 0) throw new Error("brotli: " + (br.stderr || br.error));
    const gz = spawnSync("gzip", ["-9", "-n", "-k", "-f", file]);
    if (gz.status !== 0) throw new Error("gzip: " + (gz.stderr || gz.error));
    for (const ext of [".br", ".gz"]) if (fs.statSync(file + ext).size >= size * 0.97) fs.rmSync(file + ext);
  }
}

// What an earlier build left: hashed names, compressed copies, the old single data file.
function clearOld(o) {
  for (const name of fs.readdirSync(o.out))
    if (/\.[0-9a-f]{10}\.[a-z0-9]+$/.test(name) || /\.(br|gz)$/.test(name) || name === "vantor.data")
      fs.rmSync(path.join(o.out, name));
}

const o = options(process.argv.slice(2));
clearOld(o);
const { packages, copies } = writePackages(o, pageFiles(o));
const wasm = hashedCopy(o, path.join(o.out, "vantor.wasm"), "vantor", ".wasm");
const js = hashedCopy(o, path.join(o.out, "vantor.js"), "vantor", ".js");
// The page's own script goes inside the page: the title art is painted as soon as the page has
// come, a round trip sooner than after a script of its own, and so before any of the program's
// files is in (a measure of the first paint counts every file that came before it).
const pageScript = fs.readFileSync(path.join(o.page, "vantor-page.js"), "utf8");
if (/<\/script/i.test(pageScript)) throw new Error("vantor-page.js: it cannot go inside the page as it holds </script");
const icon = icons(o);
const boot = { wasm, wasmBytes: fs.statSync(path.join(o.out, wasm)).size, js, packages: packages.map(({ name, label, file, bytes }) => ({ name, label, file, bytes })) };
page(o, boot, pageScript, titleSplash(path.join(o.assets, "scenes", "Title.json"), path.join(o.assets, "manifests")));
manifest(o, icon);
serviceWorker(o, ["./", "index.html", "manifest.webmanifest", wasm, js, icon[192], icon[512], ...packages.map((p) => p.file)]);
precompress(o);
for (const p of packages) console.log(`finish-page: ${p.file}: ${p.files} files, ${p.bytes} bytes`);
console.log(`finish-page: ${copies} files stored once beside an identical one`);
