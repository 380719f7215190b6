// Plays the browser build as a phone player would, in headless Chromium driven
// through the DevTools protocol, from the project's own server (web/serve.py):
// the site is served as a host would; on a 20:9 phone the main menu shows (checked
// on the pixels), saved progress survives a reload, a tap starts a match and a
// swipe as the ball arrives sends it into play; junk page options are refused in
// words; on the smallest phone, with a notch, a whole quick match is played by
// touch with every control a finger's size and clear of the notch, the pitch
// marker following the finger's travel, and hiding the page pausing the match; the
// console stays clean throughout; a second visit plays with the server gone, and a
// new build plays from the next start. Prints the load and frame-rate figures.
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

// ---- the project's own server for the site, on loopback only ----------------------
// web/serve.py, as `scripts/web --serve` runs it: compressed, typed, the worker's scope.
// Port 0 picks a free one; a port given again brings the same origin back.
function serve(root, port = 0) {
  const script = path.join(__dirname, "..", "..", "web", "serve.py");
  const child = spawn("python3", [script, root, "--port", String(port)], { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let said = "", errors = "";
    child.stderr.on("data", chunk => { errors += chunk; });
    child.stdout.on("data", chunk => {
      said += chunk;
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(said);
      if (found) {
        const server = {
          address: () => ({ port: Number(found[1]) }),
          close: () => new Promise(done => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.once("exit", () => done());
            child.kill("SIGTERM");
          }),
        };
        resolve(server);
      }
    });
    child.once("exit", code => reject(new Failure(`the site's server stopped (${code}): ${errors}`)));
  });
}

// One request as a browser makes it, for what a host sends back.
function fetchHeaders(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { "Accept-Encoding": "gzip, deflate, br" } }, response => {
      response.resume();
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers }));
    }).on("error", reject);
  });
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
  await server.close();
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
// What the console may never show while the game plays: errors of any kind, and
// the browser's word that sound was started before the player touched the page.
const consoleRules = [
  { test: entry => entry.level === "error", why: "an error" },
  { test: entry => /AudioContext was not allowed to start/.test(entry.text), why: "sound before the first touch" },
];

class Page {
  constructor(client) {
    this.client = client;
    this.lines = [];
    this.problems = [];
    const note = entry => {
      this.lines.push((entry.level === "log" ? "" : entry.level + ": ") + entry.text);
      const broken = consoleRules.find(rule => rule.test(entry));
      if (broken) this.problems.push(`${broken.why}: ${entry.text}`);
    };
    client.Runtime.consoleAPICalled(({ type, args }) => {
      const text = args.map(arg => (arg.value !== undefined ? String(arg.value) : arg.description || "")).join(" ");
      note({ level: type === "error" || type === "assert" ? "error" : type === "warning" ? "warning" : "log", text });
    });
    client.Runtime.exceptionThrown(({ exceptionDetails }) => {
      const text = (exceptionDetails.exception && exceptionDetails.exception.description) || exceptionDetails.text;
      note({ level: "error", text: "exception: " + text });
    });
    // The browser's own messages: WebGL, failed loads, interventions, autoplay.
    client.Log.entryAdded(({ entry }) => note({ level: entry.level, text: `[${entry.source}] ${entry.text}` }));
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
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
      type, touchPoints: type === "touchEnd" || type === "touchCancel" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  // A finger's drag in even steps, a frame or so apart.
  async drag(from, to, steps = 8) {
    await this.touch("touchStart", from.x, from.y);
    for (let i = 1; i <= steps; i++) {
      await sleep(25);
      await this.touch("touchMove", from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    }
    await sleep(40);
    await this.touch("touchEnd", to.x, to.y);
  }

  async tapWidget(w) {
    await this.tap(w.x + w.width / 2, w.y + w.height / 2);
  }

  // Where an object of the scene is in the world (no ccall: while the game's loop
  // waits for the next frame it would answer with a promise).
  object(name) {
    return this.evaluate(`(() => {
      const name = Module._malloc(64);
      Module.stringToUTF8(${JSON.stringify(name)}, name, 64);
      const text = Module.UTF8ToString(Module._cricketDescribeObject(name));
      Module._free(name);
      return JSON.parse(text);
    })()`);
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
// WEB_TEST_SKIP (a pattern) leaves out the checks it matches, for a quicker look at the others.
const skipped = process.env.WEB_TEST_SKIP ? new RegExp(process.env.WEB_TEST_SKIP) : null;

async function check(name, body) {
  if (skipped && skipped.test(name)) {
    log(`skip  ${name}`);
    return;
  }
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

// The smallest phone the game is made for, held sideways, with a notch on the left
// and rounded corners: what the page's safe-area insets say.
const smallPhone = { width: 844, height: 390, deviceScaleFactor: 3 };
const notch = { top: 0, left: 44, right: 30, bottom: 21 };

async function usePhone(client, metrics, insets) {
  await client.Emulation.setDeviceMetricsOverride({ ...metrics, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
  if (client.Emulation.setSafeAreaInsetsOverride) {
    await client.Emulation.setSafeAreaInsetsOverride({ insets: insets || { top: 0, left: 0, right: 0, bottom: 0 } });
  }
}

// What a finger presses on this screen, checked as the phone's player meets it:
// each at least 44 CSS px both ways, 8 px from the next, and clear of the notch.
function checkControls(screen, metrics, insets) {
  const controls = screen.widgets.filter(w => (w.kind === "button" || w.kind === "slider") && w.pressable);
  const faults = [];
  for (const [i, a] of controls.entries()) {
    const name = `"${a.text || a.name}"`;
    if (a.width < 44 || a.height < 44) faults.push(`${name} is ${a.width.toFixed(0)}x${a.height.toFixed(0)} px`);
    if (a.x < insets.left - 0.5 || a.x + a.width > metrics.width - insets.right + 0.5 ||
        a.y < insets.top - 0.5 || a.y + a.height > metrics.height - insets.bottom + 0.5) {
      faults.push(`${name} reaches into the notch or a corner (${a.x.toFixed(0)},${a.y.toFixed(0)} ${a.width.toFixed(0)}x${a.height.toFixed(0)})`);
    }
    for (const b of controls.slice(i + 1)) {
      const apart = Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height), a.y - (b.y + b.height));
      if (apart < 8) faults.push(`${name} and "${b.text || b.name}" are ${apart.toFixed(1)} px apart`);
    }
  }
  return { count: controls.length, faults };
}

const screenLook = s => s.scene + ":" + s.widgets.filter(w => w.pressable && (w.kind === "button" || w.kind === "slider"))
  .map(w => w.name).sort().join(",");

async function main() {
  if (!fs.existsSync(path.join(site, "index.html")) || !fs.existsSync(path.join(site, "cricket.wasm"))) {
    throw new Failure(`no built site in '${site}' (run scripts/web first)`);
  }
  fs.mkdirSync(output, { recursive: true });
  let server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-chromium-"));
  const { browser, port } = await startBrowser(profile);
  let client;
  try {
    client = await CDP({ host: "127.0.0.1", port });
    await Promise.all([client.Page.enable(), client.Runtime.enable(), client.Log.enable()]);
    await usePhone(client, phone);
    await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });
    const page = new Page(client);

    await check("the site is served as a host would: compressed, typed, the worker's scope", async () => {
      const expected = {
        "index.html": "text/html", "cricket.js": "text/javascript", "cricket.wasm": "application/wasm",
        "cricket.data": "application/octet-stream", "manifest.webmanifest": "application/manifest+json",
        "sw.js": "text/javascript", "icon-192.png": "image/png", "icon-512.png": "image/png",
      };
      for (const [file, type] of Object.entries(expected)) {
        const { status, headers } = await fetchHeaders(base + file);
        if (status !== 200) throw new Failure(`${file}: status ${status}`);
        if (!String(headers["content-type"]).startsWith(type)) throw new Failure(`${file} is served as ${headers["content-type"]}, not ${type}`);
        if (!file.endsWith(".png") && headers["content-encoding"] !== "gzip") throw new Failure(`${file} is not sent compressed`);
      }
      const worker = await fetchHeaders(base + "sw.js");
      if (worker.headers["service-worker-allowed"] !== "/") throw new Failure("the worker is not given the site's scope");
      if (!/no-cache/.test(worker.headers["cache-control"] || "")) throw new Failure("the worker may be kept stale by a cache");
      if ((await fetchHeaders(base + "../../etc/passwd")).status !== 404) throw new Failure("a path out of the site is served");
      for (const bad of ["%00", "a%00b", "%zz"]) {
        const { status } = await fetchHeaders(base + bad);
        if (status !== 400) throw new Failure(`the bad path /${bad} is answered ${status}, not 400`);
      }
      const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
      if (!manifest.id) throw new Failure("the manifest has no id");
      for (const icon of manifest.icons) {
        const picture = decodePng(fs.readFileSync(path.join(site, icon.src)));
        if (`${picture.width}x${picture.height}` !== icon.sizes) throw new Failure(`${icon.src} is not ${icon.sizes}`);
      }
    });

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
      // The program and its data are asked for by addresses that name this build, so no cache
      // can hand the page another build's files.
      const build = await page.evaluate("Module.cricketBuild");
      if (!/^[0-9a-f]{16}$/.test(build || "")) throw new Failure(`the page names no build (${build})`);
      const asked = await page.evaluate("performance.getEntriesByType('resource').map(entry => entry.name)");
      for (const file of ["cricket.js", "cricket.wasm", "cricket.data"]) {
        if (!asked.some(url => url.includes(`${file}?build=${build}`))) throw new Failure(`${file} was not asked for by its build's address`);
      }
      // The saves are asked to outlive the browser's storage pressure, and this tab holds the game.
      if (!(await page.evaluate("Boolean(window.cricketAskedToPersist)"))) throw new Failure("the page never asked for persistent storage");
      const held = await page.evaluate("navigator.locks.query().then(state => state.held.map(lock => lock.name))");
      if (!held.includes("cricket-game")) throw new Failure("the page does not hold the game's lock: " + JSON.stringify(held));
      // Until the player's first touch the page makes no sound, and asks for none.
      if (await page.evaluate("Boolean(Module.SDL2 && Module.SDL2.audioContext)")) {
        throw new Failure("the sound was opened before the first touch");
      }
    });

    await check("a second tab says the game is open elsewhere, and starts nothing", async () => {
      const { targetId } = await client.Target.createTarget({ url: base + "index.html" });
      const other = await CDP({ host: "127.0.0.1", port, target: targetId });
      try {
        await other.Runtime.enable();
        const read = async expression =>
          (await other.Runtime.evaluate({ expression, returnByValue: true })).result.value;
        for (let waited = 0; !(await read("window.cricketOpenElsewhere === true")); waited += 100) {
          if (waited > 10000) throw new Failure("the second tab did not say the game is open elsewhere");
          await sleep(100);
        }
        if (await read("Boolean(window.Module && Module.cricketFrames)")) throw new Failure("the second tab started the game too");
      } finally {
        await other.close().catch(() => {});
        await client.Target.closeTarget({ targetId }).catch(() => {});
      }
    });

    await check("a tap on a closing card never reaches the screen beneath", async () => {
      await page.evaluate("Module._cricketShowCard()");
      const close = await page.waitFor("the card", async () =>
        widget(await page.screen(), w => w.kind === "button" && w.pressable && /^close$/i.test(w.text)), 5000);
      // A double tap on Close: the second lands where a main-menu button is, as the card goes.
      await page.tapWidget(close);
      await sleep(40);
      await page.tapWidget(close);
      await sleep(600);
      const screen = await page.screen();
      if (screen.scene !== "mainmenu") throw new Failure(`the second tap went through to the menu: now "${screen.scene}"`);
      if (widget(screen, w => /^close$/i.test(w.text))) throw new Failure("the card did not close");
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

    // Whatever screens the menus grow, take the first choice that leads towards batting.
    const tapTowardsBatting = async (sizes) => {
      const preferred = [/^two$/i, /^play$/i, /^batt$/i, /^heads$/i, /^continue$/i, /^start$/i, /^next$/i];
      const avoid = /^(quit|tut|champion|menu|maime|mer|back|backtomenu|lod|ball|tails|newgame|sound)$/i;
      const tapped = new Set();
      for (let step = 0; step < 20; step++) {
        let screen = await page.screen();
        if (sizes) {
          // Twice, a moment apart: what rests is what is judged.
          sizes(screen);
          await sleep(120);
          screen = await page.screen();
          sizes(screen);
        }
        if (screen.scene === "batting") return;
        const buttons = screen.widgets.filter(w => w.kind === "button" && w.pressable && !avoid.test(w.name) &&
                                                   !tapped.has(screen.scene + "/" + w.name));
        const choice = preferred.map(p => buttons.find(w => p.test(w.name))).find(Boolean) || buttons[0];
        if (!choice) throw new Failure(`no button left to go on with in scene "${screen.scene}"`);
        tapped.add(screen.scene + "/" + choice.name);
        log(`  tap "${choice.text || choice.name}" in ${screen.scene}`);
        await page.tapWidget(choice);
        // A choice may change nothing that shows (a colour): then the next button is tried.
        const before = screenLook(screen);
        await page.waitFor("a change", async () => screenLook(await page.screen()) !== before, 1500).catch(() => {});
      }
      throw new Failure("twenty taps did not reach the scene \"batting\"");
    };

    await check("a tap starts a match: taps through the menus until an innings scene loads", async () => {
      await tapTowardsBatting();
      // The first touch let the sound start, and the browser has it running.
      await page.waitFor("the sound to start after the first touch",
                         () => page.evaluate("Boolean(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running')"), 5000);
    });

    await check("a swipe as the ball arrives connects with it", async () => {
      // The game shows "In play" as the stroke sends the ball into the field.
      const connected = async () => Boolean(widget(await page.screen(), w => w.name === "InPlayLabel"));
      // Where the ball is, with the game's frame count and the page's clock, in one call.
      const readBall = async () => {
        const ball = await page.object("Ball");
        return ball && { ...ball, ...(await page.evaluate("({ frames: Module.cricketFrames, now: performance.now() })")) };
      };
      const scoreText = async () => {
        const s = await page.screen();
        const label = widget(s, w => w.name === "ScoreLabel");
        return label ? label.text : null;
      };
      const startScore = await scoreText();
      for (let delivery = 0; delivery < 10; delivery++) {
        const panel = await page.waitFor("the swipe panel of the next delivery", async () => {
          const screen = await page.screen();
          // A new player's first ball waits for the first-ball hint: he reads it and sends it away.
          const hint = widget(screen, w => w.kind === "button" && w.pressable && /got it/i.test(w.text));
          if (hint) {
            log(`  tap "${hint.text}"`);
            await page.tapWidget(hint);
            await sleep(300);
            return null;
          }
          return widget(screen, w => w.name === "BatSwipePanel");
        }, 40000);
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
      throw new Failure("ten swipes at the arriving ball did not connect once" + page.tail());
    });

    await check("frame rate at the phone's resolution", async () => {
      const before = await page.evaluate("[Module.cricketFrames, performance.now()]");
      await sleep(3000);
      const after = await page.evaluate("[Module.cricketFrames, performance.now()]");
      figures.framesPerSecond = Math.round(((after[0] - before[0]) * 1000 / (after[1] - before[1])) * 10) / 10;
      figures.canvas = await page.evaluate("Module.canvas.width + 'x' + Module.canvas.height");
      // Drawn at the phone's own pixel ratio, so its text is sharp.
      const [width, height] = figures.canvas.split("x").map(Number);
      if (Math.abs(width - phone.width * phone.deviceScaleFactor) > 1 || Math.abs(height - phone.height * phone.deviceScaleFactor) > 1) {
        throw new Failure(`the canvas is ${figures.canvas}, not the phone's ${phone.width * phone.deviceScaleFactor}x${phone.height * phone.deviceScaleFactor}`);
      }
      await page.picture("batting.png");
      if (!(figures.framesPerSecond > 0)) throw new Failure("no frames drawn");
      figures.screenKeptAwake = await page.evaluate("window.cricketKeepsAwake()");
    });

    await check("junk page options are refused in words on the page, which stays responsive", async () => {
      const refused = ["headless", "frames=10", "screenshot=shot.png", "monkey=5", "data-dir=/tmp", "window=800x600",
                       "seed=abc", "verbose=loud", "overs", "scene=nowhere"];
      for (const option of refused) {
        await client.Page.navigate({ url: base + "index.html?" + option });
        const text = await page.waitFor(`the refusal of ?${option}`, async () => {
          const failure = await page.evaluate("window.cricketFailure || null");
          if (failure) throw new Failure(`?${option} made the page fail: ${failure}`);
          return page.evaluate("window.cricketRefused || null");
        }, 20000);
        const shown = await page.evaluate(`(() => {
          const box = document.getElementById("failure"), link = document.getElementById("defaults");
          return { box: !box.classList.contains("hidden"), text: document.getElementById("message").textContent,
                   link: !link.classList.contains("hidden") && link.getAttribute("href") };
        })()`);
        if (!shown.box || shown.text !== text || !shown.link) throw new Failure(`?${option}: the page does not show its refusal: ${JSON.stringify(shown)}`);
        // Responsive: the page answers at once and no game loop is left spinning.
        const started = Date.now();
        await page.evaluate("new Promise(resolve => setTimeout(resolve, 20))");
        if (Date.now() - started > 1000) throw new Failure(`?${option} left the page busy`);
        if (await page.evaluate("Module.cricketFrames || 0")) throw new Failure(`?${option} started the game anyway`);
        log(`  ?${option}: "${text}"`);
      }
      // The way out: its link starts the game with the defaults.
      const link = await page.evaluate(`(() => { const r = document.getElementById("defaults").getBoundingClientRect();
                                                 return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
      if (link.width < 44 || link.height < 44) throw new Failure(`the link to the defaults is ${link.width}x${link.height} px`);
      await page.tapWidget(link);
      await page.waitFor("the game started with the defaults", () => page.evaluate("window.Module && Module.cricketFrames > 0"), 30000);
      if ((await page.evaluate("location.search")) !== "") throw new Failure("the defaults link kept the options");
      // A name the game does not know is left out with a notice, and the game starts.
      await openGame(client, page, base + "index.html?colour=red&seed=3");
      const notices = await page.evaluate("window.cricketNotices || []");
      if (!notices.some(n => /colour/.test(n))) throw new Failure("no notice for the unknown option: " + JSON.stringify(notices));
    });

    // ---- the smallest phone, a notch on the left: a whole quick match by touch ----
    await usePhone(client, smallPhone, notch);
    const looks = new Set();
    let screensChecked = 0;
    let lastRead = null;
    // Each new screen, and each new state of one, once; a control in motion (a spinning
    // coin) is judged once it rests: only those where the last look saw them count.
    const sizes = screen => {
      const place = w => `${w.name}@${w.x.toFixed(0)},${w.y.toFixed(0)},${w.width.toFixed(0)},${w.height.toFixed(0)}`;
      const before = new Set(lastRead && lastRead.scene === screen.scene ? lastRead.widgets.map(place) : []);
      lastRead = screen;
      const resting = { ...screen, widgets: screen.widgets.filter(w => before.has(place(w))) };
      const look = screen.scene + ":" + resting.widgets.filter(w => w.pressable && (w.kind === "button" || w.kind === "slider"))
        .map(place).sort().join(";");
      if (looks.has(look)) return;
      looks.add(look);
      const { count, faults } = checkControls(resting, smallPhone, notch);
      if (faults.length) throw new Failure(`in ${screen.scene}: ${faults.join("; ")}`);
      if (count) screensChecked++;
    };
    // The frame rate of each scene met on the way (a replay counted apart), read in the
    // background while the match is played: measured and reported, never judged, as it
    // is the machine's (SwiftShader draws on the CPU). A stretch with the page hidden or
    // covered, or across a page load, counts for none.
    const sceneRates = new Map();
    let sampling = true;
    const sampleRates = (async () => {
      const read = () => page.evaluate(`(() => {
        const screen = Module._cricketDescribeScreen ? JSON.parse(Module.UTF8ToString(Module._cricketDescribeScreen())) : null;
        const replay = Boolean(screen && screen.widgets.some(w => w.name === "ReplayTagText"));
        return { frames: Module.cricketFrames || 0, now: performance.now(), away: Boolean(document.hidden || window.cricketCovered),
                 scene: screen && screen.scene ? screen.scene + (replay ? " replay" : "") : null };
      })()`).catch(() => null);
      let last = await read();
      while (sampling) {
        await sleep(400);
        const now = await read();
        if (last && now && now.scene && now.scene === last.scene && !now.away && !last.away &&
            now.frames > last.frames && now.now - last.now < 1500) {
          const rate = sceneRates.get(now.scene) || { frames: 0, ms: 0 };
          rate.frames += now.frames - last.frames;
          rate.ms += now.now - last.now;
          sceneRates.set(now.scene, rate);
        }
        last = now;
      }
    })();
    const stopSampling = async () => {
      sampling = false;
      await sampleRates;
      const rates = [...sceneRates].filter(([, rate]) => rate.ms >= 1000)
        .map(([scene, rate]) => `${scene} ${((rate.frames * 1000) / rate.ms).toFixed(1)} (${(rate.ms / 1000).toFixed(0)} s)`);
      figures.framesPerSecondBySceneAt844x390 = rates.join(", ") || "none measured";
      log(`  frames/s by scene at 844x390: ${figures.framesPerSecondBySceneAt844x390}`);
    };
    const watchScreen = async () => {
      const screen = await page.screen();
      sizes(screen);
      return screen;
    };
    // Overlays in the way of play (a first-ball coach, an advert) go as a player sends them.
    const dismissOverlays = async screen => {
      const overlay = widget(screen, w => w.kind === "button" && w.pressable && /^(got it|close)$/i.test(w.text));
      if (overlay) {
        log(`  tap "${overlay.text}" in ${screen.scene}`);
        await page.tapWidget(overlay);
        await sleep(300);
        return true;
      }
      return false;
    };

    await check("at 844x390 with a notch: the menus into a match, every control a finger's size", async () => {
      await openGame(client, page, base + "index.html?seed=11");
      await page.waitFor("the main menu", async () => (await page.screen()).scene === "mainmenu", 10000);
      await tapTowardsBatting(sizes);
      await page.picture("batting-844x390.png");
    });

    await check("hiding the page pauses the match, and Resume goes on", async () => {
      const hide = hidden => page.evaluate(`(() => {
        if (${hidden}) {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
          Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        } else {
          delete document.hidden;
          delete document.visibilityState;
        }
        document.dispatchEvent(new Event("visibilitychange"));
      })()`);
      // Away in the middle of a delivery: once the bowler runs in.
      const mark = await page.object("Bowler");
      await page.waitFor("the bowler's run-up", async () => {
        await dismissOverlays(await page.screen());
        const now = await page.object("Bowler");
        return now && Math.abs(now.z - mark.z) > 0.3;
      }, 30000);
      await hide(true);
      await sleep(300);
      await hide(false);
      const resume = await page.waitFor("Resume on the paused match", async () =>
        widget(await watchScreen(), w => w.name === "Resume" && w.pressable), 5000);
      const where = async () => JSON.stringify([await page.object("Bowler"), await page.object("Ball")]);
      const held = await where();
      await sleep(600);
      if ((await where()) !== held) throw new Failure("the match went on while paused");
      await page.picture("paused-844x390.png");
      await page.tapWidget(resume);
      await page.waitFor("the pause panel to go", async () => !widget(await page.screen(), w => w.name === "Resume"), 5000);
      await page.waitFor("the delivery to go on", async () => (await where()) !== held, 5000);
    });

    await check("turned upright, the match waits behind the cover and nothing is drawn", async () => {
      await client.Emulation.setDeviceMetricsOverride({ width: smallPhone.height, height: smallPhone.width,
        deviceScaleFactor: smallPhone.deviceScaleFactor, mobile: true, screenOrientation: { type: "portraitPrimary", angle: 0 } });
      await page.waitFor("the cover", () => page.evaluate("window.cricketCovered === true"), 5000);
      await sleep(200);
      const frames = await page.evaluate("Module.cricketFrames");
      const where = async () => JSON.stringify([await page.object("Bowler"), await page.object("Ball")]);
      const held = await where();
      await sleep(700);
      if ((await page.evaluate("Module.cricketFrames")) !== frames) throw new Failure("frames were drawn behind the cover");
      if ((await where()) !== held) throw new Failure("the match went on behind the cover");
      await page.picture("upright-844x390.png");
      await usePhone(client, smallPhone, notch);
      await page.waitFor("the cover to go", () => page.evaluate("window.cricketCovered === false"), 5000);
      await page.waitFor("frames again", async () => (await page.evaluate("Module.cricketFrames")) > frames + 10, 5000);
      const resume = await page.waitFor("Resume once turned back", async () =>
        widget(await page.screen(), w => w.name === "Resume" && w.pressable), 5000);
      await page.tapWidget(resume);
      await page.waitFor("the pause panel to go", async () => !widget(await page.screen(), w => w.name === "Resume"), 5000);
    });

    await check("a second finger works the controls while a first rests on the field", async () => {
      await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 2 });
      const pause = await page.waitFor("the pause button", async () => {
        const s = await page.screen();
        await dismissOverlays(s);
        return widget(s, w => w.name === "Paused" && w.pressable);
      }, 10000);
      const thumb = { x: smallPhone.width * 0.4, y: smallPhone.height * 0.6, id: 1, radiusX: 4, radiusY: 4, force: 1 };
      const finger = { x: pause.x + pause.width / 2, y: pause.y + pause.height / 2, id: 2, radiusX: 4, radiusY: 4, force: 1 };
      const send = (type, touchPoints) => client.Input.dispatchTouchEvent({ type, touchPoints });
      await send("touchStart", [thumb]);
      await sleep(120);
      await send("touchStart", [thumb, finger]);
      await sleep(60);
      // The finger lifts and the thumb stays (a touch end names the points that lift).
      await send("touchEnd", [finger]);
      const resume = await page.waitFor("the pause panel, under the resting thumb", async () =>
        widget(await page.screen(), w => w.name === "Resume" && w.pressable), 3000);
      await send("touchEnd", [thumb]);
      await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });
      await page.tapWidget(resume);
      await page.waitFor("the pause panel to go", async () => !widget(await page.screen(), w => w.name === "Resume"), 5000);
    });

    await check("the batting innings plays out to the break, and the break leads to bowling", async () => {
      const started = Date.now();
      for (;;) {
        const screen = await watchScreen();
        if (screen.scene === "Toball") {
          const bowl = widget(screen, w => w.name === "BowlButton" && w.pressable);
          if (bowl) {
            await page.picture("break-844x390.png");
            await page.tapWidget(bowl);
          }
        } else if (screen.scene === "balling") {
          break;
        } else if (screen.scene !== "batting") {
          throw new Failure(`the innings led to "${screen.scene}", not the break`);
        } else {
          await dismissOverlays(screen);
        }
        if (Date.now() - started > 300000) throw new Failure("the batting innings did not end in 5 minutes");
        await sleep(250);
      }
      log(`  the batting innings took ${((Date.now() - started) / 1000).toFixed(0)} s`);
    });

    await check("the pitch marker follows the finger's travel, not the touch point", async () => {
      const screen = await page.waitFor("the bowling controls", async () => {
        const s = await watchScreen();
        await dismissOverlays(s);
        return widget(s, w => w.name === "BowlButton" && w.pressable) ? s : null;
      }, 15000);
      const surface = widget(screen, w => w.name === "MarkerSurface");
      if (!surface) throw new Failure("no drag surface for the marker");
      const before = await page.object("Marker");
      // Far from where the marker shows, low on the left, where a thumb rests.
      const from = { x: notch.left + 150, y: smallPhone.height - 120 };
      const travel = { x: 30, y: -60 };  // right and up, in CSS px
      await page.touch("touchStart", from.x, from.y);
      for (let i = 1; i <= 10; i++) {
        await sleep(30);
        await page.touch("touchMove", from.x + (travel.x * i) / 10, from.y + (travel.y * i) / 10);
        if (i === 1) {
          const early = await page.object("Marker");
          if (Math.abs(early.x - before.x) > 0.1 || Math.abs(early.z - before.z) > 0.15) {
            throw new Failure(`the marker jumped to the touch: from (${before.x}, ${before.z}) to (${early.x}, ${early.z})`);
          }
        }
      }
      await sleep(100);
      await page.picture("marker-drag-844x390.png");
      await page.touch("touchEnd", from.x + travel.x, from.y + travel.y);
      await sleep(100);
      const after = await page.object("Marker");
      // The whole line (2 units) in about 150 CSS px, the whole length (6.5) in about 300.
      const perPixelAcross = (after.x - before.x) / travel.x;
      const perPixelAlong = (after.z - before.z) / -travel.y;
      log(`  the marker moved ${(after.x - before.x).toFixed(3)} across, ${(after.z - before.z).toFixed(3)} along: ` +
          `the line in ${(2 / perPixelAcross).toFixed(0)} px, the length in ${(6.5 / perPixelAlong).toFixed(0)} px`);
      if (!(2 / perPixelAcross > 120 && 2 / perPixelAcross < 180)) throw new Failure(`the whole line takes ${(2 / perPixelAcross).toFixed(0)} px, not about 150`);
      if (!(6.5 / perPixelAlong > 240 && 6.5 / perPixelAlong < 360)) throw new Failure(`the whole length takes ${(6.5 / perPixelAlong).toFixed(0)} px, not about 300`);
      if (Math.abs(after.y - before.y) > 1e-4) throw new Failure("the marker left the pitch");
    });

    await check("the next over's bowler is chosen by touch", async () => {
      const opener = await page.waitFor("the bowler's button above Bowl", async () => {
        const s = await watchScreen();
        await dismissOverlays(s);
        return widget(s, w => w.name === "BowlerButton" && w.pressable);
      }, 15000);
      await page.tapWidget(opener);
      // Another of the five who may bowl: his name is the first word of his row.
      const choice = await page.waitFor("the five bowlers", async () =>
        widget(await page.screen(), w => /^BowlerChoice[1-5]$/.test(w.name) && w.pressable &&
                                         !opener.text.endsWith(" " + (w.text || "").split(" ")[0])), 5000);
      const name = choice.text.split(" ")[0];
      await page.tapWidget(choice);
      await page.waitFor(`the button to name ${name}`, async () =>
        widget(await page.screen(), w => w.name === "BowlerButton" && w.text === "Bowler: " + name), 5000);
      await page.picture("bowler-chosen-844x390.png");
      log(`  chose ${name} (was "${opener.text}")`);
    });

    await check("the bowling innings plays out to the result", async () => {
      const started = Date.now();
      let bowled = 0, lastBowl = 0;
      for (;;) {
        const screen = await watchScreen();
        if (screen.scene === "win" || screen.scene === "loss") {
          await page.picture("result-844x390.png");
          log(`  ${bowled} balls bowled; the result: ${screen.scene}`);
          break;
        }
        if (screen.scene !== "balling") throw new Failure(`the bowling innings led to "${screen.scene}"`);
        if (!(await dismissOverlays(screen))) {
          const reset = widget(screen, w => w.name === "ResetButton" && w.pressable);
          const bowl = widget(screen, w => w.name === "BowlButton" && w.pressable);
          if (reset) {
            await page.tapWidget(reset);
          } else if (bowl && Date.now() - lastBowl > 1500) {
            // Between deliveries the ball waits, still, in the bowler's hand.
            const ball = await page.object("Ball");
            await sleep(80);
            const again = await page.object("Ball");
            const resting = ball && again && Math.hypot(ball.x + 0.3, ball.y - 2.2, ball.z + 0.2) < 0.4 &&
                            JSON.stringify(ball) === JSON.stringify(again);
            if (resting) {
              await page.tapWidget(bowl);
              lastBowl = Date.now();
              bowled++;
            }
          }
        }
        if (Date.now() - started > 300000) throw new Failure(`the bowling innings did not end in 5 minutes (${bowled} balls)`);
        await sleep(250);
      }
      figures.screensChecked = screensChecked;
      await stopSampling();
    });

    await check("the record of the match is kept across a restart of the page", async () => {
      // Written as the result showed, and synced to the browser's storage: every sync asked for so far
      // has settled (an earlier save's sync alone says nothing of the record's).
      await page.waitFor("the record to reach the browser's storage", async () =>
        (await page.evaluate("(Module.savedToStorage || 0) > 0 && " +
                             "(Module.persistSettled || 0) >= (Module.persistRequested || 0)")), 10000);
      await openGame(client, page, base + "index.html?scene=records&seed=7");
      const summary = await page.waitFor("the Records screen", async () => {
        const row = widget(await page.screen(), w => w.name === "RecordsSummary");
        return row && row.text ? row : null;
      }, 10000);
      if (!/^Played 1 /.test(summary.text)) throw new Failure(`the Records screen says "${summary.text.split("\n")[0]}", not Played 1`);
      await page.picture("records-844x390.png");
    });

    await check("the result screen hands the match report to the browser by touch", async () => {
      await openGame(client, page, base + "index.html?scene=win");
      const report = await page.waitFor("the result screen's Report button", async () =>
        widget(await page.screen(), w => w.name === "Report" && w.pressable), 10000);
      const before = await page.evaluate("Module.handedFiles || 0");
      await page.tapWidget(report);
      const said = await page.waitFor("the screen to say where the report went", async () =>
        widget(await page.screen(), w => w.name === "ReportSaid" && /report/i.test(w.text || "")), 10000);
      log(`  ${said.text}`);
      if ((await page.evaluate("Module.handedFiles || 0")) <= before) throw new Failure(`the page was handed no file ("${said.text}")`);
      await page.picture("report-844x390.png");
    });

    await check("the console stayed clean over the whole match", async () => {
      if (page.problems.length) throw new Failure(page.problems.length + " problems:\n    " + page.problems.slice(0, 12).join("\n    "));
    });

    await check("a second visit plays with the server gone", async () => {
      await page.waitFor("the offline copy to take over the page",
                         () => page.evaluate("Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)"), 20000);
      await server.close();
      await openGame(client, page, base + "index.html?seed=4");
      await page.waitFor("the main menu, offline", async () => (await page.screen()).scene === "mainmenu", 10000);
      const play = widget(await page.screen(), w => w.name === "Play" && w.pressable);
      if (!play) throw new Failure("no Play button offline");
      await page.tapWidget(play);
      await page.waitFor("the quick match's setup, offline", async () => (await page.screen()).scene === "TEAMSELECT", 5000);
    });

    await check("a new build plays from the next start", async () => {
      // A copy of the site with a page that says it is new, finished as the build does.
      const next = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-next-site-"));
      try {
        for (const file of fs.readdirSync(site)) fs.copyFileSync(path.join(site, file), path.join(next, file));
        const web = fs.mkdtempSync(path.join(os.tmpdir(), "cricket-next-web-"));
        const source = path.join(__dirname, "..", "..", "web");
        for (const file of ["sw.js.in", "manifest.webmanifest"]) fs.copyFileSync(path.join(source, file), path.join(web, file));
        fs.writeFileSync(path.join(web, "index.html"),
                         fs.readFileSync(path.join(site, "index.html"), "utf8").replace("<head>", "<head>\n<meta name=\"cricket-build\" content=\"next\">"));
        execFileSync("python3", [path.join(source, "finish_site.py"), web, next]);
        fs.rmSync(web, { recursive: true, force: true });
        const firstCopy = await page.evaluate("caches.keys()");
        server = await serve(next, Number(new URL(base).port));
        const build = () => page.evaluate("(document.querySelector('meta[name=cricket-build]') || {}).content || 'first'");
        // This start still plays the copy it has; the new build comes in behind it.
        await openGame(client, page, base + "index.html");
        const now = await build();
        await page.waitFor("the new build's copy in place of the old", () => page.evaluate(`Promise.all([caches.keys(),
            navigator.serviceWorker.getRegistration()]).then(([names, registration]) =>
          names.length === 1 && !${JSON.stringify(firstCopy)}.includes(names[0]) &&
          Boolean(registration && registration.active && !registration.installing && !registration.waiting))`), 30000);
        await sleep(500);
        await openGame(client, page, base + "index.html");
        const then = await build();
        log(`  build on the start after the new one was served: ${now}; on the next: ${then}`);
        if (then !== "next") throw new Failure("the next start still plays the old build");
      } finally {
        await server.close();
        fs.rmSync(next, { recursive: true, force: true });
      }
    });
  } finally {
    await shutDown(client, browser, server, profile);
  }
}

// tests/web/load_figures.cjs starts the same server and browser.
module.exports = { serve, startBrowser, shutDown, Page, phone, sleep };
if (require.main !== module) return;

// Node ends by itself when nothing is left to wait for: a run that stops so, before
// its summary, is no pass.
let finished = false;
process.on("exit", () => {
  if (!finished) {
    console.log("browser test: FAIL  the run stopped before its end");
    process.exitCode = 1;
  }
});

main()
  .catch(error => {
    if (!(error instanceof Failure)) log("FAIL  " + (error.stack || error));
    results.failed = Math.max(results.failed, 1);
  })
  .finally(() => {
    for (const [name, value] of Object.entries(figures)) log(`figure ${name}: ${value}`);
    log(`pictures in ${output}`);
    console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
    finished = true;
    process.exit(results.failed ? 1 : 0);
  });
