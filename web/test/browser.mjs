// What the browser tests share: the page's own server, headless Chromium through
// puppeteer-core, and taps at points of the program's 1920x1080 canvas.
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

// Where a canvas point lies on the page: the canvas is fitted into the viewport, letterboxed.
export async function pagePoint(page, x, y) {
  const { w, h } = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  const s = Math.min(w / 1920, h / 1080);
  return { x: (w - 1920 * s) / 2 + x * s, y: (h - 1080 * s) / 2 + y * s };
}

export async function tap(page, x, y) {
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

// Where an object of a shipped scene lies on the 1920x1080 canvas: the centre of its rect, each
// rect relative to the nearest rect above it, moved and scaled about its rect's centre by its
// own and every parent's transform (`scales` adds the run-time scale of objects, by path).
const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const SCENES = path.join(ROOT, "assets/scenes");

// A scene as the program reads it: a scene written with templates is expanded by the scene
// generator of the build the tests run on (VANTOR_SCENEGEN, else the test build's).
function readScene(scene) {
  const file = path.join(SCENES, scene + ".json");
  const text = fs.readFileSync(file, "utf8");
  if (!text.includes('"@each"') && !text.includes('"tables"')) return JSON.parse(text);
  const scenegen = process.env.VANTOR_SCENEGEN || path.join(ROOT, "build/test/tools/scenegen/scenegen");
  return JSON.parse(execFileSync(scenegen, ["--expand", file], { encoding: "utf8", maxBuffer: 64 << 20 }));
}

export function scenePoint(scene, objectPath, scales = {}) {
  const file = readScene(scene);
  const chain = [];
  let objects = file.objects, origin = [0, 0];
  for (const name of objectPath.split("/")) {
    const o = (objects || []).find((c) => c.name === name);
    if (!o) throw new Error(`${scene}: no object ${objectPath}`);
    if (o.rect) origin = [origin[0] + o.rect[0], origin[1] + o.rect[1]];
    const size = o.rect ? [o.rect[2], o.rect[3]] : chain.length ? chain[chain.length - 1].size : [1920, 1080];
    const at = chain.length ? chain[chain.length - 1].path + "/" + name : name;
    chain.push({ path: at, centre: [origin[0] + size[0] / 2, origin[1] + size[1] / 2], size, o });
    objects = o.children;
  }
  let [x, y] = chain[chain.length - 1].centre;
  for (let i = chain.length - 1; i >= 0; --i) {
    const { centre, o } = chain[i];
    const s = (o.scale ? o.scale[0] : 1) * (scales[chain[i].path] ?? 1);
    const move = o.position || [0, 0, 0];
    x = centre[0] + (x - centre[0]) * s + move[0];
    y = centre[1] + (y - centre[1]) * s + move[1];
  }
  return [x, y];
}

// The controls a player taps on the way to a read card. The advert's close box is the front
// end's own (AdvertOverlay::kClose); the belt's main scale is the one choosing it sets.
const DEVICE_SCALE = { "Canvas/Stage/Device": 1.15 };
// Each point is worked out when a test first taps it, so a script that taps none needs no build.
const once = (find) => {
  let point;
  return () => (point ??= find());
};
const points = {
  newsOk: once(() => scenePoint("Title", "Canvas/News/CloseNews")),
  start: once(() => scenePoint("Title", "Canvas/Start")),
  belt: once(() => scenePoint("Main", "Canvas/Menu/Device_Vantor")),
  cardModern1: once(() => scenePoint("Main", "Canvas/Decks/CardSelecter/Pages/Page_Modern1_1/Pick_Modern1")),
  handle: once(() => scenePoint("Main", "Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle", DEVICE_SCALE)),
  crestPad: once(() => scenePoint("Main", "Canvas/Menu/Device_Vantor_Crest_Pad")),
};
export const CONTROLS = {
  advertClose: [1620, 150],
  get newsOk() { return points.newsOk(); },
  get start() { return points.start(); },
  get belt() { return points.belt(); },
  get cardModern1() { return points.cardModern1(); },
  get handle() { return points.handle(); },
  get crestPad() { return points.crestPad(); },
};

// Opens the page at `url` and closes the advert once it is up.
export async function pastTheAdvert(page, url) {
  const advert = logged(page, "Interstitial Ad Displayed");
  await page.goto(url);
  await waitForState(page, "running", 120000);
  await advert;
  await sleep(300);
  await tap(page, ...CONTROLS.advertClose);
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
    await tap(page, ...point);
    await sleep(pause);
  }
  await beforeSecondPress();
  await tap(page, ...CONTROLS.handle);
  await sleep(1500);
}
