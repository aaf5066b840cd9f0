// serve.py and stamp.py on small fixtures: types, compression, headers, paths that try to
// leave the served folder; versions and the service worker's file list.
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import https from "node:https";
import { gunzipSync, gzipSync } from "node:zlib";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync, mkdirSync, symlinkSync, rmSync, readFileSync, existsSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { ROOT, SERVE, startServer } from "./lib/browser.mjs";

const STAMP = path.join(ROOT, "platform", "web", "page", "stamp.py");

/** A raw GET (or HEAD), the path sent exactly as given. */
function get(url, pathname, headers = {}, method = "GET") {
  const u = new URL(url);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: u.hostname, port: u.port, path: pathname, method, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

describe("serve.py", () => {
  let dir;
  let outside;
  let server;
  const js = "console.log('evcilik');\n".repeat(400);

  before(async () => {
    dir = mkdtempSync(path.join(tmpdir(), "evc-serve-"));
    outside = mkdtempSync(path.join(tmpdir(), "evc-outside-"));
    writeFileSync(path.join(outside, "secret.txt"), "not to be served");
    writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>t</title>");
    writeFileSync(path.join(dir, "evcilik.js"), js);
    writeFileSync(path.join(dir, "evcilik.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    writeFileSync(path.join(dir, "evcilik.data"), Buffer.alloc(5000, 7));
    writeFileSync(path.join(dir, "manifest.webmanifest"), '{"name": "Evcilik"}');
    writeFileSync(path.join(dir, "icon.png"), Buffer.from("89504e470d0a1a0a", "hex"));
    writeFileSync(path.join(dir, ".hidden"), "hidden");
    // A precompressed copy is sent as it is (its content tells it apart from compressing anew).
    writeFileSync(path.join(dir, "pre.js"), "let a = 1;\n");
    writeFileSync(path.join(dir, "pre.js.gz"), gzipSync("let a = 'from the .gz';\n"));
    // An older .gz than its file is stale and not used.
    writeFileSync(path.join(dir, "stale.js"), "let fresh = 1;\n");
    writeFileSync(path.join(dir, "stale.js.gz"), gzipSync("let stale = 1;\n"));
    utimesSync(path.join(dir, "stale.js.gz"), new Date(1000), new Date(1000));
    mkdirSync(path.join(dir, "sub"));
    writeFileSync(path.join(dir, "sub", "index.html"), "sub page");
    symlinkSync(path.join(outside, "secret.txt"), path.join(dir, "link.txt"));
    server = await startServer(dir);
  });

  after(async () => {
    await server?.stop();
    rmSync(dir, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
  });

  test("types, and the isolation headers on every answer", async () => {
    const cases = [
      ["/", "text/html; charset=utf-8"],
      ["/index.html", "text/html; charset=utf-8"],
      ["/evcilik.js", "text/javascript; charset=utf-8"],
      ["/evcilik.wasm", "application/wasm"],
      ["/evcilik.data", "application/octet-stream"],
      ["/manifest.webmanifest", "application/manifest+json"],
      ["/icon.png", "image/png"],
      ["/evcilik.js?v=2", "text/javascript; charset=utf-8"],
    ];
    for (const [p, type] of cases) {
      const r = await get(server.url, p);
      assert.equal(r.status, 200, p);
      assert.equal(r.headers["content-type"], type, p);
      assert.equal(r.headers["cross-origin-opener-policy"], "same-origin", p);
      assert.equal(r.headers["cross-origin-embedder-policy"], "require-corp", p);
      assert.equal(r.headers["cache-control"], "no-cache", p);
    }
    const missing = await get(server.url, "/nothing.js");
    assert.equal(missing.status, 404);
    assert.equal(missing.headers["cross-origin-embedder-policy"], "require-corp");
  });

  test("gzip when accepted, plain otherwise, never for PNGs", async () => {
    const plain = await get(server.url, "/evcilik.js");
    assert.equal(plain.headers["content-encoding"], undefined);
    assert.equal(plain.body.toString(), js);

    for (const accept of ["gzip", "gzip, deflate, br", "br;q=1, gzip;q=0.5", "*"]) {
      const z = await get(server.url, "/evcilik.js", { "accept-encoding": accept });
      assert.equal(z.headers["content-encoding"], "gzip", accept);
      assert.equal(Number(z.headers["content-length"]), z.body.length);
      assert.ok(z.body.length < js.length / 10, "sent compressed");
      assert.equal(gunzipSync(z.body).toString(), js);
      assert.match(z.headers.vary, /Accept-Encoding/);
    }
    const refused = await get(server.url, "/evcilik.js", { "accept-encoding": "gzip;q=0" });
    assert.equal(refused.headers["content-encoding"], undefined);

    const wasm = await get(server.url, "/evcilik.wasm", { "accept-encoding": "gzip" });
    assert.equal(wasm.headers["content-encoding"], "gzip");
    const png = await get(server.url, "/icon.png", { "accept-encoding": "gzip" });
    assert.equal(png.headers["content-encoding"], undefined);

    const pre = await get(server.url, "/pre.js", { "accept-encoding": "gzip" });
    assert.equal(gunzipSync(pre.body).toString(), "let a = 'from the .gz';\n");
    const stale = await get(server.url, "/stale.js", { "accept-encoding": "gzip" });
    assert.equal(gunzipSync(stale.body).toString(), "let fresh = 1;\n");
  });

  test("an ETag answers a revalidation with 304, per encoding", async () => {
    const first = await get(server.url, "/evcilik.wasm", { "accept-encoding": "gzip" });
    const again = await get(server.url, "/evcilik.wasm", { "accept-encoding": "gzip", "if-none-match": first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const plain = await get(server.url, "/evcilik.wasm", { "if-none-match": first.headers.etag });
    assert.equal(plain.status, 200, "the gzip copy's tag is not the plain file's");
  });

  test("HEAD sends headers only", async () => {
    const r = await get(server.url, "/evcilik.data", {}, "HEAD");
    assert.equal(r.status, 200);
    assert.equal(Number(r.headers["content-length"]), 5000);
    assert.equal(r.body.length, 0);
  });

  test("nothing outside the folder, nor hidden files", async () => {
    const refused = [
      "/../" + path.basename(outside) + "/secret.txt",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/..%2f..%2fetc%2fpasswd",
      "/sub/../../etc/passwd",
      "//etc/passwd",
      "/link.txt",
      "/.hidden",
      "/%00index.html",
      "/sub\\..\\..\\etc\\passwd",
    ];
    for (const p of refused) {
      const r = await get(server.url, p);
      assert.equal(r.status, 404, p);
      assert.doesNotMatch(r.body.toString(), /not to be served|root:/, p);
    }
    const sub = await get(server.url, "/sub");
    assert.equal(sub.status, 301);
    assert.equal(sub.headers.location, "/sub/");
    assert.equal((await get(server.url, "/sub/")).body.toString(), "sub page");
  });

  test("only GET and HEAD", async () => {
    const r = await get(server.url, "/index.html", {}, "POST");
    assert.equal(r.status, 501);
  });

  test("a folder that does not exist or a port in use is refused with a reason", async () => {
    const missing = spawnSync("python3", [SERVE, path.join(dir, "no-such"), "0"], { encoding: "utf8" });
    assert.equal(missing.status, 2);
    assert.match(missing.stderr, /no such folder/);
    const port = new URL(server.url).port;
    const busy = spawnSync("python3", [SERVE, dir, port], { encoding: "utf8", timeout: 10000 });
    assert.equal(busy.status, 1);
    assert.match(busy.stderr, /cannot listen/);
  });
});

test("serve.py --cert --key: https with the same headers", async () => {
  const dir = mkdtempSync(path.join(tmpdir(), "evc-tls-"));
  try {
    writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>tls</title>");
    execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
      "-keyout", path.join(dir, ".key.pem"), "-out", path.join(dir, ".cert.pem")], { stdio: "ignore" });
    const server = await startServer(dir, { args: ["--cert", path.join(dir, ".cert.pem"), "--key", path.join(dir, ".key.pem")] });
    try {
      assert.match(server.url, /^https:/);
      const r = await new Promise((resolve, reject) => {
        https.get(server.url, { rejectUnauthorized: false }, (res) => {
          let body = "";
          res.on("data", (c) => (body += c));
          res.on("end", () => resolve({ res, body }));
        }).on("error", reject);
      });
      assert.equal(r.res.statusCode, 200);
      assert.match(r.body, /tls/);
      assert.equal(r.res.headers["cross-origin-embedder-policy"], "require-corp");
      const plain = await get(server.url.replace("https:", "http:"), "/").catch(() => null);
      assert.ok(!plain || plain.status !== 200, "no plain http on the https port");
      const again = await get(server.url.replace("https:", "http:"), "/").catch(() => null);
      assert.ok(!again || again.status !== 200, "and the server goes on");
      assert.doesNotMatch(server.stderr(), /Traceback/);
    } finally {
      await server.stop();
    }
    const half = spawnSync("python3", [SERVE, dir, "0", "--cert", path.join(dir, ".cert.pem")], { encoding: "utf8" });
    assert.equal(half.status, 2);
    assert.match(half.stderr, /go together/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

describe("stamp.py", () => {
  let build;

  const stamp = () => execFileSync("python3", [STAMP, build], { encoding: "utf8" });
  const worker = () => readFileSync(path.join(build, "sw.js"), "utf8");
  const stamped = () => {
    const text = worker();
    return {
      version: JSON.parse(/const VERSION = (".*?");/.exec(text)[1]),
      files: JSON.parse(/const FILES = (\{[\s\S]*?\});/.exec(text)[1]),
    };
  };

  before(() => {
    build = mkdtempSync(path.join(tmpdir(), "evc-stamp-"));
    writeFileSync(path.join(build, "evcilik.js"), "// the loader\n");
    writeFileSync(path.join(build, "evcilik.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    writeFileSync(path.join(build, "evcilik.data"), Buffer.alloc(100, 1));
    writeFileSync(path.join(build, "version.txt"), "0.1.0-abc\n");
  });
  after(() => rmSync(build, { recursive: true, force: true }));

  test("copies the page and icons, and lists every file with its hash", () => {
    stamp();
    const { version, files } = stamped();
    assert.match(version, /^0\.1\.0-abc-[0-9a-f]{12}$/);
    for (const f of ["index.html", "manifest.webmanifest", "evcilik.js", "evcilik.wasm", "evcilik.data",
      "version.txt", "icons/evcilik_512.png", "icons/evcilik.svg"]) {
      assert.match(files[f] || "", /^[0-9a-f]{64}$/, f);
    }
    assert.equal(files["sw.js"], undefined, "the worker is not in its own list");
    assert.ok(!Object.keys(files).some((f) => f.endsWith(".gz")), "no compressed copies in the list");
    const html = readFileSync(path.join(build, "index.html"), "utf8");
    const manifest = JSON.parse(readFileSync(path.join(build, "manifest.webmanifest"), "utf8"));
    const sky = JSON.parse(readFileSync(path.join(ROOT, "assets", "palette.json"), "utf8")).sky;
    assert.equal(manifest.theme_color, sky);
    assert.ok(!html.includes("__EVC_"), "every placeholder of the page is filled");
    assert.ok(!worker().includes("__EVC_"), "every placeholder of the worker is filled");
    for (const icon of manifest.icons) assert.ok(existsSync(path.join(build, icon.src)), icon.src);
    assert.ok(existsSync(path.join(build, "evcilik.wasm.gz")));
    assert.ok(!existsSync(path.join(build, "icons", "evcilik_512.png.gz")), "PNGs stay uncompressed");
  });

  test("the version follows the files: the same build stamps the same, a changed file a new one", () => {
    const first = stamped().version;
    stamp();
    assert.equal(stamped().version, first);
    writeFileSync(path.join(build, "evcilik.data"), Buffer.alloc(100, 2));
    stamp();
    const second = stamped();
    assert.notEqual(second.version, first);
    assert.equal(gunzipSync(readFileSync(path.join(build, "evcilik.data.gz")))[0], 2, "the .gz follows its file");
  });

  test("refuses a folder that does not exist", () => {
    const r = spawnSync("python3", [STAMP, path.join(build, "missing")], { encoding: "utf8" });
    assert.equal(r.status, 2);
    assert.match(r.stderr, /usage/);
  });
});
