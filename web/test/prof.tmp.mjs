import { PHONE, close, launch, serve, sleep } from "./browser.mjs";
const server = await serve([process.argv[2]]);
const browser = await launch();
const page = await browser.newPage();
await page.setViewport(PHONE);
const cdp = await page.createCDPSession();
await cdp.send("Profiler.enable");
await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
await cdp.send("Profiler.start");
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await page.waitForFunction(() => document.body.dataset.vantor === "running", { timeout: 600000, polling: 50 });
await sleep(300);
const { profile } = await cdp.send("Profiler.stop");
// self time per function, and total (inclusive) for wasm functions
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const self = new Map(), total = new Map();
const dt = profile.timeDeltas;
profile.samples.forEach((id, i) => {
  const d = dt[i] / 1000;
  const n = byId.get(id);
  const name = n.callFrame.functionName || "(anon)";
  self.set(name, (self.get(name) || 0) + d);
  const seen = new Set();
  for (let x = id; x !== undefined; x = parent.get(x)) {
    const nm = byId.get(x).callFrame.functionName || "(anon)";
    if (seen.has(nm)) continue;
    seen.add(nm);
    total.set(nm, (total.get(nm) || 0) + d);
  }
});
const top = (m) => [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, 45).map(([k, v]) => `${v.toFixed(0).padStart(6)} ${k.slice(0, 110)}`).join("\n");
console.log("SELF\n" + top(self));
console.log("TOTAL\n" + top(total));
await close(browser); server.close();
