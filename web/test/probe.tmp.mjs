import { PHONE, close, launch, serve, sleep } from "./browser.mjs";
const server = await serve([process.argv[2]]);
const browser = await launch();
const page = await browser.newPage();
await page.setViewport(PHONE);
await page.evaluateOnNewDocument(() => {
  window.longTasks = [];
  new PerformanceObserver((l) => l.getEntries().forEach((e) => window.longTasks.push([Math.round(e.startTime), Math.round(e.duration)]))).observe({ type: "longtask", buffered: true });
  new MutationObserver(function (_, o) { if (document.body && document.body.dataset.vantor === "running") { window.firstFrameAt = performance.now(); o.disconnect(); } })
    .observe(document, { attributes: true, subtree: true, attributeFilter: ["data-vantor"] });
});
const cdp = await page.createCDPSession();
await cdp.send("Network.enable");
await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 1.6e6/8, uploadThroughput: 0.75e6/8 });
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 600000, polling: 50 });
await sleep(Number(process.argv[3] || 20000));
const t = await page.evaluate(() => ({ first: Math.round(window.firstFrameAt), long: window.longTasks,
  marks: performance.getEntriesByType("mark").map(m => [m.name, Math.round(m.startTime)]),
  res: performance.getEntriesByType("resource").map(r => [r.name.replace(/^.*\//, ""), Math.round(r.startTime), Math.round(r.responseEnd)]) }));
console.log(JSON.stringify(t));
await close(browser); server.close();
