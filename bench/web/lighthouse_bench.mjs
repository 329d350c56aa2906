// The web's own yardstick on the page: Lighthouse's mobile preset (its default: a phone's
// screen, simulated slow 4G, CPU 4x) against the page served as `make web-serve` serves it:
//   node bench/web/lighthouse_bench.mjs WEB_DIR
// Holds the performance score to 90 or more, the largest contentful paint to 2.5 s and the total
// blocking time to 200 ms (the Core Web Vitals' "good" marks); fails on a run that measured
// nothing or reported a runtime error.
import { createRequire } from "node:module";
import { serve, launch, close } from "../../web/test/browser.mjs";

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const lighthouse = (await import(require.resolve("lighthouse"))).default;

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node lighthouse_bench.mjs WEB_DIR");
  process.exit(2);
}

const GOALS = { score: 90, lcpMs: 2500, tbtMs: 200 };
let failed = false;
function check(ok, what) {
  if (!ok) {
    failed = true;
    console.error("FAIL: " + what);
  }
}

const server = await serve([webDir]);
const browser = await launch();
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const result = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
  const lhr = result.lhr;
  check(!lhr.runtimeError, "Lighthouse could not measure the page: " + (lhr.runtimeError && lhr.runtimeError.message));
  const score = Math.round((lhr.categories.performance.score || 0) * 100);
  const audit = (id) => lhr.audits[id] && lhr.audits[id].numericValue;
  const lcp = audit("largest-contentful-paint"), tbt = audit("total-blocking-time");
  const fcp = audit("first-contentful-paint"), si = audit("speed-index");
  const bytes = audit("total-byte-weight");
  console.log(`lighthouse ${lhr.lighthouseVersion} mobile: performance ${score}, largest contentful paint ${(lcp / 1000).toFixed(2)} s, ` +
    `total blocking time ${Math.round(tbt)} ms, first contentful paint ${(fcp / 1000).toFixed(2)} s, speed index ${(si / 1000).toFixed(2)} s, ` +
    `${(bytes / 1048576).toFixed(2)} MB`);
  // Where the blocking time goes: the page's longest tasks, when they began and how long they took.
  const tasks = (lhr.audits["long-tasks"]?.details?.items || []).slice(0, 8);
  if (tasks.length) console.log("  longest tasks: " + tasks.map((t) => `${Math.round(t.duration)} ms at ${(t.startTime / 1000).toFixed(2)} s`).join(", "));
  check(score > 0 && lcp > 0 && bytes > 0, "Lighthouse measured nothing");
  check(score >= GOALS.score, `performance ${score} (goal ${GOALS.score})`);
  check(lcp <= GOALS.lcpMs, `largest contentful paint ${Math.round(lcp)} ms (goal ${GOALS.lcpMs} ms)`);
  check(tbt <= GOALS.tbtMs, `total blocking time ${Math.round(tbt)} ms (goal ${GOALS.tbtMs} ms)`);
} catch (e) {
  check(false, e.stack || String(e));
} finally {
  await close(browser);
  server.close();
}
process.exitCode = failed ? 1 : 0;
