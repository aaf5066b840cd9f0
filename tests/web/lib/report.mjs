// Figures the browser tests measure (sizes, times, memory): printed as they come and
// gathered in out/web-report.json, one key a figure, for the closing note of a change.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { ROOT } from "./browser.mjs";

export const REPORT = path.join(ROOT, "out", "web-report.json");

export function report(name, value) {
  console.log(`# measured: ${name}: ${typeof value === "object" ? JSON.stringify(value) : value}`);
  mkdirSync(path.dirname(REPORT), { recursive: true });
  let all = {};
  try {
    all = JSON.parse(readFileSync(REPORT, "utf8"));
  } catch {}
  all[name] = value;
  writeFileSync(REPORT, JSON.stringify(all, null, 1) + "\n");
}
