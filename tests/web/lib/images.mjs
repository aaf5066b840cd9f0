// Comparing screenshots: both pictures are scaled down in a browser page (a blank tab's
// 2D canvas, in two steps so every source pixel counts) to a small RGB grid, where a mean
// absolute difference tells the same scene drawn twice from two different scenes.
import { readFileSync } from "node:fs";

export const GRID_W = 64;
export const GRID_H = 36;

/** RGB grids (Uint8 arrays, GRID_W x GRID_H x 3) of PNG buffers, made in `page`. */
export async function grids(page, pngs) {
  const urls = pngs.map((b) => "data:image/png;base64," + (Buffer.isBuffer(b) ? b : readFileSync(b)).toString("base64"));
  const out = await page.evaluate(
    async (list, w, h) => {
      const shrink = async (url) => {
        const img = new Image();
        img.src = url;
        await img.decode();
        let src = img;
        let sw = img.naturalWidth;
        let sh = img.naturalHeight;
        while (sw > w * 2) {
          const c = new OffscreenCanvas(Math.max(w, Math.round(sw / 2)), Math.max(h, Math.round(sh / 2)));
          const g = c.getContext("2d");
          g.imageSmoothingEnabled = true;
          g.imageSmoothingQuality = "high";
          g.drawImage(src, 0, 0, c.width, c.height);
          src = c;
          sw = c.width;
          sh = c.height;
        }
        const c = new OffscreenCanvas(w, h);
        const g = c.getContext("2d");
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = "high";
        g.drawImage(src, 0, 0, w, h);
        const d = g.getImageData(0, 0, w, h).data;
        const rgb = [];
        for (let i = 0; i < d.length; i += 4) rgb.push(d[i], d[i + 1], d[i + 2]);
        return rgb;
      };
      const result = [];
      for (const u of list) result.push(await shrink(u));
      return result;
    },
    urls,
    GRID_W,
    GRID_H,
  );
  return out.map((a) => Uint8Array.from(a));
}

/** Mean absolute difference of two grids, 0 (same) to 255. */
export function meanDiff(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; i++) sum += Math.abs(a[i] - b[i]);
  return sum / a.length;
}

/** How much a grid varies: the standard deviation of its values (a blank picture: ~0). */
export function spread(a) {
  let mean = 0;
  for (const v of a) mean += v;
  mean /= a.length;
  let sq = 0;
  for (const v of a) sq += (v - mean) ** 2;
  return Math.sqrt(sq / a.length);
}
