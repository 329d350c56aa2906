// Pictures of the page at a phone's size (844x390 CSS pixels, landscape) for the README:
//   node web/test/screens.mjs WEB_DIR OUT_DIR
// plays the road a player takes and saves web-title.png, web-advert.png, web-belt.png and
// web-crest-pad.png into OUT_DIR.
import path from "node:path";
import { CONTROLS, PHONE, close, launch, logged, playToReadCard, serve, sleep, tap, waitForState } from "./browser.mjs";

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
  await tap(page, ...CONTROLS.crestPad);
  await sleep(1500);
  await shot("web-crest-pad.png");
} finally {
  await close(browser);
  server.close();
}
