// Budgets of time (a frame's 16.7 ms, the share of the main thread an idle page keeps busy)
// are judged only on a machine fit to time them: four processors or more for the browser's,
// the server's and the test's own threads, and no more than half of them busy with other
// work when the figure is judged. Elsewhere (a two-core runner, a machine still building)
// the figures are measured and printed all the same, and only the budget's assertion is
// skipped, with the reason. EVC_WEB_TIMING=1 judges them on any machine, 0 on none.
import os from "node:os";

export function unfitToTime() {
  const asked = process.env.EVC_WEB_TIMING;
  if (asked === "1") return null;
  if (asked === "0") return "EVC_WEB_TIMING=0";
  const cpus = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
  if (cpus < 4) return `${cpus} processors here: timing wants four or more`;
  const load = os.loadavg()[0];
  if (load > cpus / 2) return `the machine is busy (load ${load.toFixed(1)} on ${cpus} processors)`;
  return null;
}

/// Runs `judge` (the budget's assertions) where the machine is fit to time, else skips the
/// test `t` with the reason; the figures were reported before either way.
export function judgeTiming(t, judge) {
  const unfit = unfitToTime();
  if (unfit) {
    t.skip(`budget not judged: ${unfit}`);
    return;
  }
  judge();
}
