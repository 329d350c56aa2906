// A recording replayed in the page runs on the settings and the seed it recorded, in memory, as
// the native replay does, and leaves the visitor's own stored settings as they were:
//   node web/test/recorded_replay.mjs WEB_DIR VANTOR_SIM
// A first visit (a script with no recorded settings, which runs on the visitor's storage) leaves
// a settings file of the visitor's own there; then each recording of the table is replayed in the
// page and natively: the traces must agree (times aside), the news notice must show only where
// the recording's settings say so, and the visitor's file must be byte for byte as it was.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PHONE, close, fail, launch, logged, serve } from "./browser.mjs";

const [webDir, sim] = process.argv.slice(2);
if (!webDir || !sim) {
  console.error("usage: node recorded_replay.mjs WEB_DIR VANTOR_SIM");
  process.exit(2);
}

const VISITOR = '{"Visitor": 7}';
const NEWS = "object.active Canvas/News true";
const cases = [
  { name: "closed", text: '0 settings {"GameVersion":"1.0","IsClosed":1}\n0 seed 7\n2.0 quit\n', news: false },
  { name: "fresh", text: "0 settings {}\n0 seed 3\n2.0 quit\n", news: true },
];

const untimed = (line) => line.replace(/^\d+\.\d{3} /, "");
const scripts = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-recorded-"));

function nativeTrace(file) {
  const settings = path.join(scripts, "native-settings.json");
  fs.writeFileSync(settings, VISITOR);
  const out = execFileSync(sim, ["--headless", "--scene", "Title", "--script", file, "--settings", settings], { encoding: "utf8" });
  if (fs.readFileSync(settings, "utf8") !== VISITOR) fail("the native replay changed its settings file");
  return out.split("\n").filter((l) => l.length).map(untimed);
}

// Runs a script in the page to its quit; its trace, and the visitor's settings file after it.
async function visit(browser, port, script, before) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const lines = [];
  page.on("pageerror", (e) => fail(`${script}: ${e.message}`));
  page.on("console", (m) => m.text().startsWith("TRACE ") && lines.push(untimed(m.text().slice(6))));
  const quit = logged(page, "app.quit", 120000);
  await page.goto(`http://127.0.0.1:${port}/index.html?scene=Title&script=${script}`);
  await quit;
  const stored = await page.evaluate(async (text) => {
    const read = () => { try { return Module.FS.readFile("/settings/settings.json", { encoding: "utf8" }); } catch { return null; } };
    const after = read();
    if (text !== null) {  // the visitor's own file, kept in the browser's storage
      Module.FS.writeFile("/settings/settings.json", text);
      await new Promise((resolve) => Module.FS.syncfs(false, resolve));
    }
    return after;
  }, before);
  await page.close();
  return { lines, stored };
}

const server = await serve([webDir, scripts]);
const browser = await launch();
try {
  const port = server.address().port;
  fs.writeFileSync(path.join(scripts, "visitor.script"), "1.0 quit\n");
  await visit(browser, port, "visitor.script", VISITOR);
  for (const c of cases) {
    const file = path.join(scripts, c.name + ".script");
    fs.writeFileSync(file, c.text);
    const expected = nativeTrace(file);
    const { lines, stored } = await visit(browser, port, c.name + ".script", null);
    if (stored !== VISITOR) fail(`${c.name}: the replay changed the visitor's settings to ${stored}`);
    if (lines.includes(NEWS) !== c.news) fail(`${c.name}: the news notice ${c.news ? "did not show" : "showed"}`);
    const first = expected.findIndex((line, i) => line !== lines[i]);
    if (first >= 0 || lines.length !== expected.length)
      fail(`${c.name}: the page's trace differs from the native one at line ${(first < 0 ? expected.length : first) + 1}: ` +
           `${lines[first] ?? "(ends)"} against ${expected[first] ?? "(ends)"}`);
    else console.log(`web recorded replay ${c.name}: ${lines.length} trace lines as the native program's, the visitor's settings kept`);
  }
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await close(browser);
  server.close();
  fs.rmSync(scripts, { recursive: true, force: true });
}
