// Loads the built page again and again in headless Chromium (the browser test's
// phone, SwiftShader, no cache) and prints where the time to the first frame goes:
// the downloads, the program's compile, the runtime's start, the game's own start.
// A measurement for the notes, not a test: it fails only when the page does.
//
//   node load_figures.cjs SITE_DIR [RUNS]     (tests/web/run --figures [RUNS] sets it up)
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const CDP = require("chrome-remote-interface");
const { serve, startBrowser, shutDown, Page, phone, sleep } = require("./browser_test.cjs");

const site = path.resolve(process.argv[2] || "");
const runs = Math.max(1, Number(process.argv[3] || 10));

const timingsScript = `(() => {
  const entry = name => performance.getEntriesByType("resource").find(e => e.name.endsWith("/" + name));
  const mark = name => (performance.getEntriesByName(name)[0] || {}).startTime;
  return {
    page: performance.getEntriesByType("navigation")[0]?.responseEnd, jsAsked: entry("cricket.js")?.startTime,
    js: entry("cricket.js")?.responseEnd, wasm: entry("cricket.wasm")?.responseEnd,
    data: entry("cricket.data")?.responseEnd, compiled: mark("cricket-program-compiled"),
    runtime: mark("cricket-runtime-ready"), frame: Module.firstFrameAt,
  };
})()`;

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html?verbose`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-chromium-"));
  const { browser, port } = await startBrowser(profile);
  const rows = [];
  let client;
  try {
    client = await CDP({ host: "127.0.0.1", port });
    await Promise.all([client.Page.enable(), client.Runtime.enable(), client.Network.enable()]);
    await client.Network.setCacheDisabled({ cacheDisabled: true });
    // Every load from the server, as a first visit: the offline copy would answer otherwise.
    await client.Network.setBypassServiceWorker({ bypass: true });
    await client.Emulation.setDeviceMetricsOverride({ ...phone, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
    const page = new Page(client);
    for (let run = 0; run < runs; run++) {
      page.lines = [];
      await client.Page.navigate({ url: "about:blank" });
      await sleep(200);
      await client.Page.navigate({ url });
      await page.waitFor("the first frame", () => page.evaluate("window.Module && Module.cricketFrames > 0"), 60000);
      const t = await page.evaluate(timingsScript);
      const own = page.lines.map(line => /first frame drawn ([\d.]+) ms after start/.exec(line)).find(Boolean);
      t.gameStart = own ? Number(own[1]) : NaN;
      rows.push(t);
      const ms = value => (value === undefined || Number.isNaN(value) ? "   -" : String(Math.round(value)).padStart(5));
      console.log(`load figures: run ${String(run + 1).padStart(2)}: page ${ms(t.page)}  js asked ${ms(t.jsAsked)}  ` +
                  `js ${ms(t.js)}  wasm ${ms(t.wasm)}  ` +
                  `data ${ms(t.data)}  compiled ${ms(t.compiled)}  runtime ${ms(t.runtime)}  ` +
                  `first frame ${ms(t.frame)} ms after navigation (the game's own start to it ${ms(t.gameStart)} ms)`);
    }
  } finally {
    await shutDown(client, browser, server, profile);
  }
  const frames = rows.map(r => r.frame).sort((a, b) => a - b);
  const median = frames[Math.floor(frames.length / 2)];
  console.log(`load figures: first frame ${Math.round(frames[0])}-${Math.round(frames[frames.length - 1])} ms ` +
              `after navigation over ${rows.length} loads, median ${Math.round(median)} ms`);
}

main().catch(error => {
  console.error("load figures: " + (error.stack || error));
  process.exit(1);
});
