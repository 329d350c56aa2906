// The page as a player meets it, in headless Chromium on a phone-sized screen:
//   node web/test/smoke.mjs WEB_DIR VOICE.wav
// taps through the advert, the news notice and Start, chooses the belt, picks the Modern1 card
// and presses the handle twice; then the screen must show the belt, the card's voice (VOICE.wav,
// the native build's file of it) must have started in Web Audio after the second press, and the
// page must have raised no error. A second visit then replays a short script on the title: the
// news notice, closed on the first visit, must stay closed (the settings kept in the browser's
// storage), and the no-connection badge must come up when the browser goes offline.
// The first visit is recorded (Record before the advert's close, Stop after the second press):
// the recording must be kept in the browser's storage under a dated name, offered as a download
// with the same text, name each tap, and replay in the native program (NATIVE, optional) to the
// read card.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { CONTROLS, PHONE, canvasFit, canvasWidth, close, fail, keepAudioContexts, launch, logged, pixelsAt, playToReadCard, serve, sleep, tap, waitForState } from "./browser.mjs";

const [webDir, voiceFile, nativeProgram] = process.argv.slice(2);
if (!webDir || !voiceFile) {
  console.error("usage: node smoke.mjs WEB_DIR VOICE.wav [NATIVE_VANTOR_SIM]");
  process.exit(2);
}

// Sample frames of a WAV file, from its fmt and data chunks.
function wavFrames(file) {
  const b = fs.readFileSync(file);
  let channels = 1, bits = 16;
  for (let at = 12; at + 8 <= b.length; ) {
    const id = b.toString("ascii", at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === "fmt ") channels = b.readUInt16LE(at + 10), bits = b.readUInt16LE(at + 22);
    if (id === "data") return size / (channels * (bits / 8));
    at += 8 + size + (size & 1);
  }
  throw new Error(file + ": no data chunk");
}

// The window's Record / Stop control, in canvas units (RecordControls::kRecord).
const RECORD = [16 + 65, 962 + 50];
// Its Save control beside it (RecordControls::kSave), once a recording is kept.
const DOWNLOAD = [154 + 65, 962 + 50];
// Where the taps land on the phone's canvas (2337 wide at 844x390), as the recording has them.
const PHONE_CANVAS = canvasWidth(PHONE.width, PHONE.height);
const HANDLE = CONTROLS.handle.at(PHONE_CANVAS);
const TAPS = [CONTROLS.newsOk, CONTROLS.start, CONTROLS.belt, CONTROLS.cardModern1, CONTROLS.handle].map((c) => c.at(PHONE_CANVAS));
let recordingName = null;

async function checkRecording(page) {
  const saved = await page.evaluate(async () => {
    const link = document.getElementById("recording");
    const text = Module.FS.readFile(link.dataset.file, { encoding: "utf8" });
    return { file: link.dataset.file, name: link.download, text, offered: await (await fetch(link.href)).text() };
  });
  recordingName = saved.name;
  if (!/^\/settings\/recordings\/vantor-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(-\d+)?\.script$/.test(saved.file))
    fail("the recording has no dated name in the browser's storage: " + saved.file);
  if (saved.offered !== saved.text) fail("the download does not hold the saved recording");
  const lines = saved.text.split("\n").filter((l) => l && !l.startsWith("#"));
  const presses = lines.map((l) => l.split(" ")).filter((w) => w[1] === "press").map((w) => [Number(w[2]), Number(w[3])]);
  for (const [x, y] of TAPS)
    if (!presses.some(([px, py]) => Math.abs(px - x) < 4 && Math.abs(py - y) < 4)) fail(`the recording has no press at ${x},${y}`);
  if (presses.filter(([px, py]) => Math.abs(px - HANDLE[0]) < 4 && Math.abs(py - HANDLE[1]) < 4).length !== 2)
    fail("the recording does not hold both presses of the handle");
  if (presses.some(([px, py]) => Math.abs(px - RECORD[0]) < 4 && Math.abs(py - RECORD[1]) < 4))
    fail("a press on Record reached the recording");
  for (const word of ["record start", "record stop", "ad close"])
    if (!lines.some((l) => l.endsWith(" " + word))) fail(`the recording has no "${word}" line`);
  if (!nativeProgram) return;
  const file = path.join(scripts, "recorded.script");
  fs.writeFileSync(file, saved.text);
  const replay = spawnSync(nativeProgram, ["--headless", "--script", file], { encoding: "utf8", maxBuffer: 1 << 26 });
  if (replay.status !== 0) return fail(`the native replay of the recording exited ${replay.status}: ${replay.stderr}`);
  for (const line of ["scene.load Main", "object.active Canvas/News false"])
    if (!replay.stdout.split("\n").some((l) => l.replace(/^\d+\.\d+ /, "") === line)) fail(`the native replay traced no "${line}"`);
}

const voiceFrames = wavFrames(voiceFile);
const scripts = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-smoke-"));
fs.writeFileSync(path.join(scripts, "revisit.script"), "4.0 quit\n");
const server = await serve([webDir, scripts]);
const browser = await launch();
const errors = [];
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push("console error: " + m.text());
  });
  const advert = logged(page, "Interstitial Ad Displayed");
  // Every sound the page starts in Web Audio, with its length in sample frames, its audio
  // contexts held back until a gesture.
  await keepAudioContexts(page, { suspended: true });
  await page.evaluateOnNewDocument(() => {
    window.soundsStarted = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.soundsStarted.push({ frames: this.buffer ? this.buffer.length : 0, at: performance.now() });
      return start.apply(this, args);
    };
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await waitForState(page, "running", 120000);

  // The advert comes up over the title scene a moment after it starts, as the log says.
  await advert;
  await sleep(300);
  // No sound before a touch: the page makes no audio context until then.
  const before = await page.evaluate(() => window.audioContexts.map((c) => c.state));
  if (before.length) fail("the page made its audio before a touch: " + before);
  await tap(page, ...RECORD);
  await sleep(300);
  let beforeSecondPress = 0;
  await playToReadCard(page, async () => (beforeSecondPress = await page.evaluate(() => performance.now())));
  await tap(page, ...RECORD);
  await page.waitForFunction(() => !!document.getElementById("recording").dataset.file, { timeout: 10000 });
  await checkRecording(page);
  // The recording is handed over by the canvas's own Download control; no link lies over the canvas.
  if (!(await page.evaluate(() => document.getElementById("recording").hidden))) fail("the download link lies over the canvas");
  await page.evaluate(() => {
    window.downloads = 0;
    document.getElementById("recording").addEventListener("click", (e) => (window.downloads++, e.preventDefault()));
  });
  await tap(page, ...DOWNLOAD);
  await page.waitForFunction(() => window.downloads === 1, { timeout: 10000 }).catch(() => fail("Download handed over no recording"));

  const voice = await page.evaluate(
    (frames, after) => window.soundsStarted.filter((s) => s.frames === frames && s.at >= after).length,
    voiceFrames, beforeSecondPress);
  const after = await page.evaluate(() => window.audioContexts.map((c) => c.state));
  if (!after.length || after.some((s) => s !== "running")) fail("the first touch did not start the audio: " + (after.length ? after : "no audio context"));
  if (voice < 1) fail(`the card's voice (${voiceFrames} frames) did not start after the second press`);

  // The belt's front plate, drawn where the scene puts it (the stage's middle, kept about the
  // canvas's centre), is not the black of an empty canvas.
  const fit = canvasFit(PHONE.width, PHONE.height);
  const [pixel] = await pixelsAt(page, [[fit.left + (885 + (fit.width - 1920) / 2) * fit.scale, fit.top + 300 * fit.scale]]);
  if (pixel[0] + pixel[1] + pixel[2] < 30) fail("the belt is not drawn: pixel " + pixel.join(","));
  if (process.env.SMOKE_SCREENSHOT) await page.screenshot({ path: process.env.SMOKE_SCREENSHOT });
  await page.close();

  const again = await browser.newPage();
  await again.setViewport(PHONE);
  const trace = [];
  again.on("console", (m) => {
    if (m.text().startsWith("TRACE ")) trace.push(m.text().slice(6).replace(/^\d+\.\d{3} /, ""));
  });
  const quit = logged(again, "app.quit", 120000);
  await again.goto(`http://127.0.0.1:${server.address().port}/index.html?scene=Title&script=revisit.script`);
  await waitForState(again, "running", 120000);
  await sleep(1500);
  await again.setOfflineMode(true);
  await quit;
  // A quit page shows only its notice: no frozen frame of the simulator under it.
  await again.waitForFunction(() => !document.getElementById("closed").hidden, { timeout: 10000 }).catch(() => {});
  const closed = await again.evaluate(() => ({ notice: !document.getElementById("closed").hidden, canvas: getComputedStyle(document.getElementById("canvas")).visibility }));
  if (!closed.notice || closed.canvas !== "hidden") fail("the quit page shows " + JSON.stringify(closed));
  if (!trace.includes("scene.load Title")) fail("the second visit traced no title scene");
  if (trace.includes("object.active Canvas/News true")) fail("the news notice came back on the second visit");
  if (!trace.includes("object.active Canvas/NoConnection true")) fail("the no-connection badge did not come up offline");
  const kept = await again.evaluate(() => Module.FS.readdir("/settings/recordings"));
  if (!kept.includes(recordingName)) fail("the recording was not kept in the browser's storage: " + kept);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await close(browser);
  server.close();
  fs.rmSync(scripts, { recursive: true, force: true });
}
for (const e of errors) fail(e);
if (!process.exitCode) console.log("web smoke test: passed");
