// A page of the browser build, driven as a child would drive it: touches through the
// DevTools protocol (Input.dispatchTouchEvent), and read back through window.evcilik.
import { readFileSync } from "node:fs";

// The game's own screen, in the pixels scripted input and dumps use (y up).
export const GAME_W = 1920;
export const GAME_H = 1080;

// Counts what the page puts on a 2D canvas (putImageData calls), for tests of what is drawn.
const PUT_COUNTER = `(() => {
  window.__evcPuts = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.__evcPuts++;
    return put.apply(this, args);
  };
})();`;

export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = []; // {type, text, at}
    this.errors = [];
    page.on("console", (m) => this.console.push({ type: m.type(), text: m.text(), at: Date.now() }));
    page.on("pageerror", (e) => this.errors.push(String(e && e.message ? e.message : e)));
  }

  /** A new tab at url with a landscape touch screen (CSS pixels), waiting for the first frame. */
  static async open(browser, url, { width = 960, height = 540, mobile = false, wait = true, beforeGoto = null } = {}) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: mobile, isLandscape: true });
    await page.evaluateOnNewDocument(PUT_COUNTER);
    const game = new Game(page, cdp);
    if (beforeGoto) await beforeGoto(cdp, page);
    await page.goto(url, { waitUntil: "load" });
    if (wait) await game.waitReady();
    return game;
  }

  async waitReady(timeout = 60000) {
    try {
      await this.page.waitForFunction(() => window.evcilik && window.evcilik.ready === true, {
        timeout,
        polling: 50,
      });
    } catch (e) {
      throw new Error(`the game never showed its first frame: ${this.describeFailure()}`);
    }
  }

  describeFailure() {
    const tail = this.console.slice(-8).map((l) => `${l.type}: ${l.text}`);
    return [...this.errors.map((e) => `page error: ${e}`), ...tail].join("\n");
  }

  async reload() {
    await this.page.reload({ waitUntil: "load" });
    await this.waitReady();
  }

  async dump() {
    return JSON.parse(await this.page.evaluate(() => window.evcilik.dump()));
  }

  async frameStats() {
    const r = await this.page.evaluate(() => window.evcilik.frameStats());
    return typeof r === "string" ? JSON.parse(r) : r;
  }

  async scene() {
    return (await this.dump()).scene.buildIndex;
  }

  /** CSS pixel position of the first active object of that name, or null. */
  async pointOf(name) {
    const p = await this.page.evaluate((n) => window.evcilik.pointOf(n), name);
    if (!p) return null;
    return Array.isArray(p) ? { x: p[0], y: p[1] } : { x: p.x, y: p.y };
  }

  /** The game's frames so far, as a native script counts them (the game's own count: the
   * page's animation frames stop while the game rests, and a 120 Hz screen has twice as many). */
  async frame() {
    return this.page.evaluate(() => window.evcilik.frame());
  }

  /** Waits for the game's frame n, looking at each of the page's animation frames. */
  async waitFrame(n) {
    await this.page.evaluate(
      (target) =>
        new Promise((done) => {
          const check = () => (window.evcilik.frame() >= target ? done() : requestAnimationFrame(check));
          check();
        }),
      n,
    );
  }

  /** How many times the page has put pixels on the canvas so far. */
  async canvasPuts() {
    return this.page.evaluate(() => window.__evcPuts);
  }

  /** Whether the game rests (nothing has changed on screen for a while: its frames run from a
   * timer, and the browser prepares no frames of the page). */
  async resting() {
    return this.page.evaluate(() => window.evcilik.resting());
  }

  async frames(n) {
    await this.waitFrame((await this.frame()) + n);
  }

  /** Polls fn until it returns something truthy; throws with `what` after timeout ms. */
  async waitFor(fn, what, timeout = 20000, every = 100) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      try {
        last = await fn();
        if (last) return last;
      } catch (e) {
        last = e;
      }
      await new Promise((r) => setTimeout(r, every));
    }
    throw new Error(`timed out waiting for ${what} (last: ${last})\n${this.describeFailure()}`);
  }

  async waitScene(index, timeout = 20000) {
    // A dump is a whole scene's JSON: asked for four times a second, no more.
    return this.waitFor(async () => (await this.scene()) === index, `scene ${index}`, timeout, 250);
  }

  /** Whether a point lies on the screen (inside the viewport). */
  onScreen(p) {
    const vp = this.page.viewport();
    return p && p.x >= 0 && p.y >= 0 && p.x <= vp.width && p.y <= vp.height;
  }

  /** Waits until the named object is on screen and has stopped moving (a panel slid in). */
  async settledPoint(name, timeout = 20000) {
    let prev = null;
    let still = 0;
    return this.waitFor(async () => {
      const p = await this.pointOf(name);
      if (!this.onScreen(p)) {
        still = 0;
        prev = null;
        return null;
      }
      still = prev && Math.abs(prev.x - p.x) < 0.5 && Math.abs(prev.y - p.y) < 0.5 ? still + 1 : 0;
      prev = p;
      return still >= 3 ? p : null;
    }, `${name} on screen and still`, timeout, 80);
  }

  async touch(type, x, y, id = 0) {
    const touchPoints = type === "touchEnd" || type === "touchCancel" ? [] : [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await this.frames(2);
    await this.touch("touchEnd", x, y);
  }

  /**
   * Taps the named object once it has settled on screen; when `until` is given, waits for
   * it and taps again (at most `tries` times) if the tap was not taken (a button still
   * sliding, a frame held back).
   */
  async tapName(name, { until = null, what = "", tries = 3, timeout = 6000 } = {}) {
    for (let i = 1; ; i++) {
      const p = await this.settledPoint(name);
      await this.tap(p.x, p.y);
      if (!until) return;
      try {
        return await this.waitFor(until, what || `the effect of tapping ${name}`, timeout);
      } catch (e) {
        if (i >= tries) throw e;
      }
    }
  }

  /** Whether an active object of that name is on screen. */
  async shown(name) {
    return this.onScreen(await this.pointOf(name));
  }

  /** From any panel of the menu back to its first one ("AnaMenu"), by its back buttons. */
  async menuHome() {
    await this.waitScene(1);
    await this.waitFor(async () => {
      if ((await this.shown("AnaMenu")) && !(await this.shown("Back"))) return true;
      const back = await this.pointOf("Back");
      if (this.onScreen(back)) await this.tap(back.x, back.y);
      await this.frames(45);
      return false;
    }, "the menu's first panel", 30000, 50);
  }

  /** CSS pixels per game pixel and the game's top-left corner on the page (letterboxed). */
  async view() {
    const { w, h } = await this.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const scale = Math.min(w / GAME_W, h / GAME_H);
    return { scale, left: (w - GAME_W * scale) / 2, top: (h - GAME_H * scale) / 2 };
  }

  /** Log lines since index `from` of this.console. */
  logSince(from) {
    return this.console.slice(from).map((l) => l.text);
  }

  /** Screenshot of the whole viewport as a PNG buffer, once the canvas fills the viewport
   * at its pixel ratio and a few frames have been drawn at that size (the first touch's
   * full screen lays the page out anew while the browser makes the change). */
  async screenshot(file) {
    const fits = () => this.page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      const dpr = window.devicePixelRatio || 1;
      return Math.abs(r.width - window.innerWidth) < 1 && Math.abs(r.height - window.innerHeight) < 1 &&
        c.width === Math.round(r.width * dpr) && c.height === Math.round(r.height * dpr);
    });
    try {
      await this.waitFor(fits, "the canvas filling the viewport");
    } catch (e) {
      const seen = await this.page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return { css: [r.width, r.height], viewport: [innerWidth, innerHeight], canvas: [c.width, c.height], dpr: devicePixelRatio, frame: window.evcilik.frame(), resting: window.evcilik.resting() };
      });
      e.message += ` (seen: ${JSON.stringify(seen)})`;
      throw e;
    }
    await this.waitFrame((await this.frame()) + 5);
    return this.page.screenshot({ type: "png", path: file, captureBeyondViewport: false });
  }
}

/**
 * Reads a native scripted-input file (FRAME EVENT [ARGS]) into events a page can play:
 * {frame, type: down|move|up|key|pause|resume|quit, target: {name, dx, dy} | {x, y}, key}.
 */
export function readScript(file) {
  const events = [];
  for (const raw of readFileSync(file, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [frame, type, ...args] = line.split(/\s+/);
    const e = { frame: Number(frame), type };
    if (["down", "move", "up"].includes(type)) {
      if (args[0].startsWith("@")) {
        e.target = { name: args[0].slice(1), dx: Number(args[1] || 0), dy: Number(args[2] || 0) };
      } else {
        e.target = { x: Number(args[0]), y: Number(args[1]) };
      }
    } else if (type === "key") {
      e.key = args[0];
    }
    events.push(e);
  }
  return events;
}

const KEYS = { left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown" };

/**
 * Plays scripted events as touches, each at its frame counted from `startFrame` (the page's
 * frame at which the scene began), positions converted from game pixels (y up) to CSS pixels.
 */
export async function playScript(game, events, startFrame) {
  const v = await game.view();
  let last = null;
  let sentAt = -Infinity;
  let touching = false;
  let late = 0; // frames the script has fallen behind: what follows keeps its spacing
  for (const e of events) {
    // Never two events in one frame of the game: the browser holds a touch's moves back to
    // the next frame, where they would meet the touch's start that came just before it.
    const due = Math.max(startFrame + e.frame + late, sentAt + 2);
    late = due - (startFrame + e.frame);
    await game.waitFrame(due);
    if (e.type === "key") {
      await game.page.keyboard.press(KEYS[e.key]);
      sentAt = await game.frame();
      continue;
    }
    if (e.type === "quit") break;
    if (!e.target) continue; // pause/resume: the page's own life cycle is tested apart
    let p;
    if (e.target.name !== undefined) {
      const o = await game.pointOf(e.target.name); // "#TAG" finds by tag, as "@#TAG" does
      if (!o) throw new Error(`frame ${e.frame}: no active object ${e.target.name}\n${game.describeFailure()}`);
      p = { x: o.x + e.target.dx * v.scale, y: o.y - e.target.dy * v.scale };
    } else {
      p = { x: v.left + e.target.x * v.scale, y: v.top + (GAME_H - e.target.y) * v.scale };
    }
    if (e.type === "move" && !touching) continue; // a hover: a finger has none (its target was found)
    if (e.type === "up" && last && (last.x !== p.x || last.y !== p.y)) {
      await game.touch("touchMove", p.x, p.y); // a touch ends where it last was
    }
    const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[e.type];
    try {
      await game.touch(type, p.x, p.y);
      touching = e.type !== "up";
      sentAt = await game.frame();
    } catch (err) {
      throw new Error(`frame ${e.frame}, ${e.type} at ${p.x.toFixed(1)},${p.y.toFixed(1)}: ${err.message}`);
    }
    last = p;
  }
  return last;
}
