// The page as a phone meets it: headless Chromium at 844x390 (DPR 3, touch) under CDP network
// and CPU throttling, the page served as `make web-serve` serves it (tools/web/server.mjs):
//   node bench/web/page_bench.mjs WEB_DIR
// For each profile, the bytes on the wire before the title's first frame and the time to that
// frame on a first visit (an empty cache) and, where the profile has a goal for it, on a second
// visit (after the first has loaded everything and its service worker has kept the page). Each
// figure is held to its goal; a run that measured nothing (no bytes, no frame) fails too.
import { PHONE, close, launch, serve } from "../../web/test/browser.mjs";

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node page_bench.mjs WEB_DIR");
  process.exit(2);
}

const MB = 1024 * 1024;
const PROFILES = [
  { name: "Fast 4G, CPU 4x", kbit: 9000, rtt: 60, cpu: 4, firstGoal: 2.0, secondGoal: 1.0 },
  { name: "400 kbit/s, 400 ms, CPU 6x", kbit: 400, rtt: 400, cpu: 6, firstGoal: 40.0 },
];
const WIRE_GOAL = 1.5 * MB;

let failed = false;
function check(ok, what) {
  if (!ok) {
    failed = true;
    console.error("FAIL: " + what);
  }
}

// Marks the moment of the title's first frame on the page's clock (the program sets data-vantor).
function markFirstFrame(page) {
  return page.evaluateOnNewDocument(() => {
    new MutationObserver(function (_, observer) {
      if (document.body && document.body.dataset.vantor === "running" && window.firstFrameAt === undefined) {
        window.firstFrameAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-vantor"] });
  });
}

async function throttle(page, profile) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  const bytesPerSecond = (profile.kbit * 1000) / 8;
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: profile.rtt, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: profile.cpu });
  return cdp;
}

async function firstFrameSeconds(page, url) {
  await page.goto(url, { waitUntil: "domcontentloaded", timeout: 600000 });
  await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 600000, polling: 50 });
  return page.evaluate(() => window.firstFrameAt / 1000);
}

async function measure(profile, url) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await markFirstFrame(page);
    const cdp = await throttle(page, profile);

    // Bytes before the first frame: every response that finished before the page marked it.
    const finished = [];
    cdp.on("Network.responseReceived", (e) => finished.push({ id: e.requestId, cached: e.response.fromDiskCache || e.response.fromServiceWorker }));
    const done = new Map();
    cdp.on("Network.loadingFinished", (e) => done.set(e.requestId, { bytes: e.encodedDataLength, wall: Date.now() }));
    const first = await firstFrameSeconds(page, url);
    const frameWallMs = Date.now();
    let wire = 0;
    for (const r of finished) {
      const d = done.get(r.id);
      if (d && !r.cached && d.wall <= frameWallMs) wire += d.bytes;
    }
    console.log(`page ${profile.name}: first visit: title's first frame at ${first.toFixed(2)} s, ${(wire / MB).toFixed(2)} MB on the wire before it`);
    check(first > 0 && wire > 0, `${profile.name}: the first visit measured nothing`);
    check(first <= profile.firstGoal, `${profile.name}: the first visit's title took ${first.toFixed(2)} s (goal ${profile.firstGoal} s)`);
    check(wire <= WIRE_GOAL, `${profile.name}: ${(wire / MB).toFixed(2)} MB came before the title (goal ${WIRE_GOAL / MB} MB)`);
    if (!profile.secondGoal) return;

    // The rest of the page, then its service worker keeping it all (a page without one is
    // measured as it comes from the browser's own cache).
    const kept = await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === "activated");
    }, { timeout: 180000, polling: 250 }).then(() => true, () => false);
    check(kept, `${profile.name}: no service worker kept the page`);
    const again = await browser.newPage();
    await again.setViewport(PHONE);
    await markFirstFrame(again);
    await page.close();
    const cdp2 = await throttle(again, profile);
    const fromNetwork = [];
    cdp2.on("Network.responseReceived", (e) => {
      if (!e.response.fromDiskCache && !e.response.fromServiceWorker && !e.response.fromPrefetchCache) fromNetwork.push(e.response.url);
    });
    const second = await firstFrameSeconds(again, url);
    const served = await again.evaluate(() => !!navigator.serviceWorker.controller);
    console.log(`page ${profile.name}: second visit: title's first frame at ${second.toFixed(2)} s, ${fromNetwork.length} requests reached the network` +
      (fromNetwork.length ? ` (${fromNetwork.map((u) => u.replace(/^.*\//, "")).join(", ")})` : "") + (served ? ", served by the service worker" : ""));
    check(second > 0, `${profile.name}: the second visit measured nothing`);
    check(served, `${profile.name}: the second visit was not served by the service worker`);
    check(second <= profile.secondGoal, `${profile.name}: the second visit's title took ${second.toFixed(2)} s (goal ${profile.secondGoal} s)`);
  } finally {
    await close(browser);
  }
}

const server = await serve([webDir]);
try {
  // PAGE_PROFILES=1 measures the first profile alone, and so on.
  const chosen = process.env.PAGE_PROFILES ? process.env.PAGE_PROFILES.split(",").map((n) => PROFILES[Number(n) - 1]) : PROFILES;
  for (const profile of chosen) await measure(profile, `http://127.0.0.1:${server.address().port}/index.html`);
} catch (e) {
  check(false, e.stack || String(e));
} finally {
  server.close();
}
process.exitCode = failed ? 1 : 0;
