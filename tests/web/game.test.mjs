// The game in a real browser, played by touch: the splash and the menu's panels, every
// game in and out by its back button (each screenshot matched against the desktop build's
// picture of the same scene), a scripted child finishing the tool board, preferences over
// a reload, the page hidden and shown, and the frame-time report over all of it. Also
// measures the first visit (bytes on the wire, time to the first frame) for the report.
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { existsSync, mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { ROOT, needBuild, launchBrowser, startServer } from "./lib/browser.mjs";
import { Game, readScript, playScript } from "./lib/game.mjs";
import { grids, meanDiff, spread } from "./lib/images.mjs";
import { report } from "./lib/report.mjs";
import { judgeTiming } from "./lib/timing.mjs";

const SHOTS = path.join(ROOT, "out", "web-shots");
// The budget of a frame (ms): one refresh at 60 Hz.
const FRAME_BUDGET_MS = 16.7;
// Same scene: the browser's and the desktop's pictures, each scaled down to 64x36, differ by
// at most this much on average (0..255 a channel). Timing differs between the two (the
// browser arrives through the menu's loading bar, the desktop starts in the scene), so
// hands, balloons and arrows stand a little elsewhere: seen up to 5, while two different
// scenes differ by 30 or more. Every picture must also be nearer its own scene than any other.
const SAME_SCENE_MAX_DIFF = 10;
// A screenshot that is "not blank": its values spread at least this much.
const NOT_BLANK_SPREAD = 20;
// Frames into a game before its screenshot: past its slide-ins, as the desktop's.
const SHOT_FRAME = 150;
// The idle menu: measured this long, and the share of the page's main thread it may keep
// busy (2 to 3 % here, the music's 1.5 % in it, on a machine shared with other builds).
const IDLE_SECONDS = 8;
const IDLE_BUSY_MAX = 0.06;

// The menu's panels, by their own names (the main panel also shows the girls' pictures,
// "Pira" and "Seli", and a category panel is named as its button).
const GIRLS = "KarakterSecme";
const CATEGORIES = "Bolum";
// Every game, by the menu panel and the button that opens it.
const GAMES = [
  { panel: "Anne", button: "Temizlik", scene: 11, name: "cleaning_kitchen" },
  { panel: "Anne", button: "Yemek", scene: 3, name: "cooking" },
  { panel: "Anne", button: "KediBakimi", scene: 2, name: "petcare" },
  { panel: "Baba", button: "Bahce", scene: 4, name: "gardening" },
  { panel: "Baba", button: "KopekKulubesi", scene: 5, name: "doghouse" },
  { panel: "Baba", button: "Aletler", scene: 6, name: "tool_organizing" },
  { panel: "OyunKutusu", button: "BalonPatlat", scene: 7, name: "balloon_pop" },
  { panel: "OyunKutusu", button: "BalonVur", scene: 8, name: "balloon_shooter" },
  { panel: "OyunKutusu", button: "Dans", scene: 9, name: "dancing" },
  { panel: "OyunKutusu", button: "IpAtlama", scene: 10, name: "skipping" },
];

/** The desktop build, for the pictures to compare with: $EVC_NATIVE, else the test or release build. */
function nativeBinary() {
  for (const p of [process.env.EVC_NATIVE, path.join(ROOT, "build-test", "evcilik"), path.join(ROOT, "build", "evcilik")]) {
    if (p && existsSync(p)) return p;
  }
  throw new Error("no desktop build to compare with: run scripts/test (build-test/) or set EVC_NATIVE");
}

/** The desktop's screenshot of scene N after `frames` frames, Pira chosen. */
async function desktopShot(scene, frames, tmp) {
  const file = path.join(SHOTS, `desktop_${scene}.png`);
  const prefs = path.join(tmp, `prefs_${scene}.json`);
  writeFileSync(prefs, JSON.stringify({ karakter: 0 }));
  await promisify(execFile)(nativeBinary(), ["--headless", "--scene", String(scene), "--frames", String(frames),
    "--screenshot", file, "--prefs", prefs, "--assets", path.join(ROOT, "assets"), "--mute"], {
    env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy", ASAN_OPTIONS: "detect_leaks=0" },
    timeout: 120000,
  });
  return file;
}

/** The desktop's screenshots of these scenes, four runs at a time. */
async function desktopShots(scenes, frames, tmp) {
  const files = [];
  for (let i = 0; i < scenes.length; i += 4) {
    files.push(...(await Promise.all(scenes.slice(i, i + 4).map((s) => desktopShot(s, frames, tmp)))));
  }
  return files;
}

describe("the game in the browser", () => {
  let server;
  let browser;
  let game;
  let tmp;
  const shots = {}; // scene -> browser screenshot file
  // Which part of the session each frame belongs to, for the frame-time report.
  const segments = []; // {name, from, to} in the game's frame numbers
  const segmentStart = async () => (await game.frameStats()).frames;
  const segmentEnd = async (name, from) => segments.push({ name, from, to: (await game.frameStats()).frames });
  const segmentOf = (frame) => segments.find((p) => frame >= p.from && frame <= p.to)?.name ?? "between tests";

  before(async () => {
    needBuild();
    mkdirSync(SHOTS, { recursive: true });
    tmp = mkdtempSync(path.join(tmpdir(), "evc-web-game-"));
    server = await startServer(needBuild());
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
    if (tmp) rmSync(tmp, { recursive: true, force: true });
  });

  test("first visit: the splash's first frame, and what is sent for it", async () => {
    const urls = new Map();
    const sizes = new Map();
    game = await Game.open(browser, server.url, {
      beforeGoto: async (cdp) => {
        await cdp.send("Network.enable");
        cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, new URL(e.response.url).pathname));
        cdp.on("Network.loadingFinished", (e) => sizes.set(e.requestId, e.encodedDataLength));
      },
    });
    const firstFrame = await game.page.evaluate(() => performance.getEntriesByName("evcilik-first-frame")[0]?.startTime);
    assert.ok(firstFrame > 0, "the page marks its first frame");
    report("first visit: navigation to the first frame (ms)", Math.round(firstFrame));
    await game.waitScene(0);
    await game.frames(30);
    // The service worker keeps the version too (revalidations, cheap): counted at the server.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.waitFor(() => game.page.evaluate(async () => (await caches.keys()).length === 1), "the version kept", 60000);

    const byFile = {};
    for (const [id, bytes] of sizes) {
      const p = urls.get(id) || "?";
      byFile[p] = (byFile[p] || 0) + bytes;
    }
    const total = Object.values(byFile).reduce((a, b) => a + b, 0);
    const code = ["/evcilik.js", "/evcilik.wasm", "/evcilik.worker.js"].reduce((a, f) => a + (byFile[f] || 0), 0);
    const atServer = server.requests().reduce((a, r) => a + r.bytes, 0);
    report("first visit: bytes the page received, compressed", total);
    report("first visit: of which script + WebAssembly", code);
    report("first visit: of which packed assets (.data)", byFile["/evcilik.data"] || 0);
    report("first visit: bytes the server sent (page and service worker)", atServer);
    await segmentEnd("the splash", 0);
    assert.ok(atServer <= 8 * 1024 * 1024, `at most 8 MB sent on the first visit (${atServer})`);
    assert.ok(code <= 3 * 1024 * 1024, `the script and WebAssembly at most 3 MB (${code})`);
  });

  test("a second finger is not the pointer", async () => {
    const from = await segmentStart();
    await game.waitScene(1);
    const play = await game.settledPoint("Play");
    await game.frames(60); // its slide-in done, the button answers
    // The first finger rests on the sky while a second one taps the play button.
    const v = await game.view();
    const sky = { x: v.left + 40 * v.scale, y: v.top + 540 * v.scale };
    const touches = (type, points) => game.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    await touches("touchStart", [{ ...sky, id: 0 }]);
    await game.frames(2);
    await touches("touchStart", [{ ...sky, id: 0 }, { ...play, id: 1 }]);
    await game.frames(2);
    await touches("touchEnd", [{ ...sky, id: 0 }]); // the second finger lifts
    await game.frames(2);
    await touches("touchEnd", []);
    await game.frames(30);
    const taken = await game.shown(GIRLS);
    if (taken) await game.menuHome();
    await segmentEnd("the menu's opening", from);
    assert.ok(!taken, "the second finger's tap on the play button was ignored");
  });

  test("splash to the menu, and the menu's panels by touch", async () => {
    const from = await segmentStart();
    await game.menuHome();
    await game.tapName("Play", { until: () => game.shown(GIRLS) });
    await game.tapName("Pira", { until: () => game.shown(CATEGORIES) });
    for (const [panel, first] of [["Anne", "Temizlik"], ["Baba", "Bahce"], ["OyunKutusu", "BalonPatlat"]]) {
      await game.tapName(panel, { until: () => game.shown(first) });
      await game.tapName("Back", { until: async () => (await game.shown(CATEGORIES)) && !(await game.shown(first)) });
    }
    const prefs = (await game.dump()).preferences;
    assert.equal(prefs.karakter, 0, "Pira chosen");
    await segmentEnd("the menu's panels", from);
  });

  test("into every game and back by its back button", async () => {
    let open = null; // the category panel shown
    for (const g of GAMES) {
      const from = await segmentStart();
      if (open !== g.panel) {
        if (open) await game.tapName("Back", { until: () => game.shown(CATEGORIES) });
        await game.tapName(g.panel, { until: () => game.shown(g.button) });
        open = g.panel;
      }
      await game.tapName(g.button, { until: async () => (await game.scene()) === g.scene, timeout: 15000 });
      const start = await game.frame();
      await game.waitFrame(start + SHOT_FRAME);
      shots[g.scene] = path.join(SHOTS, `browser_${g.scene}_${g.name}.png`);
      await game.screenshot(shots[g.scene]);
      // Back to the menu, on the game's own panel (pet care passes through the splash).
      await game.tapName("Back", { until: async () => (await game.scene()) === 1, timeout: 20000 });
      await game.waitFor(() => game.shown(g.button), `${g.panel}'s panel again`, 20000);
      await segmentEnd(g.name, from);
    }
  });

  test("a scripted child finishes the tool board", async () => {
    const from = await segmentStart();
    const events = readScript(path.join(ROOT, "tests", "scripts", "tool_organizing.txt"));
    if (!(await game.shown("Aletler"))) {
      await game.menuHome();
      await game.tapName("Play", { until: () => game.shown(GIRLS) });
      await game.tapName("Pira", { until: () => game.shown(CATEGORIES) });
      await game.tapName("Baba", { until: () => game.shown("Aletler") });
    }
    await game.tapName("Aletler", { until: async () => (await game.scene()) === 6, timeout: 15000 });
    const start = await game.frame();
    await playScript(game, events, start);
    // Both boards full: the congratulation, then the father's panel.
    await game.waitScene(1, 30000);
    const prefs = (await game.dump()).preferences;
    assert.equal(prefs.lastgame, 6, "the tool board finished (lastgame 6)");
    await segmentEnd("the tool board played", from);
  });

  // Every frame after the first keeps the budget: play in every game, and the changes of
  // scene too (the next scene is built ahead in slices while the loading bar runs, and the
  // frame that loads it leaves its first picture to the next frame). The menu's opening is
  // printed apart: its first picture, the first frame that draws texts, was the one frame
  // over the budget while the browser compiled the font code on its first text.
  test("the frame-time report: no frame over 16.7 ms after the first", async (t) => {
    const stats = await game.frameStats();
    report("frame times over the menu, every game and the tool board", {
      frames: stats.frames, median_ms: stats.median_ms, p99_ms: stats.p99_ms, worst_ms: stats.worst_ms,
      slow: (stats.slow || []).length,
    });
    assert.ok(stats.frames > 1000, `a long session was timed (${stats.frames} frames)`);
    const over = (stats.slow || []).filter((f) => f.frame > 0 && f.ms > FRAME_BUDGET_MS);
    const where = (frames) => frames.map((f) => `${segmentOf(f.frame)} frame ${f.frame} (scene ${f.scene}): ` +
      `${f.ms} ms (load ${f.load_ms}, raster ${f.raster_ms}, draw ${f.draw_ms})`).join("\n");
    // (The slow frames alone are listed: which of the menu's is its first picture is not told.)
    const menuOpening = over.filter((f) => f.scene === 1 && segmentOf(f.frame) === "the menu's opening");
    report(`the menu's opening, its frames over ${FRAME_BUDGET_MS} ms`, menuOpening.length ? where(menuOpening) : "none");
    report(`frames over ${FRAME_BUDGET_MS} ms after the first`, over.length);
    if (over.length) report(`frames over ${FRAME_BUDGET_MS} ms`, where(over));
    judgeTiming(t, () => assert.equal(over.length, 0, `frames over ${FRAME_BUDGET_MS} ms:\n${where(over)}`));
  });

  // The menu left alone rests: nothing goes to the canvas, the browser prepares no frames of
  // the page, and the game's frames (its clock) run from a timer a few at a time. The main
  // thread's busy share, the menu's music included, is held to a generous bound over several
  // seconds (it was 8 to 12 % when every frame came from the browser's frame callback; the
  // callback alone, with nothing drawn, keeps 3 to 4 % busy here).
  test("idle: the menu left untouched rests and costs little", async (t) => {
    await game.menuHome();
    await game.waitFor(() => game.resting(), "the game resting in the still menu", 15000);
    await game.cdp.send("Performance.enable");
    const metric = async () => Object.fromEntries((await game.cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
    const puts = await game.canvasPuts();
    const frame = await game.frame();
    const a = await metric();
    await new Promise((r) => setTimeout(r, IDLE_SECONDS * 1000));
    const b = await metric();
    const seconds = b.Timestamp - a.Timestamp;
    const busy = (b.TaskDuration - a.TaskDuration) / seconds;
    const frames = (await game.frame()) - frame;
    report("idle menu: share of the page's main thread busy", Math.round(busy * 1000) / 1000);
    report("idle menu: the game's frames a second while resting", Math.round(frames / seconds));
    assert.ok(await game.resting(), "still resting");
    assert.equal((await game.canvasPuts()) - puts, 0, "nothing put on the canvas while nothing changed");
    assert.ok(frames > 0, "the game's clock runs on while it rests");
    judgeTiming(t, () =>
      assert.ok(busy <= IDLE_BUSY_MAX, `the main thread busy ${(busy * 100).toFixed(1)} % of the time, at most ${IDLE_BUSY_MAX * 100} %`));
  });

  // The sound is mixed in the game's own frames (and the rest's timer) and played from a ring
  // by an AudioWorklet: the menu's music is heard, the music switch silences it as on the
  // desktop, and a touch that ends a rest cuts what was mixed ahead for the rest back to the
  // lead kept while awake, so that the tap's own sound starts at once.
  test("sound: the worklet plays the game's mix, the music switch silences it, a touch cuts the rest's lead", async () => {
    const sound = () => game.page.evaluate(() => window.evcilik.sound());
    // The loudest sample mixed over a second of the still menu.
    const peakOverASecond = async () => {
      await game.waitFor(() => game.resting(), "the game resting", 15000);
      await sound();
      await new Promise((r) => setTimeout(r, 1000));
      return (await sound()).peak;
    };
    await game.menuHome();
    const first = await sound();
    assert.equal(first.path, "worklet", `the sound goes through the worklet (${JSON.stringify(first)})`);
    assert.equal(first.context, "running", "the page was touched: the sound runs");
    assert.ok((await peakOverASecond()) > 0, "the menu's music is mixed while the game rests");

    await game.waitFor(() => game.resting(), "the game resting", 15000);
    const v = await game.view();
    await game.touch("touchStart", v.left + 40 * v.scale, v.top + 540 * v.scale);
    const woken = await sound();
    await game.touch("touchEnd", v.left + 40 * v.scale, v.top + 540 * v.scale);
    report("sound: mixed ahead of what plays just after a touch ends a rest (ms)", woken.leadMs);
    // Awake, the ring is topped up a call of SDL's (512 frames, 23.2 ms) at a time.
    assert.ok(woken.leadMs <= woken.awakeLeadMs + 23.3, `cut back to the awake lead at the touch (${JSON.stringify(woken)})`);

    await game.tapName("MusicButton", { until: async () => (await game.dump()).preferences.Music === 0 });
    await game.frames(30);
    assert.equal(await peakOverASecond(), 0, "the music switched off: nothing is heard");
    await game.waitFor(() => game.shown("Off"), "the music switch showing it is off");
    await game.tapName("Off", { until: async () => (await game.dump()).preferences.Music === 1 });
    await game.frames(30);
    assert.ok((await peakOverASecond()) > 0, "the music switched on again is heard");
    const last = await sound();
    report("sound: times the ring ran dry while playing, over the session", last.short);
  });

  // The browser has no CPU clock: the report's cpu is the main thread's busy time in each
  // frame, which cannot exceed the frame's own time (but for the clocks' reading apart).
  test("the frame-time report's cpu is the main thread's busy time", async () => {
    const stats = await game.frameStats();
    assert.ok(stats.cpu.median_ms > 0, `a frame's cpu is not zero (${JSON.stringify(stats.cpu)})`);
    assert.ok(stats.cpu.median_ms <= stats.median_ms + 0.05, `the median frame's cpu ${stats.cpu.median_ms} ms within its ${stats.median_ms} ms`);
  });

  test("a resting game answers at once: a resized screen is drawn, a touch is taken", async () => {
    const { width, height } = game.page.viewport();
    // Within two animation frames of the page taking its new size (the resize event comes
    // in the first), the canvas has that size and is drawn.
    const drawnAt = async (w, h) => {
      await game.waitFor(() => game.resting(), "the game resting", 15000);
      const puts = await game.canvasPuts();
      await game.page.setViewport({ ...game.page.viewport(), width: w, height: h });
      const seen = await game.page.evaluate((w, h) => new Promise((done) => {
        const c = document.getElementById("canvas");
        let wait = 600; // frames for the page to take the size, however loaded the machine
        let after = 2;
        const look = () => {
          const sized = innerWidth === w && innerHeight === h;
          if (!sized && --wait > 0) return requestAnimationFrame(look);
          const drawn = c.width === w && c.height === h && window.__evcPuts > 0;
          if (sized && !drawn && after-- > 0) return requestAnimationFrame(look);
          done({ sized, w: c.width, h: c.height, puts: window.__evcPuts });
        };
        requestAnimationFrame(look);
      }), w, h);
      assert.ok(seen.sized, `the page took the size ${w}x${h}`);
      assert.deepEqual([seen.w, seen.h], [w, h], `the canvas follows the screen to ${w}x${h} at once`);
      assert.ok(seen.puts > puts, `the ${w}x${h} screen drawn at once`);
    };
    await drawnAt(720, 720); // turned: a square, letterboxed top and bottom
    await drawnAt(width, height);
    await game.waitFor(() => game.resting(), "the game resting", 15000);
    const play = await game.pointOf("Play");
    await game.touch("touchStart", play.x, play.y);
    assert.equal(await game.resting(), false, "a touch ends the rest before the game sees it");
    await game.frames(2);
    await game.touch("touchEnd", play.x, play.y);
    // Run alone, this is the page's first touch: its full screen may lay the menu out anew
    // under the finger, and the button is tapped again.
    const opened = await game.waitFor(() => game.shown(GIRLS), "the play button's panel", 6000).catch(() => false);
    if (!opened) await game.tapName("Play", { until: () => game.shown(GIRLS) });
    await game.menuHome();
  });

  test("preferences survive a reload", async () => {
    await game.menuHome();
    await game.tapName("MusicButton", { until: async () => (await game.dump()).preferences.Music === 0 });
    await game.frames(10);
    await game.reload();
    await game.waitScene(1);
    assert.equal((await game.dump()).preferences.Music, 0, "the music stays off after a reload");
    await game.menuHome(); // the menu may reopen the last category's panel
    await game.waitFor(() => game.shown("Off"), "the music switch showing it is off");
    await game.tapName("Off", { until: async () => (await game.dump()).preferences.Music === 1 });
  });

  test("a hidden page pauses the game and a shown one resumes it", async () => {
    const from = game.console.length;
    const other = await browser.newPage();
    await other.bringToFront();
    await game.waitFor(() => game.logSince(from).some((l) => /page hidden, game paused/.test(l)), "the pause line");
    const paused = game.logSince(from);
    // The menu's pause reset runs, as on the desktop going to the background.
    assert.ok(paused.some((l) => /lastgame -1/.test(l)), `the pause reset's lines: ${paused.join(" | ")}`);
    assert.equal(await game.page.evaluate(() => document.visibilityState), "hidden");
    const hiddenAt = (await game.dump()).gameTime;
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal((await game.dump()).gameTime, hiddenAt, "no game time passes while hidden");

    const back = game.console.length;
    await game.page.bringToFront();
    await other.close();
    await game.waitFor(() => game.logSince(back).some((l) => /page shown, game resumed/.test(l)), "the resume line");
    await game.frames(30);
    assert.ok((await game.dump()).gameTime > hiddenAt, "the game runs again");
  });

  // Last: the pictures are compared in another tab, which hides the game's.
  test("each game's screenshot is not blank and shows the desktop's scene", async () => {
    const scenes = GAMES.map((g) => g.scene).filter((s) => shots[s]);
    assert.equal(scenes.length, GAMES.length, "every game was photographed");
    const desktop = await desktopShots(scenes, SHOT_FRAME, tmp);
    const other = await browser.newPage();
    const ours = await grids(other, scenes.map((s) => shots[s]));
    const theirs = await grids(other, desktop);
    await other.close();
    const table = {};
    scenes.forEach((s, i) => {
      assert.ok(spread(ours[i]) >= NOT_BLANK_SPREAD, `scene ${s}: the browser's picture is not blank`);
      const diffs = theirs.map((t) => meanDiff(ours[i], t));
      const other = Math.min(...diffs.filter((_, j) => j !== i));
      table[GAMES[i].name] = { same: +diffs[i].toFixed(1), nearest_other: +other.toFixed(1) };
      const nearest = diffs.indexOf(Math.min(...diffs));
      assert.equal(scenes[nearest], s, `scene ${s} looks most like the desktop's scene ${scenes[nearest]} (${diffs.map((d) => d.toFixed(1))})`);
      assert.ok(diffs[i] <= SAME_SCENE_MAX_DIFF, `scene ${s}: differs from the desktop's by ${diffs[i].toFixed(1)}`);
    });
    report("screenshots: mean difference from the desktop's same scene and nearest other (0..255)", table);
  });
});
