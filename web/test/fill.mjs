// The page fills every landscape screen from 4:3 to 21:9 (and bars only beyond): on each, no bar
// at any edge, and a control at each edge drawn where the layout puts it (the menu's first device
// at the left, the deck's Close at the right, its Groups at the top, the size slider at the
// bottom). On an 844x390 phone every text the title, the news notice, the belt with its deck, the
// gun with its deck, each deck's group index, the gun's follow-up button after FIRE and the crest
// pad (over the gun and as a device of its own) draw is at least 12 CSS px (the font's pixel
// size, as the program reports it).
//   node web/test/fill.mjs WEB_DIR
import { CONTROLS, PHONE, ScenePoint, canvasFit, close, fail, launch, pastTheAdvert, pixelsAt, serve, sleep, tap } from "./browser.mjs";

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node fill.mjs WEB_DIR");
  process.exit(2);
}

const SMALLEST_TEXT = 12;  // CSS px
const SCREENS = [
  { name: "4:3", width: 1024, height: 768 },
  { name: "16:9", width: 844, height: 475 },
  { name: "19.5:9", width: 844, height: 390 },
  { name: "21:9", width: 910, height: 390 },
  { name: "32:9, past the widest", width: 1280, height: 360, bars: true },
];
const EDGES = [
  { what: "the menu's first device", point: new ScenePoint("Main", "Canvas/Menu/Device_Vantor"), edge: "left" },
  { what: "the deck's Close", point: new ScenePoint("Main", "Canvas/Decks/CardSelecter/Footer/Close"), edge: "right" },
  { what: "the deck's Groups", point: new ScenePoint("Main", "Canvas/Decks/CardSelecter/Header/Groups"), edge: "top" },
  // The slider's knob, at the belt's size (1.15 of 0.75 to 1.18): 132 canvas pixels right of its middle.
  { what: "the size slider's knob", point: new ScenePoint("Main", "Canvas/Controls/MainScale"), edge: "bottom", dx: 132, dy: 0, knob: true },
];

const black = (p) => p[0] + p[1] + p[2] <= 6;
// The buttons' and the slider's blue-grey face, brighter than the canvas's background.
const controlFace = (p) => p[0] + p[1] + p[2] > 100 && p[2] > p[0];
const knob = (p) => p[0] > 180 && p[1] > 110 && p[2] < 90;  // the knob's orange

async function toTheBelt(page, url) {
  await pastTheAdvert(page, url);
  await tap(page, CONTROLS.newsOk);
  await sleep(400);
  await tap(page, CONTROLS.start);
  await page.waitForFunction(() => document.body.dataset.scene === "Main", { timeout: 60000 });
  await sleep(800);
  await tap(page, CONTROLS.belt);
  await sleep(800);
}

async function checkScreen(browser, url, screen) {
  // A context of its own: a first visit, news notice and all.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...PHONE, width: screen.width, height: screen.height, deviceScaleFactor: 1 });
  await toTheBelt(page, url);
  const fit = canvasFit(screen.width, screen.height);
  const onPage = ([x, y]) => [fit.left + x * fit.scale, fit.top + y * fit.scale];
  const { width: w, height: h } = screen;
  // Each edge at its middle and near both its ends.
  const edgePoints = [];
  for (const f of [0.1, 0.5, 0.9]) edgePoints.push([0, h * f], [w - 1, h * f], [w * f, 0], [w * f, h - 1]);
  // Each control's face, clear of its label (and of the slider's groove).
  const controls = EDGES.map((e) => {
    const [x, y] = e.point.at(fit.width);
    return onPage([x + (e.dx ?? 0), y + (e.dy ?? -30)]);
  });
  const got = await pixelsAt(page, [...edgePoints, ...controls]);
  const bars = got.slice(0, edgePoints.length).filter(black).length;
  if (screen.bars) {
    if (bars === 0) fail(`${screen.name}: no bars beside a canvas that cannot grow wider than 21:9`);
  } else if (bars > 0) {
    fail(`${screen.name} (${w}x${h}): ${bars} of ${edgePoints.length} points on the page's edges are bars`);
  }
  EDGES.forEach((e, i) => {
    const [x, y] = controls[i];
    const near = { left: x < w * 0.2, right: x > w * 0.8, top: y < h * 0.2, bottom: y > h * 0.8 }[e.edge];
    if (!screen.bars && !near) fail(`${screen.name}: ${e.what} is not at the ${e.edge} edge (${x.toFixed(0)},${y.toFixed(0)})`);
    const p = got[edgePoints.length + i];
    if (!(e.knob ? knob(p) : controlFace(p))) fail(`${screen.name}: ${e.what} is not drawn where the layout puts it (${x.toFixed(0)},${y.toFixed(0)}): ${p}`);
  });
  if (process.env.FILL_SCREENSHOTS) await page.screenshot({ path: `${process.env.FILL_SCREENSHOTS}/fill-${screen.width}x${screen.height}.png` });
  await context.close();
}

// The texts the program draws now, each within the page.
async function drawnTexts(page) {
  await page.evaluate(() => Module._vantor_report_texts());
  return page.evaluate(() => window.vantorDrawnTexts);
}

async function checkTexts(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const smallest = {};
  // `shows`: a text the screen must draw, so the look is known to be at the screen it names.
  const look = async (where, shows) => {
    await sleep(500);
    const report = await drawnTexts(page);
    const seen = report.texts.filter((t) => t.box[2] > 0 && t.box[0] < PHONE.width && t.box[3] > 0 && t.box[1] < PHONE.height);
    if (seen.length === 0) fail(`${where}: no text reported`);
    if (shows && !seen.some((t) => t.text === shows)) fail(`${where}: "${shows.replace(/\n/g, " ")}" is not drawn`);
    for (const t of seen) {
      if (t.size < SMALLEST_TEXT) fail(`${where}: "${t.text.replace(/\n/g, " ")}" is ${t.size.toFixed(1)} CSS px`);
      smallest[where] = Math.min(smallest[where] ?? Infinity, t.size);
    }
  };
  await pastTheAdvert(page, url);
  await look("the title with the news notice");
  await tap(page, CONTROLS.newsOk);
  await look("the title");
  await tap(page, CONTROLS.start);
  await page.waitForFunction(() => document.body.dataset.scene === "Main", { timeout: 60000 });
  await tap(page, CONTROLS.belt);
  await look("the belt and its deck");
  await tap(page, new ScenePoint("Main", "Canvas/Decks/CardSelecter/Header/Groups"));
  await look("the belt deck's group index");
  await tap(page, new ScenePoint("Main", "Canvas/Decks/CardSelecter/GroupIndex/CloseIndex"));
  await tap(page, new ScenePoint("Main", "Canvas/Menu/Device_Ostrel"));
  await look("the gun and its deck");
  await tap(page, new ScenePoint("Main", "Canvas/Decks/OstrelCardSelecter/Header/Groups"));
  await look("the gun deck's group index");
  await tap(page, new ScenePoint("Main", "Canvas/Decks/OstrelCardSelecter/GroupIndex/CloseIndex"));
  // A card, FIRE, and the follow-up button its answer brings up.
  const gun = "Canvas/Stage/Device/Fit/Ostrel/OstrelDriver";
  const gunScale = { "Canvas/Stage/Device": 0.85 };
  await tap(page, new ScenePoint("Main", "Canvas/Decks/OstrelCardSelecter/Pages/Page_Gun_1/Pick_FAR_Modern1"));
  await sleep(600);
  await tap(page, new ScenePoint("Main", `${gun}/TriggerButton`, gunScale));
  await sleep(2800);
  await look("the gun after FIRE", "Active Shoot");
  // The crest pad over the gun, in the gun's look: the two-line names.
  await tap(page, new ScenePoint("Main", "Canvas/Controls/DriverSwipImg"));
  await look("the gun's crest pad", "Neo Modern 1\nAlly B");
  await tap(page, CONTROLS.crestPad);
  await look("the crest pad", "Modern 1");
  console.log("smallest text (CSS px) on 844x390: " + Object.entries(smallest).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(", "));
  await context.close();
}

const server = await serve([webDir]);
const browser = await launch();
try {
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  for (const screen of SCREENS) await checkScreen(browser, url, screen);
  await checkTexts(browser, url);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await close(browser);
  server.close();
}
