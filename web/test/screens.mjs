// Pictures of the page at a phone's size (844x390 CSS pixels, landscape) for the README:
//   node web/test/screens.mjs WEB_DIR OUT_DIR
// plays the road a player takes and saves web-title.png, web-advert.png, web-belt.png and
// web-crest-pad.png into OUT_DIR; then the belt with a card read on screens of three shapes
// (web-4x3.png at 640x480, web-16x9.png at 844x475, web-21x9.png at 910x390), and the title
// as the page shows it while it loads on a slow connection (web-loading.png).
import path from "node:path";
import { CONTROLS, PHONE, close, launch, logged, pastTheAdvert, playToReadCard, serve, sleep, tap, waitForState } from "./browser.mjs";

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error("usage: node screens.mjs WEB_DIR OUT_DIR");
  process.exit(2);
}

const server = await serve([webDir]);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: 1 });
  const shot = (name) => page.screenshot({ path: path.join(outDir, name) });
  const advert = logged(page, "Interstitial Ad Displayed");
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await waitForState(page, "running", 120000);
  await sleep(800);
  await shot("web-title.png");
  await advert;
  await sleep(300);
  await shot("web-advert.png");
  await playToReadCard(page);
  await shot("web-belt.png");
  await tap(page, CONTROLS.crestPad);
  await sleep(1500);
  await shot("web-crest-pad.png");
  await page.close();
  for (const [name, width, height] of [["web-4x3.png", 640, 480], ["web-16x9.png", 844, 475], ["web-21x9.png", 910, 390]]) {
    const shaped = await browser.newPage();
    await shaped.setViewport({ ...PHONE, width, height, deviceScaleFactor: 1 });
    await pastTheAdvert(shaped, `http://127.0.0.1:${server.address().port}/index.html`);
    await tap(shaped, CONTROLS.start);
    await shaped.waitForFunction(() => document.body.dataset.scene === "Main", { timeout: 60000 });
    await sleep(800);
    for (const point of [CONTROLS.belt, CONTROLS.cardModern1, CONTROLS.handle, CONTROLS.handle]) {
      await tap(shaped, point);
      await sleep(800);
    }
    await sleep(700);
    await shaped.screenshot({ path: path.join(outDir, name) });
    await shaped.close();
  }
  // A browser of its own: this one keeps the page in its service worker by now.
  const fresh = await launch();
  const slow = await fresh.newPage();
  await slow.setViewport({ ...PHONE, deviceScaleFactor: 1 });
  const cdp = await slow.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 400, downloadThroughput: 50000, uploadThroughput: 50000 });
  slow.goto(`http://127.0.0.1:${server.address().port}/index.html`).catch(() => {});
  await slow.waitForFunction(() => /\d+%/.test(document.getElementById("loading-text")?.textContent || "") && !/ 0%/.test(document.getElementById("loading-text").textContent), { timeout: 60000, polling: 100 });
  await sleep(3000);
  await slow.screenshot({ path: path.join(outDir, "web-loading.png") });
  await close(fresh);
} finally {
  await close(browser);
  server.close();
}
