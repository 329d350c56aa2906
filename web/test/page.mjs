// The page as a phone app, in headless Chromium on a phone held sideways:
//   node web/test/page.mjs WEB_DIR
// each case below on a fresh browser: offline play after one visit (settings and recordings
// kept), installability, the canvas at most at twice the CSS pixels, a hidden page (no sound
// running, the world's clock held: nothing due comes in a burst on return), every start-up
// failure left on screen with "Start again", a browser without IndexedDB, a reload right after
// the news notice's OK, the back gesture at the title, a touch before the program has started,
// and the portrait cover.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { CONTROLS, PHONE, close, fail as failTest, keepAudioContexts, launch, logged, pastTheAdvert, serve, sleep, tap, waitForState } from "./browser.mjs";

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node page.mjs WEB_DIR");
  process.exit(2);
}

const scripts = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-page-"));
// On the title: the subtitle hides at 1 s and shows again at 3 s, then the program quits.
fs.writeFileSync(path.join(scripts, "hidden.script"), "1.0 set Canvas/Subtitle false\n3.0 set Canvas/Subtitle true\n4.0 quit\n");
let failed = 0;
const failures = () => failed;
function fail(why) {
  ++failed;
  failTest(why);
}
const server = await serve([webDir, scripts]);
const origin = `http://127.0.0.1:${server.address().port}`;

async function openPage(browser, query = "", viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  return page;
}

// The page opened as a player first meets it, the advert and then the news notice closed (the
// OK just pressed).
async function toTheTitle(page) {
  await pastTheAdvert(page, origin + "/index.html");
  await tap(page, CONTROLS.newsOk);
}

const settingsText = (page) => page.evaluate(() => {
  try {
    return Module.FS.readFile("/settings/settings.json", { encoding: "utf8" });
  } catch (e) {
    return "";
  }
});

const cases = {
  // One visit loads everything and keeps it; the next opens with no network at all.
  async offline(browser) {
    const page = await openPage(browser);
    await toTheTitle(page);
    await page.evaluate(() => {
      Module.FS.mkdirTree("/settings/recordings");
      Module.FS.writeFile("/settings/recordings/kept.script", "0.5 quit\n");
      Module.vantorPersist();
    });
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === "activated");
    }, { timeout: 120000, polling: 250 });
    await sleep(500);
    await page.setOfflineMode(true);
    await page.reload();
    await waitForState(page, "running", 60000);
    if (!/"IsClosed"\s*:\s*1/.test(await settingsText(page))) fail("offline: the news notice's setting was not kept");
    const kept = await page.evaluate(() => Module.FS.readdir("/settings/recordings"));
    if (!kept.includes("kept.script")) fail("offline: the recording was not kept: " + kept);
    // The devices' data is there too: Start opens them.
    await tap(page, CONTROLS.start);
    await page.waitForFunction(() => !document.body.classList.contains("waiting") && Module.vantorDataReady(), { timeout: 30000 });
    if (page.errors.length) fail("offline: " + page.errors.join("; "));
  },

  // Start pressed before the devices' data is in: the title stays, the bar says what is
  // loading, and the devices come up once it is in.
  async startBeforeTheData(browser) {
    const page = await openPage(browser);
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.setRequestInterception(true);
    page.on("request", (req) => {
      if (/\/main\.[0-9a-f]{10}\.pack$/.test(req.url())) held.then(() => req.continue());
      else req.continue();
    });
    await toTheTitle(page);
    await sleep(400);
    await tap(page, CONTROLS.start);
    await page.waitForFunction(() => document.body.classList.contains("waiting"), { timeout: 10000 }).catch(() => {});
    await sleep(1000);
    const waiting = await page.evaluate(() => ({
      scene: document.body.dataset.scene, shown: !document.getElementById("loading").hidden,
      text: document.getElementById("loading-text").textContent,
    }));
    if (waiting.scene !== "Title" || !waiting.shown || !/^Loading the devices… \d+%$/.test(waiting.text))
      fail("start before the data: " + JSON.stringify(waiting));
    release();
    await page.waitForFunction(() => document.body.dataset.scene === "Main", { timeout: 60000 }).catch(() => fail("start before the data: the devices never came"));
    if (!(await page.evaluate(() => document.getElementById("loading").hidden))) fail("start before the data: the bar stayed");
    if (page.errors.length) fail("start before the data: " + page.errors.join("; "));
  },

  async installable(browser) {
    const page = await openPage(browser);
    await page.goto(origin + "/index.html");
    await waitForState(page, "running", 120000);
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()), { timeout: 120000, polling: 250 });
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length) fail("installable: " + JSON.stringify(installabilityErrors));
    const manifest = await (await fetch(origin + "/manifest.webmanifest")).json();
    for (const size of ["192x192", "512x512"])
      if (!manifest.icons.some((i) => i.sizes === size && i.purpose.includes("maskable"))) fail(`installable: no maskable ${size} icon`);
  },

  // A phone's third pixel costs its GPU half again as much a frame, for nothing seen.
  async pixelRatio(browser) {
    const page = await openPage(browser);
    await page.goto(origin + "/index.html");
    await waitForState(page, "running", 120000);
    const { width, css } = await page.evaluate(() => ({ width: Module.canvas.width, css: Module.canvas.getBoundingClientRect().width }));
    if (width > css * 2 + 1 || width < css * 2 - 1) fail(`pixel ratio: the canvas is ${width} pixels over ${css} CSS pixels`);
  },

  // Hidden at 0.5 s for 5 s: no sound runs meanwhile and no trace line comes; the world takes up
  // where it was, so the 3 s line comes 2.5 s after the return, not in a burst with it.
  async hidden(browser) {
    const page = await openPage(browser);
    await keepAudioContexts(page);
    await page.evaluateOnNewDocument(() => {
      let hidden = false;
      Object.defineProperty(document, "visibilityState", { get: () => (hidden ? "hidden" : "visible") });
      Object.defineProperty(document, "hidden", { get: () => hidden });
      window.setHidden = (h) => {
        hidden = h;
        document.dispatchEvent(new Event("visibilitychange"));
      };
    });
    const lines = [];
    page.on("console", (m) => {
      if (m.text().startsWith("TRACE ")) lines.push({ text: m.text().slice(6), at: Date.now() });
    });
    const quit = logged(page, "app.quit", 60000);
    await page.goto(origin + "/index.html?scene=Title&script=hidden.script");
    await waitForState(page, "running", 120000);
    await page.waitForFunction(() => window.audioContexts.length && window.audioContexts.every((c) => c.state === "running"), { timeout: 10000 });
    await sleep(500);
    await page.evaluate(() => window.setHidden(true));
    const hiddenAt = Date.now();
    await sleep(1000);
    const states = await page.evaluate(() => window.audioContexts.map((c) => c.state));
    if (states.some((s) => s === "running")) fail("hidden: Web Audio runs in a hidden page: " + states);
    await sleep(4000);
    const shownAt = Date.now();
    await page.evaluate(() => window.setHidden(false));
    await quit;
    const during = lines.filter((l) => l.at > hiddenAt + 100 && l.at < shownAt);
    if (during.length) fail("hidden: trace lines came while hidden: " + during.map((l) => l.text).join(" | "));
    const back = lines.find((l) => / object\.active Canvas\/Subtitle true$/.test(l.text));
    if (!back) fail("hidden: the subtitle never came back");
    else if (back.at - shownAt < 1500) fail(`hidden: the 3 s line came ${back.at - shownAt} ms after the return, in a burst`);
    const after = await page.evaluate(() => window.audioContexts.map((c) => c.state));
    if (after.some((s) => s !== "running" && s !== "closed")) fail("hidden: the sound did not come back: " + after);
  },

  // Each reason stays on screen, with the way back in.
  async failures(browser) {
    const cases = [
      ["?seed=abc", /seed/],
      ["?scene=Title&script=missing.script", /missing\.script/],
      ["?scene=Nowhere", /Nowhere|start scene/],
      ["?script=..%2Fetc%2Fpasswd", /file name beside the page/],
    ];
    for (const [query, why] of cases) {
      const page = await openPage(browser);
      await page.goto(origin + "/index.html" + query);
      await waitForState(page, "failed", 120000).catch(() => fail(`failures: ${query}: the page did not fail`));
      await sleep(1500);
      const shown = await page.evaluate(() => ({
        text: document.getElementById("closed-why").textContent,
        visible: !document.getElementById("closed").hidden && getComputedStyle(document.getElementById("closed")).display !== "none",
        again: document.getElementById("again").textContent,
      }));
      if (!shown.visible || !/cannot start/.test(shown.text) || !why.test(shown.text) || shown.again !== "Start again")
        fail(`failures: ${query}: ${JSON.stringify(shown)}`);
      await page.close();
    }
  },

  // Some private windows have no IndexedDB: the page runs, and says once that settings last the visit.
  async noIndexedDb(browser) {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    await page.goto(origin + "/index.html");
    await waitForState(page, "running", 120000);
    const note = await page.evaluate(() => document.getElementById("notice").textContent);
    if (!/this visit only/.test(note)) fail("no IndexedDB: the page did not say settings last this visit: " + JSON.stringify(note));
    await sleep(2000);
    await tap(page, CONTROLS.advertClose);
    await sleep(300);
    await tap(page, CONTROLS.newsOk);
    await sleep(500);
    if (!/"IsClosed"\s*:\s*1/.test(await settingsText(page))) fail("no IndexedDB: the settings do not hold for the visit");
    if (page.errors.length) fail("no IndexedDB: " + page.errors.join("; "));
  },

  // The OK is written before the page can go.
  async reloadAfterOk(browser) {
    const page = await openPage(browser);
    await toTheTitle(page);
    await sleep(50);
    await page.reload();
    await waitForState(page, "running", 120000);
    if (!/"IsClosed"\s*:\s*1/.test(await settingsText(page))) fail("reload after OK: the news notice's OK was lost");
  },

  // One level back elsewhere; at the title the program quits and the page goes back too.
  async backAtTitle(browser) {
    const page = await openPage(browser);
    await page.goto("about:blank");
    await toTheTitle(page);
    await sleep(400);
    await tap(page, CONTROLS.start);
    await page.waitForFunction(() => document.body.dataset.scene === "Main", { timeout: 30000 });
    await sleep(500);
    const back = () => page.goBack({ timeout: 1000 }).catch(() => {});
    for (let press = 0; press < 8 && (await page.evaluate(() => document.body.dataset.scene)) === "Main"; ++press) {
      await back();
      await sleep(700);
      if (!page.url().startsWith(origin)) return fail("back at the title: a back on the devices' screen left the page");
    }
    if ((await page.evaluate(() => document.body.dataset.scene)) !== "Title") return fail("back at the title: backs never reached the title");
    if ((await page.evaluate(() => document.body.dataset.vantor)) !== "running") fail("back at the title: going back ended the program");
    await back();
    await page.waitForFunction(() => location.href === "about:blank", { timeout: 5000 }).catch(() => {});
    if (page.url() !== "about:blank") fail("back at the title: the page did not leave: " + page.url());
  },

  // Upright, the cover takes every touch until the phone is turned.
  // A touch while the program's code is still coming: no error, and the program opens its sound
  // for it as it starts.
  async touchBeforeStart(browser) {
    const page = await openPage(browser);
    await keepAudioContexts(page);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 100, downloadThroughput: 250000, uploadThroughput: 125000 });
    await page.goto(origin + "/index.html", { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => typeof Module._vantor_touch === "function", { timeout: 30000, polling: 20 });
    await page.touchscreen.tap(400, 200);
    const early = await page.evaluate(() => !Module.calledRun);
    if (!early) fail("touchBeforeStart: the program had started before the touch; nothing was tested");
    await waitForState(page, "running", 120000);
    await page.waitForFunction(() => window.audioContexts.length > 0, { timeout: 10000 }).catch(() => {});
    const states = await page.evaluate(() => window.audioContexts.map((c) => c.state));
    if (page.errors.length) fail("touchBeforeStart: " + page.errors.join(" | "));
    if (!states.length || states.some((s) => s !== "running")) fail("touchBeforeStart: no sound after the early touch: " + states);
  },

  async portrait(browser) {
    const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
    const page = await openPage(browser, "", upright);
    await page.goto(origin + "/index.html");
    await waitForState(page, "running", 120000);
    const hits = await page.evaluate(() => {
      const out = [];
      for (const [x, y] of [[5, 5], [195, 422], [385, 839], [20, 800], [370, 40]]) out.push(document.elementFromPoint(x, y)?.id);
      return out;
    });
    if (hits.some((id) => id !== "rotate")) fail("portrait: the cover does not take every touch: " + hits);
    await page.setViewport(PHONE);
    await sleep(300);
    const turned = await page.evaluate(() => document.elementFromPoint(422, 195)?.id);
    if (turned !== "canvas") fail("portrait: turned sideways, the canvas does not take touches: " + turned);
  },
};

const only = process.env.PAGE_CASES ? process.env.PAGE_CASES.split(",") : Object.keys(cases);
try {
  for (const name of only) {
    const browser = await launch();
    const before = failures();
    try {
      await cases[name](browser);
    } catch (e) {
      fail(`${name}: ${e.stack || e}`);
    } finally {
      await close(browser);
    }
    console.log(`web page ${name}: ${failures() > before ? "FAILED" : "passed"}`);
  }
} finally {
  server.close();
  fs.rmSync(scripts, { recursive: true, force: true });
}
