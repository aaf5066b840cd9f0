// The service worker: after one visit the game starts with no network at all (the server
// stopped and the page offline), and a new version replaces the old one whole: a version
// whose files do not match their hashes is never kept, and a good one takes over only once
// no page of the old one is open.
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, rmSync, writeFileSync, readFileSync, appendFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import { ROOT, needBuild, launchBrowser, startServer } from "./lib/browser.mjs";
import { Game } from "./lib/game.mjs";
import { report } from "./lib/report.mjs";

const STAMP = path.join(ROOT, "platform", "web", "page", "stamp.py");

function versionOf(dir) {
  return JSON.parse(/const VERSION = (".*?");/.exec(readFileSync(path.join(dir, "sw.js"), "utf8"))[1]);
}
function filesOf(dir) {
  return Object.keys(JSON.parse(/const FILES = (\{[\s\S]*?\});/.exec(readFileSync(path.join(dir, "sw.js"), "utf8"))[1]));
}

/** The page's view of the worker and its caches. */
async function workerState(game) {
  return game.page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    const kept = {};
    for (const n of names) kept[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    return {
      controlled: !!navigator.serviceWorker.controller,
      active: reg?.active?.state ?? null,
      installing: reg?.installing?.state ?? null,
      waiting: reg?.waiting?.state ?? null,
      caches: kept,
    };
  });
}

/** Waits until the worker of `version` is active and its cache is the only one left. */
async function waitActive(game, version) {
  return game.waitFor(async () => {
    const s = await workerState(game);
    const names = Object.keys(s.caches);
    return s.active === "activated" && names.length === 1 && names[0] === `evcilik-${version}` ? s : null;
  }, `the worker of ${version} active, alone`, 60000, 200);
}

describe("offline and versions", () => {
  let dir;
  let server;
  let browser;
  let port;

  before(async () => {
    needBuild();
    // A copy of the build, so that the test can make new versions of it.
    dir = mkdtempSync(path.join(tmpdir(), "evc-offline-"));
    cpSync(needBuild(), dir, { recursive: true });
    server = await startServer(dir);
    port = Number(new URL(server.url).port);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
    rmSync(dir, { recursive: true, force: true });
  });

  test("after one visit the game starts and plays with no network", async () => {
    const version = versionOf(dir);
    const game = await Game.open(browser, server.url);
    const state = await waitActive(game, version);
    assert.deepEqual(state.caches[`evcilik-${version}`], filesOf(dir).sort(), "every file of the version kept");

    // No network at all: the server is gone and the page is offline.
    await server.stop();
    await game.cdp.send("Network.enable");
    await game.cdp.send("Network.emulateNetworkConditions", {
      offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0,
    });
    const t0 = Date.now();
    await game.reload();
    const wall = Date.now() - t0;
    const firstFrame = await game.page.evaluate(() => performance.getEntriesByName("evcilik-first-frame")[0]?.startTime);
    report("offline start: navigation to the first frame (ms)", Math.round(firstFrame ?? wall));
    assert.ok((await workerState(game)).controlled, "the page came from the worker");

    // And it plays: the splash opens the menu, the play button opens the girls' panel.
    await game.waitScene(1);
    await game.tapName("Play", { until: async () => game.onScreen(await game.pointOf("Seli")) });
    await game.cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    await game.page.close();
  });

  test("a new version replaces the old one whole, never a mix", async () => {
    await server.stop(); // the last test may have left it running, or stopped
    server = await startServer(dir, { port }); // the same origin as before
    const oldVersion = versionOf(dir);
    const game = await Game.open(browser, server.url);
    await waitActive(game, oldVersion);
    await game.reload(); // a page the old version's worker serves
    assert.ok((await workerState(game)).controlled);
    const oldMark = await game.page.evaluate(async () => (await fetch("version.txt")).text());

    // A version whose files changed after it was stamped: its worker finds a file that is
    // not the one of its list and keeps nothing of it.
    writeFileSync(path.join(dir, "version.txt"), `${oldMark.trim()}-next\n`);
    execFileSync("python3", [STAMP, dir]);
    const newVersion = versionOf(dir);
    assert.notEqual(newVersion, oldVersion);
    const good = readFileSync(path.join(dir, "version.txt"));
    writeFileSync(path.join(dir, "version.txt"), "tampered\n");
    rmSync(path.join(dir, "version.txt.gz"), { force: true });
    await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await game.waitFor(async () => {
      const s = await workerState(game);
      return s.installing === null && s.waiting === null ? s : null;
    }, "the bad version's install to end", 60000, 200);
    let s = await workerState(game);
    assert.deepEqual(Object.keys(s.caches), [`evcilik-${oldVersion}`], "nothing kept of a version that does not match");

    // The same version served right: kept whole, but waiting while the old one's page is open.
    writeFileSync(path.join(dir, "version.txt"), good);
    execFileSync("python3", [STAMP, dir]);
    assert.equal(versionOf(dir), newVersion);
    // A byte of difference makes the browser take sw.js as new.
    appendFileSync(path.join(dir, "sw.js"), "\n");
    rmSync(path.join(dir, "sw.js.gz"), { force: true });
    await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await game.waitFor(async () => (await workerState(game)).waiting === "installed", "the new version waiting", 60000, 200);
    s = await workerState(game);
    assert.deepEqual(s.caches[`evcilik-${newVersion}`], filesOf(dir).sort());
    assert.equal(await game.page.evaluate(async () => (await fetch("version.txt")).text()), oldMark,
      "the open page still gets the old version's files");
    await game.page.close();

    // No page of the old version open: the next one starts on the new version, alone.
    const next = await Game.open(browser, server.url, { wait: false });
    await next.page.reload({ waitUntil: "load" }); // the first navigation may still meet the old worker
    await next.waitReady();
    s = await waitActive(next, newVersion); // and the old version's cache gone
    assert.deepEqual(s.caches[`evcilik-${newVersion}`], filesOf(dir).sort());
    assert.equal(await next.page.evaluate(async () => (await fetch("version.txt")).text()), good.toString());
    await next.page.close();
  });
});
