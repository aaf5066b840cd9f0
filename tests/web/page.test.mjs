// The page around the game: under a child's fingers it never scrolls, zooms, selects or
// opens a menu; the first touch asks for full screen; and when the game cannot start
// (no WebAssembly, a file that cannot be fetched) the page says so instead of staying black.
import { test, describe } from "node:test";
import assert from "node:assert/strict";
import { serverAndBrowser } from "./lib/browser.mjs";
import { Game } from "./lib/game.mjs";

/** What the page shows: the loading bar, the error's title and text, or the running game. */
async function pageState(page) {
  return page.evaluate(() => ({
    failed: document.body.classList.contains("failed"),
    started: document.body.classList.contains("started"),
    title: document.querySelector("#error h1").textContent,
    text: document.querySelector("#error .what").textContent,
    errorShown: getComputedStyle(document.getElementById("error")).display !== "none",
  }));
}

describe("the page", () => {
  const suite = serverAndBrowser();

  test("nothing scrolls, zooms, selects or opens a menu; the first touch asks for full screen", async () => {
    const game = await Game.open(suite.browser, suite.server.url, { mobile: true });
    const page = game.page;
    const css = await page.evaluate(() => {
      const s = (el) => getComputedStyle(el);
      const c = document.getElementById("canvas");
      return {
        touch: [s(document.body).touchAction, s(c).touchAction],
        overscroll: s(document.documentElement).overscrollBehaviorY,
        select: s(document.body).userSelect,
        callout: s(document.body).webkitTouchCallout ?? "none",
        viewport: document.querySelector('meta[name="viewport"]').content,
        manifest: document.querySelector('link[rel="manifest"]').href,
        canvas: [c.getBoundingClientRect().width, c.getBoundingClientRect().height, innerWidth, innerHeight],
      };
    });
    assert.deepEqual(css.touch, ["none", "none"]);
    assert.equal(css.overscroll, "none");
    assert.equal(css.select, "none");
    assert.match(css.viewport, /user-scalable=no/);
    assert.match(css.manifest, /manifest\.webmanifest$/);
    assert.deepEqual(css.canvas.slice(0, 2), css.canvas.slice(2), "the canvas fills the page");

    const prevented = await page.evaluate(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.ok(prevented, "no long-press or right-click menu");

    // A swipe, a long press and a pinch over the page: nothing moves, nothing is selected.
    await game.touch("touchStart", 200, 400);
    for (let y = 390; y >= 100; y -= 30) {
      await game.touch("touchMove", 200, y);
      await game.frames(1);
    }
    await game.touch("touchEnd", 200, 100);
    await game.touch("touchStart", 300, 300);
    await new Promise((r) => setTimeout(r, 900));
    await game.touch("touchEnd", 300, 300);
    await game.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 400, y: 270, id: 0 }, { x: 500, y: 270, id: 1 }] });
    for (let d = 110; d <= 300; d += 30) {
      await game.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 450 - d / 2, y: 270, id: 0 }, { x: 450 + d / 2, y: 270, id: 1 }] });
      await game.frames(1);
    }
    await game.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await game.frames(10);
    const after = await page.evaluate(() => ({
      scroll: [scrollX, scrollY, document.scrollingElement.scrollTop],
      zoom: visualViewport.scale,
      selected: String(getSelection()),
      fullscreen: !!document.fullscreenElement,
    }));
    assert.deepEqual(after.scroll, [0, 0, 0]);
    assert.equal(after.zoom, 1);
    assert.equal(after.selected, "");
    assert.ok(after.fullscreen, "the first touch asked for full screen");
    await page.close();
  });

  // Each way the game can fail to start, and what the page must say then.
  const failures = [
    { name: "a browser without WebAssembly", title: /çalıştıramıyor/, prepare: (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }) },
    { name: "the page is served without the isolation headers", title: /açılamıyor/, plain: true },
    { name: "the script cannot be fetched", title: /yüklenemedi/, block: /\/evcilik\.js$/ },
    { name: "the WebAssembly cannot be fetched", title: /yüklenemedi/, block: /\/evcilik\.wasm$/ },
    { name: "the packed assets cannot be fetched", title: /yüklenemedi/, block: /\/evcilik\.data$/ },
  ];
  for (const f of failures) {
    test(`a clear message when ${f.name}`, async () => {
      // A context of its own: no service worker from an earlier visit answers for the network.
      const context = await suite.browser.createBrowserContext();
      const page = await context.newPage();
      const requested = [];
      if (f.prepare) await f.prepare(page);
      await page.setRequestInterception(true);
      const html = f.plain ? await (await fetch(suite.server.url)).text() : null;
      page.on("request", (r) => {
        const p = new URL(r.url()).pathname;
        requested.push(p);
        if (f.block && f.block.test(p)) r.abort("internetdisconnected");
        else if (f.plain && p === "/") r.respond({ status: 200, contentType: "text/html", body: html });
        else r.continue();
      });
      await page.goto(suite.server.url, { waitUntil: "load" });
      await page.waitForFunction(() => document.body.classList.contains("failed"), { timeout: 30000 });
      const s = await pageState(page);
      assert.ok(s.errorShown && !s.started, "the message is shown, the game is not");
      assert.match(s.title, f.title);
      assert.ok(s.text.length > 20, "with a line on what to do");
      if (!f.block) assert.ok(!requested.includes("/evcilik.js"), "the game is not even fetched");
      await context.close();
    });
  }
});
