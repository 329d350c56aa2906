// What the browser tests share: the page's own server, headless Chromium through
// puppeteer-core, and taps at points of the program's canvas.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

// The server `make web-serve` runs: each folder's files at the site's root, the first folder
// that has a file winning, precompressed files sent as such, hashed names cached for good.
export { serve } from "../../tools/web/server.mjs";
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-chromium-"));
  const args = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-gpu", `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); it stays on for everyone else.
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
  });
  browser.profile = profile;
  return browser;
}

export async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// A phone held sideways.
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

// The canvas on a viewport: 1080 tall and as wide as the viewport's shape makes it within the
// scene's widths (both shipped scenes allow 1440 to 2520: 4:3 to 21:9), fitted in whole, with
// bars only beyond those shapes.
export const CANVAS_WIDTHS = [1440, 2520];
export function canvasWidth(w, h) {
  return Math.min(Math.max((1080 * w) / h, CANVAS_WIDTHS[0]), CANVAS_WIDTHS[1]);
}
export function canvasFit(w, h) {
  const cw = canvasWidth(w, h);
  const s = Math.min(w / cw, h / 1080);
  return { width: cw, scale: s, left: (w - cw * s) / 2, top: (h - 1080 * s) / 2 };
}
export async function viewportSize(page) {
  return page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
}

// Where a canvas point lies on the page.
export async function pagePoint(page, x, y) {
  const { w, h } = await viewportSize(page);
  const fit = canvasFit(w, h);
  return { x: fit.left + x * fit.scale, y: fit.top + y * fit.scale };
}

// The page's pixels (red, green, blue) at page points, from a screenshot read back in the page.
export async function pixelsAt(page, points) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (png, points) => {
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width, c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return points.map(([x, y]) => Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data).slice(0, 3));
  }, shot, points);
}

// A tap at a canvas point (x, y), or on a scene object's point (a ScenePoint), on the canvas as
// wide as the page's viewport makes it.
export async function tap(page, x, y) {
  if (x instanceof ScenePoint) {
    const { w, h } = await viewportSize(page);
    [x, y] = x.at(canvasWidth(w, h));
  }
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Keeps every audio context the page makes in window.audioContexts; `suspended` starts each one
// suspended, as a phone's browser keeps them until a gesture (headless Chromium does not).
export function keepAudioContexts(page, { suspended = false } = {}) {
  return page.evaluateOnNewDocument((startSuspended) => {
    window.audioContexts = [];
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        if (startSuspended) this.suspend();
        window.audioContexts.push(this);
      }
    };
  }, suspended);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitForState(page, state, timeout) {
  await page.waitForFunction((s) => document.body.dataset.vantor === s, { timeout, polling: 100 }, state);
}

export function fail(why) {
  console.error("FAIL: " + why);
  process.exitCode = 1;
}

// Where an object of a shipped scene lies on a canvas of a width: the centre of its rect, laid out
// as the engine lays it out (each rect relative to the nearest rect above it, moved and sized by
// its anchor as its parent grows past the 1920x1080 it was written for, the contents of a rect
// that shrinks to fit drawn smaller, moved and scaled about its rect's centre by its own and every
// parent's transform; `scales` adds the run-time scale of objects, by path).
const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const SCENES = path.join(ROOT, "assets/scenes");

// A scene as the program reads it: a scene written with templates is expanded by the scene
// generator of the build the tests run on (VANTOR_SCENEGEN, else the test build's); each scene
// is read once.
const readScenes = new Map();
function readScene(scene) {
  if (readScenes.has(scene)) return readScenes.get(scene);
  const file = path.join(SCENES, scene + ".json");
  const text = fs.readFileSync(file, "utf8");
  let read;
  if (!text.includes('"@each"') && !text.includes('"tables"')) read = JSON.parse(text);
  else {
    const scenegen = process.env.VANTOR_SCENEGEN || path.join(ROOT, "build/test/tools/scenegen/scenegen");
    read = JSON.parse(execFileSync(scenegen, ["--expand", file], { encoding: "utf8", maxBuffer: 64 << 20 }));
  }
  readScenes.set(scene, read);
  return read;
}
const ANCHORS = {
  center: [0.5, 0.5, 0.5, 0.5], left: [0, 0.5, 0, 0.5], right: [1, 0.5, 1, 0.5], top: [0.5, 0, 0.5, 0], bottom: [0.5, 1, 0.5, 1],
  "top-left": [0, 0, 0, 0], "top-right": [1, 0, 1, 0], "bottom-left": [0, 1, 0, 1], "bottom-right": [1, 1, 1, 1],
  "left-right": [0, 0.5, 1, 0.5], "top-bottom": [0.5, 0, 0.5, 1], fill: [0, 0, 1, 1],
};
const times = (m, n) => [m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1], m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
  m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]];
export class ScenePoint {
  constructor(scene, objectPath, scales = {}) {
    this.scene = scene, this.objectPath = objectPath, this.scales = scales;
  }
  at(width = 1920) {
    const file = readScene(this.scene);
    const fills = Array.isArray(file.canvasWidth);
    const w = fills ? Math.min(Math.max(width, file.canvasWidth[0]), file.canvasWidth[1]) : 1920;
    let placed = { m: [1, 0, 0, 1, 0, 0], w, h: 1080, gw: w - 1920, gh: 0 };
    let objects = file.objects, at = "";
    for (const name of this.objectPath.split("/")) {
      const o = (objects || []).find((c) => c.name === name);
      if (!o) throw new Error(`${this.scene}: no object ${this.objectPath}`);
      at = at ? at + "/" + name : name;
      let r = [0, 0, placed.w, placed.h], gw = placed.gw, gh = placed.gh, size = [placed.w, placed.h], fit = 1;
      if (o.rect) {
        const a = Array.isArray(o.anchor) ? o.anchor : ANCHORS[o.anchor || "center"];
        const [x, y, rw, rh] = o.rect;
        r = [x + a[0] * placed.gw, y + a[1] * placed.gh, rw + (a[2] - a[0]) * placed.gw, rh + (a[3] - a[1]) * placed.gh];
        gw = r[2] - rw, gh = r[3] - rh, size = [r[2], r[3]];
        if (o.shrinkToFit) fit = Math.min(1, r[2] / rw, r[3] / rh), gw = gh = 0, size = [rw, rh];
      }
      const s = (o.scale ? o.scale[0] : 1) * (this.scales[at] ?? 1) * fit;
      const move = o.position || [0, 0, 0];
      const local = [s, 0, 0, s, r[0] + move[0] + r[2] / 2 - (s * size[0]) / 2, r[1] + move[1] + r[3] / 2 - (s * size[1]) / 2];
      placed = { m: times(placed.m, local), w: size[0], h: size[1], gw, gh };
      objects = o.children;
    }
    const [cx, cy] = [placed.w / 2, placed.h / 2];
    return [placed.m[0] * cx + placed.m[2] * cy + placed.m[4], placed.m[1] * cx + placed.m[3] * cy + placed.m[5]];
  }
}
export function scenePoint(scene, objectPath, scales = {}, width = 1920) {
  return new ScenePoint(scene, objectPath, scales).at(width);
}

// The controls a player taps on the way to a read card. The advert's close box is the front
// end's own (AdvertOverlay::kClose), kept about the canvas's centre; the belt's main scale is
// the one choosing it sets.
const DEVICE_SCALE = { "Canvas/Stage/Device": 1.15 };
class CentredPoint extends ScenePoint {
  constructor(x, y) {
    super("", "");
    this.x = x, this.y = y;
  }
  at(width = 1920) {
    return [this.x + (Math.min(Math.max(width, CANVAS_WIDTHS[0]), CANVAS_WIDTHS[1]) - 1920) / 2, this.y];
  }
}
export const CONTROLS = {
  advertClose: new CentredPoint(1620, 150),
  newsOk: new ScenePoint("Title", "Canvas/News/CloseNews"),
  start: new ScenePoint("Title", "Canvas/Start"),
  belt: new ScenePoint("Main", "Canvas/Menu/Device_Vantor"),
  cardModern1: new ScenePoint("Main", "Canvas/Decks/CardSelecter/Pages/Page_Modern1_1/Pick_Modern1"),
  handle: new ScenePoint("Main", "Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle", DEVICE_SCALE),
  crestPad: new ScenePoint("Main", "Canvas/Menu/Device_Vantor_Crest_Pad"),
};

// Opens the page at `url` and closes the advert once it is up.
export async function pastTheAdvert(page, url) {
  const advert = logged(page, "Interstitial Ad Displayed");
  await page.goto(url);
  await waitForState(page, "running", 120000);
  await advert;
  await sleep(300);
  await tap(page, CONTROLS.advertClose);
  await sleep(400);
}

// Resolves when the page logs a line holding `text`; fails after `ms`.
export function logged(page, text, ms = 60000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the page never logged "${text}"`)), ms);
    page.on("console", (m) => {
      if (m.text().includes(text)) clearTimeout(timer), resolve();
    });
  });
}

// A player's way from the advert (on screen) to a read card: closes the advert and the news
// notice, starts, chooses the belt, picks the Modern1 card and presses the handle twice.
// `beforeSecondPress` runs just before the press that reads the card.
export async function playToReadCard(page, beforeSecondPress = async () => {}) {
  const steps = [
    [CONTROLS.advertClose, 400], [CONTROLS.newsOk, 400], [CONTROLS.start, 1500], [CONTROLS.belt, 500],
    [CONTROLS.cardModern1, 500], [CONTROLS.handle, 1000],
  ];
  for (const [point, pause] of steps) {
    await tap(page, point);
    await sleep(pause);
  }
  await beforeSecondPress();
  await tap(page, CONTROLS.handle);
  await sleep(1500);
}
