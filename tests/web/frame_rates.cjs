// Measures the browser build's frame rate scene by scene on the smallest phone the
// game is made for (844x390 at pixel ratio 3, a 2532x1170 canvas), in headless
// Chromium, whose WebGL is SwiftShader on the CPU: the main menu, the batting and
// bowling innings, and a replay (a delivery bowled, then the Replay control). Give a
// second site to compare two builds, read in turns so that the machine's load falls
// on both alike. A measurement for the notes, not a test: it fails only when the page does.
//
//   node frame_rates.cjs SITE_DIR [OTHER_SITE_DIR] [ROUNDS]   (tests/web/run --frame-rates sets it up)
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const CDP = require("chrome-remote-interface");
const { serve, startBrowser, shutDown, Page, sleep } = require("./browser_test.cjs");

const args = process.argv.slice(2);
const rounds = /^\d+$/.test(args[args.length - 1] || "") ? Number(args.pop()) : 3;
const sites = args.map(site => path.resolve(site));
const scenes = ["mainmenu", "batting", "balling", "replay"];
const smallPhone = { width: 844, height: 390, deviceScaleFactor: 3 };
// Long enough for the render scale's controller to settle, then a stretch of frames counted.
const settleMs = 5000, measureMs = 4000, replayMs = 2500;

const loadAverage = () => os.loadavg().map(value => value.toFixed(1)).join(" ");

async function overlays(page) {
  const screen = await page.screen();
  const hint = screen && screen.widgets.find(w => w.kind === "button" && w.pressable && /^(got it|close)$/i.test(w.text));
  if (hint) {
    await page.tapWidget(hint);
    await sleep(300);
  }
  return screen;
}

async function measure(client, page, base, scene) {
  await client.Page.navigate({ url: `${base}index.html?scene=${scene === "replay" ? "balling" : scene}&seed=7` });
  await page.waitFor("the first frame", () => page.evaluate("window.Module && Module.cricketFrames > 0"), 60000);
  if (scene === "replay") {
    const bowl = await page.waitFor("the Bowl button", async () => {
      const screen = await overlays(page);
      return screen && screen.widgets.find(w => w.name === "BowlButton" && w.pressable);
    }, 20000);
    await page.tapWidget(bowl);
    const replay = await page.waitFor("the Replay control", async () => {
      const screen = await page.screen();
      return screen && screen.widgets.find(w => w.name === "ReplayButton" && w.pressable);
    }, 30000);
    await page.tapWidget(replay);
    await page.waitFor("the replay", async () => (await page.screen()).widgets.some(w => w.name === "ReplayTagText"), 5000);
  } else {
    const until = Date.now() + settleMs;
    while (Date.now() < until) {
      await overlays(page);
      await sleep(250);
    }
  }
  const before = await page.evaluate("[Module.cricketFrames, performance.now()]");
  await sleep(scene === "replay" ? replayMs : measureMs);
  const after = await page.evaluate("[Module.cricketFrames, performance.now()]");
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

async function main() {
  const servers = [];
  for (const site of sites) servers.push(await serve(site));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-chromium-"));
  const { browser, port } = await startBrowser(profile);
  const readings = sites.map(() => new Map(scenes.map(scene => [scene, []])));
  let client;
  try {
    client = await CDP({ host: "127.0.0.1", port });
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Emulation.setDeviceMetricsOverride({ ...smallPhone, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
    await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });
    const page = new Page(client);
    for (let round = 0; round < rounds; round++) {
      for (const scene of scenes) {
        for (const [i, server] of servers.entries()) {
          const rate = await measure(client, page, `http://127.0.0.1:${server.address().port}/`, scene);
          readings[i].get(scene).push(rate);
          console.log(`frame rates: round ${round + 1} ${scene.padEnd(8)} ${sites.length > 1 ? `site ${i + 1} ` : ""}` +
                      `${rate.toFixed(1).padStart(5)} frames/s (load ${loadAverage()})`);
        }
      }
    }
  } finally {
    await shutDown(client, browser, { close: async () => { for (const server of servers) await server.close(); } }, profile);
  }
  for (const [i, site] of sites.entries()) {
    console.log(`frame rates of ${site} at 844x390, ratio 3 (median, lowest-highest of ${rounds}):`);
    for (const [scene, list] of readings[i]) {
      const sorted = [...list].sort((a, b) => a - b);
      console.log(`  ${scene.padEnd(8)} ${sorted[Math.floor(sorted.length / 2)].toFixed(1).padStart(5)} ` +
                  `(${sorted[0].toFixed(1)}-${sorted[sorted.length - 1].toFixed(1)})`);
    }
  }
}

main().catch(error => {
  console.error("frame rates: " + (error.stack || error));
  process.exit(1);
});
