// Plays the browser build as a phone player would, in headless Chromium driven
// through the DevTools protocol: the main menu shows (checked on the pixels), a tap
// starts a match, a swipe as the ball arrives sends it into play, and saved progress
// survives a reload. Prints the load and frame-rate figures as it goes.
//
//   node browser_test.cjs SITE_DIR [OUTPUT_DIR]
//
// CHROMIUM names the browser (else chromium or chromium-browser on PATH).
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawn, execFileSync } = require("child_process");
const CDP = require("chrome-remote-interface");

const site = path.resolve(process.argv[2] || "");
const output = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), "cricket-web-")));
// A 20:9 phone in landscape at its own pixel ratio.
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625 };

const results = { passed: 0, failed: 0 };
const figures = {};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const log = line => console.log("browser test: " + line);

class Failure extends Error {}

// ---- a static server for the site, on loopback only ----------------------------
const contentTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
};
function serve(root) {
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end("not found");
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      "Content-Type": contentTypes[path.extname(file)] || "application/octet-stream",
      "Content-Length": body.length, "Cache-Control": "no-store",
    });
    response.end(body);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- the browser ---------------------------------------------------------------
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).trim();
    } catch { /* try the next */ }
  }
  throw new Failure("no Chromium found: install Debian's chromium or set CHROMIUM");
}

async function startBrowser(profile) {
  const flags = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps", "--mute-audio",
    "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
    "--user-data-dir=" + profile, "--remote-debugging-port=0", "about:blank",
  ];
  // The sandbox will not start as root (CI); everyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
  // A process group of its own, so that its helper processes go with it at the end.
  const browser = spawn(findChromium(), flags, { stdio: ["ignore", "ignore", "pipe"], detached: true });
  let errors = "";
  browser.stderr.on("data", chunk => { errors = (errors + chunk).slice(-4000); });
  const portFile = path.join(profile, "DevToolsActivePort");
  for (let waited = 0; waited < 30000; waited += 100) {
    if (browser.exitCode !== null) throw new Failure("Chromium exited at start:\n" + errors);
    if (fs.existsSync(portFile)) {
      const port = Number(fs.readFileSync(portFile, "utf8").split("\n")[0]);
      if (port > 0) return { browser, port };
    }
    await sleep(100);
  }
  browser.kill("SIGKILL");
  throw new Failure("Chromium did not open its DevTools port in 30 s:\n" + errors);
}

// The browser with its helper processes, its profile and the server go; the
// DevTools connection first.
async function shutDown(client, browser, server, profile) {
  if (client) await client.close().catch(() => {});
  const running = () => browser.exitCode === null && browser.signalCode === null;
  const exited = new Promise(resolve => (running() ? browser.once("exit", resolve) : resolve()));
  const signalGroup = signal => {
    try {
      process.kill(-browser.pid, signal);
    } catch { /* already gone */ }
  };
  signalGroup("SIGTERM");
  server.close();
  await Promise.race([exited, sleep(3000)]);
  signalGroup("SIGKILL");
  await Promise.race([exited, sleep(2000)]);
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch (error) {
    log(`note: the browser's profile ${profile} stays (${error.code || error})`);
  }
}

// ---- PNG pictures from the screenshots -------------------------------------------
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error("unexpected PNG layout");
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return {
    width, height,
    at(x, y) {
      const i = Math.round(y) * stride + Math.round(x) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

// ---- the page --------------------------------------------------------------------
class Page {
  constructor(client) {
    this.client = client;
    this.lines = [];
    client.Runtime.consoleAPICalled(({ args }) => {
      const text = args.map(arg => (arg.value !== undefined ? String(arg.value) : arg.description || "")).join(" ");
      this.lines.push(text);
    });
    client.Runtime.exceptionThrown(({ exceptionDetails }) => {
      const text = (exceptionDetails.exception && exceptionDetails.exception.description) || exceptionDetails.text;
      this.lines.push("exception: " + text);
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({ expression, returnByValue: true });
    if (exceptionDetails) throw new Error("page script failed: " + (exceptionDetails.exception?.description || exceptionDetails.text));
    return result.value;
  }

  // Fails at once with the page's own words when the page gave up.
  async checkAlive() {
    const failure = await this.evaluate("window.cricketFailure || null");
    if (failure) throw new Failure("the page failed: " + failure + this.tail());
  }

  tail() {
    return "\n  last page output:\n    " + this.lines.slice(-15).join("\n    ");
  }

  async waitFor(what, condition, timeout) {
    const until = Date.now() + timeout;
    for (;;) {
      await this.checkAlive();
      const value = await condition();
      if (value) return value;
      if (Date.now() > until) throw new Failure("timed out waiting for " + what + this.tail());
      await sleep(40);
    }
  }

  screen() {
    return this.evaluate("Module._cricketDescribeScreen ? JSON.parse(Module.UTF8ToString(Module._cricketDescribeScreen())) : null");
  }

  async touch(type, x, y) {
    await this.client.Input.dispatchTouchEvent({
      type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await sleep(60);
    await this.touch("touchEnd", x, y);
  }

  async picture(name) {
    const { data } = await this.client.Page.captureScreenshot({ format: "png" });
    const bytes = Buffer.from(data, "base64");
    fs.writeFileSync(path.join(output, name), bytes);
    return decodePng(bytes);
  }
}

function widget(screen, test) {
  return screen && screen.widgets.find(test);
}

// ---- the checks --------------------------------------------------------------------
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.passed++;
    log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.failed++;
    log(`FAIL  ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    throw error;
  }
}

async function openGame(client, page, url) {
  const navigated = Date.now();
  await client.Page.navigate({ url });
  await page.waitFor("the game's first frame", () => page.evaluate("window.Module && Module.cricketFrames > 0"), 60000);
  return Date.now() - navigated;
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html")) || !fs.existsSync(path.join(site, "cricket.wasm"))) {
    throw new Failure(`no built site in '${site}' (run scripts/web first)`);
  }
  fs.mkdirSync(output, { recursive: true });
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-chromium-"));
  const { browser, port } = await startBrowser(profile);
  let client;
  try {
    client = await CDP({ host: "127.0.0.1", port });
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Emulation.setDeviceMetricsOverride({ ...phone, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
    await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });
    const page = new Page(client);

    await check("the page starts WebGL2 and draws the main menu", async () => {
      const loadMs = await openGame(client, page, base + "index.html?verbose&seed=7");
      figures.firstFrameFromNavigationMs = Math.round(await page.evaluate("Module.firstFrameAt"));
      figures.firstFrameSeenByTestMs = loadMs;
      const screen = await page.waitFor("the scene \"mainmenu\"", async () => {
        const s = await page.screen();
        return s && s.scene === "mainmenu" && s.widgets.some(w => w.kind === "button") ? s : null;
      }, 10000);
      await sleep(500);  // a few frames, so the picture is the menu's and not the first one
      const picture = await page.picture("main-menu.png");
      const scale = picture.width / phone.width;
      // Every button the game says it shows is drawn there: its face differs from
      // what lies just outside it.
      const buttons = screen.widgets.filter(w => w.kind === "button");
      for (const button of buttons) {
        const inside = picture.at((button.x + button.width * 0.08) * scale, (button.y + button.height * 0.5) * scale);
        const outside = picture.at(Math.max(0, button.x - 6) * scale, (button.y + button.height * 0.5) * scale);
        const difference = inside.reduce((sum, value, i) => sum + Math.abs(value - outside[i]), 0);
        if (difference < 40) {
          throw new Failure(`button "${button.text || button.name}" is not drawn (inside ${inside}, outside ${outside})`);
        }
      }
      // The 3D view fills the phone's 20:9 screen: no bars at either edge.
      for (const x of [1, picture.width - 2]) {
        const [er, eg, eb] = picture.at(x, picture.height * 0.5);
        if (er + eg + eb < 24) throw new Failure(`black bar at x ${x} of a ${picture.width}-wide screen`);
      }
      const colours = new Set();
      for (let y = 0; y < picture.height; y += 23) {
        for (let x = 0; x < picture.width; x += 29) colours.add(picture.at(x, y).join());
      }
      if (colours.size < 60) throw new Failure(`the picture has only ${colours.size} colours: no 3D scene`);
    });

    await check("saved progress survives a reload", async () => {
      const saved = await page.evaluate("Module.savedToStorage || 0");
      if ((await page.evaluate("Module.UTF8ToString(Module._cricketLoadProgress())")) === "null") {
        throw new Failure("the game has no settings object to save with" + page.tail());
      }
      await page.evaluate("Module._cricketSaveProgress(3, 4, 5)");
      await page.waitFor("the save to reach the browser's storage", async () => (await page.evaluate("Module.savedToStorage || 0")) > saved, 5000);
      await openGame(client, page, base + "index.html?verbose&seed=7");
      const progress = JSON.parse(await page.evaluate("Module.UTF8ToString(Module._cricketLoadProgress())"));
      if (!progress || progress.level !== 3 || progress.team !== 4 || progress.overs !== 5) {
        throw new Failure("after the reload the game read " + JSON.stringify(progress) + ", not level 3, team 4, 5 overs");
      }
    });
    await check("a tap starts a match: taps through the menus until an innings scene loads", async () => {
      // Whatever screens the menus grow, take the first choice that leads towards batting.
      const preferred = [/^two$/i, /^play$/i, /^batt$/i, /^heads$/i, /^continue$/i, /^start$/i, /^next$/i];
      const avoid = /^(quit|tut|champion|menu|maime|mer|back|backtomenu|lod|ball|tails|newgame)$/i;
      const look = s => s.scene + ":" + s.widgets.filter(w => w.kind === "button").map(w => w.name).join(",");
      const tapped = new Set();
      for (let step = 0; step < 20; step++) {
        const screen = await page.screen();
        if (screen.scene === "batting") return;
        const buttons = screen.widgets.filter(w => w.kind === "button" && !avoid.test(w.name) &&
                                                   !tapped.has(screen.scene + "/" + w.name));
        const choice = preferred.map(p => buttons.find(w => p.test(w.name))).find(Boolean) || buttons[0];
        if (!choice) throw new Failure(`no button left to go on with in scene "${screen.scene}"`);
        tapped.add(screen.scene + "/" + choice.name);
        log(`  tap "${choice.text || choice.name}" in ${screen.scene}`);
        await page.tap(choice.x + choice.width / 2, choice.y + choice.height / 2);
        // A choice may change nothing that shows (a colour): then the next button is tried.
        const before = look(screen);
        await page.waitFor("a change", async () => look(await page.screen()) !== before, 1500).catch(() => {});
      }
      throw new Failure("twenty taps did not reach the scene \"batting\"");
    });

    await check("a swipe as the ball arrives connects with it", async () => {
      // The game shows "In play" as the stroke sends the ball into the field.
      const connected = async () => Boolean(widget(await page.screen(), w => w.name === "InPlayLabel"));
      // Where the ball is, with the game's frame count and the page's clock, in one call.
      const readBall = () => page.evaluate(`(() => {
        // (No ccall: while the game's loop waits for the next frame it would answer with a promise.)
        const name = Module._malloc(16);
        Module.stringToUTF8("Ball", name, 16);
        const text = Module.UTF8ToString(Module._cricketDescribeObject(name));
        Module._free(name);
        const ball = JSON.parse(text);
        return ball && { x: ball.x, y: ball.y, z: ball.z, frames: Module.cricketFrames, now: performance.now() };
      })()`);
      const scoreText = async () => {
        const s = await page.screen();
        const label = widget(s, w => w.name === "ScoreLabel");
        return label ? label.text : null;
      };
      const startScore = await scoreText();
      for (let delivery = 0; delivery < 6; delivery++) {
        const panel = await page.waitFor("the swipe panel of the next delivery", async () => widget(await page.screen(), w => w.name === "BatSwipePanel"), 40000);
        // A first-ball hint may cover the field: the player dismisses it.
        const hint = widget(await page.screen(), w => w.kind === "button" && /got it/i.test(w.text));
        if (hint) {
          log(`  tap "${hint.text}"`);
          await page.tap(hint.x + hint.width / 2, hint.y + hint.height / 2);
          await sleep(300);
        }
        // Follow the ball in; swipe so that the game sees the swipe with the ball near the
        // middle of the striker's reach. The lead grows with the frame time, which a slow
        // machine makes long.
        // Speed and frame time over the last few frames: one frame's step is uneven.
        const seen = [];
        let swiped = false;
        const until = Date.now() + 20000;
        while (!swiped && Date.now() < until) {
          const ball = await readBall();
          if (ball && (!seen.length || ball.z !== seen[seen.length - 1].z)) {
            seen.push(ball);
            if (seen.length > 5) seen.shift();
          }
          const first = seen[0], newest = seen[seen.length - 1];
          if (ball && seen.length >= 3 && newest.now > first.now) {
            const seconds = (newest.now - first.now) / 1000;
            const speed = (newest.z - first.z) / seconds;
            const frameSeconds = newest.frames > first.frames ? seconds / (newest.frames - first.frames) : seconds;
            // The swipe counts only while the ball is in the impact volume (z 15 to 18.3);
            // it reaches the game one or two frames on: aim between the two, and
            // shift the aim a little from one delivery to the next.
            const shifts = [0, 0.5, -0.4, 0.9, -0.7, 0.25];
            const lead = 0.03 + frameSeconds * (1.5 + shifts[delivery % shifts.length]);
            if (speed > 5 && newest.z + speed * lead >= 16.2 && newest.z < 18.3) {
              const x = panel.x + panel.width * 0.5, y = panel.y + panel.height * 0.45;
              // Sent back to back: each waits for nothing but its turn.
              await Promise.all([
                page.touch("touchStart", x, y), page.touch("touchMove", x - 40, y + 40),
                page.touch("touchMove", x - 80, y + 80), page.touch("touchEnd", x - 80, y + 80)]);
              swiped = true;
              log(`  delivery ${delivery + 1}: swiped with the ball at ` +
                  `(${newest.x.toFixed(2)}, ${newest.y.toFixed(2)}, ${newest.z.toFixed(2)}), ` +
                  `${speed.toFixed(1)} units/s, ${(1 / frameSeconds).toFixed(0)} frames/s`);
            }
          }
          await sleep(5);
        }
        const until2 = Date.now() + 4000;
        while (Date.now() < until2) {
          if ((await connected()) || (await scoreText()) !== startScore) {
            log(`  delivery ${delivery + 1}: the ball is in play`);
            return;
          }
          await sleep(100);
        }
        log(`  delivery ${delivery + 1}: no contact; waiting for the next ball`);
        await page.waitFor("the delivery to end", async () => !widget(await page.screen(), w => w.name === "BatSwipePanel"), 40000);
      }
      throw new Failure("six swipes at the arriving ball did not connect once" + page.tail());
    });

    await check("frame rate at the phone's resolution", async () => {
      const before = await page.evaluate("[Module.cricketFrames, performance.now()]");
      await sleep(3000);
      const after = await page.evaluate("[Module.cricketFrames, performance.now()]");
      figures.framesPerSecond = Math.round(((after[0] - before[0]) * 1000 / (after[1] - before[1])) * 10) / 10;
      figures.canvas = await page.evaluate("Module.canvas.width + 'x' + Module.canvas.height");
      await page.picture("batting.png");
      if (!(figures.framesPerSecond > 0)) throw new Failure("no frames drawn");
    });

  } finally {
    await shutDown(client, browser, server, profile);
  }
}

// tests/web/load_figures.cjs starts the same server and browser.
module.exports = { serve, startBrowser, shutDown, Page, phone, sleep };
if (require.main !== module) return;

main()
  .catch(error => {
    if (!(error instanceof Failure)) log("FAIL  " + (error.stack || error));
    results.failed = Math.max(results.failed, 1);
  })
  .finally(() => {
    for (const [name, value] of Object.entries(figures)) log(`figure ${name}: ${value}`);
    log(`pictures in ${output}`);
    console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
    process.exit(results.failed ? 1 : 0);
  });
