// Starting and stopping what the browser tests run on: the static server (serve.py) on a
// free local port and Debian's chromium, headless, in a fresh profile.
import { before, after } from "node:test";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync, accessSync, constants } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "..");
export const SERVE = path.join(ROOT, "platform", "web", "page", "serve.py");
export const BUILD = path.resolve(process.env.EVC_WEB_BUILD || path.join(ROOT, "build-web"));

/** The chromium binary: $CHROMIUM, else the first of chromium / chromium-browser on PATH. */
export function findChromium() {
  const given = process.env.CHROMIUM;
  if (given) {
    accessSync(given, constants.X_OK);
    return given;
  }
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error("chromium not found: install Debian's chromium or set CHROMIUM");
}

/**
 * Serves DIR with serve.py on 127.0.0.1 (a free port unless given); resolves to
 * {url, stop, requests}: requests() lists what was sent, {method, path, status, bytes}.
 */
export function startServer(dir, { port = 0, args = [] } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [SERVE, dir, String(port), ...args], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    let err = "";
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`serve.py did not start: ${err}`));
    }, 10000);
    child.stderr.on("data", (d) => (err += d));
    child.stdout.on("data", (d) => {
      out += d;
      const m = /Serving .* at (https?:\/\/[^/\s]+\/)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({
          url: m[1],
          child,
          stderr: () => err,
          requests: () =>
            err
              .split("\n")
              .map((l) => /^(GET|HEAD) (\S+) (\d+) (\d+)$/.exec(l))
              .filter(Boolean)
              .map((m) => ({ method: m[1], path: m[2], status: Number(m[3]), bytes: Number(m[4]) })),
          stop: () =>
            new Promise((done) => {
              if (child.exitCode !== null) return done();
              child.once("exit", done);
              child.kill("SIGTERM");
            }),
        });
      }
    });
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`serve.py exited ${code}: ${err}`));
    });
  });
}

/** Headless chromium in a fresh profile; close() also removes the profile. */
export async function launchBrowser() {
  const userDataDir = mkdtempSync(path.join(tmpdir(), "evc-chromium-"));
  const args = [
    "--headless=new",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--autoplay-policy=user-gesture-required",
    // WebGL without a GPU: chromium's software GL.
    "--enable-unsafe-swiftshader",
    `--user-data-dir=${userDataDir}`,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ["--headless"],
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(userDataDir, { recursive: true, force: true });
    }
  };
  return browser;
}

/** Fails clearly when the browser build is missing. */
export function needBuild() {
  for (const f of ["index.html", "evcilik.js", "evcilik.wasm", "sw.js"]) {
    if (!existsSync(path.join(BUILD, f))) {
      throw new Error(`${path.join(BUILD, f)} is missing: build the browser version with scripts/web`);
    }
  }
  return BUILD;
}

/** For a suite: a server on build-web/ and a browser, started before its tests and stopped
 * after them; their handles are the returned object's `server` and `browser`. */
export function serverAndBrowser() {
  const suite = {};
  before(async () => {
    suite.server = await startServer(needBuild());
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.stop();
  });
  return suite;
}
