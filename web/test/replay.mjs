// A replay in the browser traces what the native program traces:
//   node web/test/replay.mjs WEB_DIR SCRIPT_DIR VANTOR_SIM SCENE:ROAD...
// For each road, runs SCRIPT_DIR/ROAD.script on scene SCENE with the native headless program and
// in the page (index.html?scene=SCENE&script=ROAD.script), and compares the trace lines with
// their times left out: the page runs on its own clock, so only the times may differ.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PHONE, close, fail, launch, serve } from "./browser.mjs";

const [webDir, scriptDir, sim, ...roads] = process.argv.slice(2);
if (!roads.length) {
  console.error("usage: node replay.mjs WEB_DIR SCRIPT_DIR VANTOR_SIM SCENE:ROAD...");
  process.exit(2);
}

const untimed = (line) => line.replace(/^\d+\.\d{3} /, "");

function nativeTrace(scene, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-replay-"));
  try {
    const out = execFileSync(sim, ["--headless", "--scene", scene, "--script", script, "--settings", path.join(dir, "settings.json")],
                             { encoding: "utf8" });
    return out.split("\n").filter((l) => l.length).map(untimed);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function pageTrace(browser, port, scene, road, seconds) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const lines = [], errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  let done;
  const quit = new Promise((resolve) => (done = resolve));
  page.on("console", (m) => {
    const text = m.text();
    if (!text.startsWith("TRACE ")) return;
    const line = untimed(text.slice(6));
    lines.push(line);
    if (line.trim() === "app.quit") done();
  });
  await page.goto(`http://127.0.0.1:${port}/index.html?scene=${scene}&script=${road}.script`);
  const timeout = new Promise((resolve) => setTimeout(() => resolve("timeout"), (seconds + 60) * 1000));
  if ((await Promise.race([quit, timeout])) === "timeout") errors.push("the replay did not reach its quit");
  await page.close();
  return { lines, errors };
}

const server = await serve([webDir, scriptDir]);
const browser = await launch();
try {
  for (const road of roads) {
    const [scene, name] = road.split(":");
    const script = path.join(scriptDir, name + ".script");
    const last = fs.readFileSync(script, "utf8").split("\n").map((l) => parseFloat(l)).filter((t) => !isNaN(t)).pop() || 0;
    const expected = nativeTrace(scene, script);
    const { lines, errors } = await pageTrace(browser, server.address().port, scene, name, last);
    for (const e of errors) fail(`${road}: ${e}`);
    const n = Math.max(expected.length, lines.length);
    let first = -1;
    for (let i = 0; i < n && first < 0; ++i) if (expected[i] !== lines[i]) first = i;
    if (first >= 0) {
      fail(`${road}: the page's trace differs from the native one at line ${first + 1}`);
      console.error("  native: " + (expected[first] ?? "(ends)"));
      console.error("  page:   " + (lines[first] ?? "(ends)"));
    } else {
      console.log(`web replay ${road}: ${lines.length} trace lines as the native program's`);
    }
  }
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await close(browser);
  server.close();
}
