// A long run of the game's own monkey (random touches on what a child touches, through every
// scene) in the browser: the game keeps running, nothing throws, and the tab's JS heap plus
// the WebAssembly memory stay within 128 MB. EVC_WEB_MONKEY_FRAMES sets the length: 3600
// frames (a minute) by default, to keep the test run short; the budget is stated for
// 20,000 (EVC_WEB_MONKEY_FRAMES=20000, five and a half minutes).
import { test, describe } from "node:test";
import assert from "node:assert/strict";
import { serverAndBrowser } from "./lib/browser.mjs";
import { Game } from "./lib/game.mjs";
import { report } from "./lib/report.mjs";

const FRAMES = Number(process.env.EVC_WEB_MONKEY_FRAMES || 3600);
const MEMORY_BUDGET = 128 * 1024 * 1024;

describe("the monkey in the browser", () => {
  const suite = serverAndBrowser();

  test(`${FRAMES} frames of random touches: running, and within the memory budget`, { timeout: FRAMES * 60 + 120000 }, async () => {
    const game = await Game.open(suite.browser, `${suite.server.url}?monkey=7`);
    const memory = () =>
      game.page.evaluate(() => {
        const own = window.evcilik.memory ? window.evcilik.memory() : null;
        const m = typeof own === "string" ? JSON.parse(own) : own;
        return {
          js: performance.memory ? performance.memory.usedJSHeapSize : 0,
          wasm: m ? m.wasmBytes : window.evcilikPage.module ? window.evcilikPage.module.HEAP8.buffer.byteLength : 0,
        };
      });
    const start = (await game.frameStats()).frames;
    let peak = { js: 0, wasm: 0, sum: 0 };
    const scenes = new Set();
    for (;;) {
      await new Promise((r) => setTimeout(r, 2000));
      const m = await memory();
      if (m.js + m.wasm > peak.sum) peak = { ...m, sum: m.js + m.wasm };
      scenes.add((await game.dump()).scene.buildIndex);
      assert.deepEqual(game.errors, [], "nothing thrown in the page");
      if ((await game.frameStats()).frames - start >= FRAMES) break;
    }
    const stats = await game.frameStats();
    report(`monkey, ${FRAMES} frames: peak JS heap + WebAssembly memory (MB)`, {
      js: +(peak.js / 1048576).toFixed(1), wasm: +(peak.wasm / 1048576).toFixed(1), sum: +(peak.sum / 1048576).toFixed(1),
    });
    report(`monkey, ${FRAMES} frames: scenes seen`, [...scenes].sort((a, b) => a - b));
    report(`monkey, ${FRAMES} frames: frame times`, { median_ms: stats.median_ms, p99_ms: stats.p99_ms, worst_ms: stats.worst_ms, slow: stats.slow?.length ?? 0 });
    assert.ok(peak.wasm > 0, "the WebAssembly memory was read");
    assert.ok(peak.sum <= MEMORY_BUDGET, `JS heap + WebAssembly memory peaked at ${(peak.sum / 1048576).toFixed(1)} MB`);
    await game.page.close();
  });
});
