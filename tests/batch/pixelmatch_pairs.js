// Makes the pixel comparison table's picture pairs (integer arithmetic only, as
// tests/batch/pixel_compare_test.cpp does) and prints the differing pixels pixelmatch counts in
// each, without and with includeAA. Run: npm install pixelmatch@5.3.0 && node pixelmatch_pairs.js
const pixelmatch = require('pixelmatch');
const W = 40, H = 24;
function blank(r, g, b, a) { const p = new Uint8Array(W * H * 4); for (let i = 0; i < W * H; i++) p.set([r, g, b, a], i * 4); return p; }
// Coverage of a shape by 4 x 4 samples; positions in eighths of a pixel.
function paint(img, inside, colour) {
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) {
    let n = 0;
    for (let j = 0; j < 4; j++) for (let i = 0; i < 4; i++) if (inside(8 * x + 2 * i + 1, 8 * y + 2 * j + 1)) n++;
    if (n === 0) continue;
    const p = (y * W + x) * 4;
    for (let c = 0; c < 4; c++) img[p + c] = Math.floor((img[p + c] * (16 - n) + colour[c] * n + 8) / 16);
  }
  return img;
}
const disc = (cx, cy, r) => (sx, sy) => (sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) <= r * r;
const rect = (l, t, r, b) => (sx, sy) => sx >= l && sx < r && sy >= t && sy < b;
// Strokes as a brush of radius r (eighths) dragged along segments in steps of 2 eighths.
function strokes(segments, dx, dy, r) {
  const dots = [];
  for (const [x0, y0, x1, y1] of segments) {
    const steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0)) / 2;
    for (let k = 0; k <= steps; k++) dots.push([x0 + Math.trunc((x1 - x0) * k / steps) + dx, y0 + Math.trunc((y1 - y0) * k / steps) + dy]);
  }
  return (sx, sy) => dots.some(([cx, cy]) => (sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) <= r * r);
}
// "text": a few letter-like strokes
const glyphs = [[24, 40, 24, 136], [24, 40, 72, 40], [24, 88, 64, 88], [96, 136, 120, 40], [120, 40, 144, 136], [104, 104, 136, 104],
                [176, 40, 176, 136], [176, 136, 232, 136], [256, 56, 296, 136], [256, 136, 296, 56]];
const white = () => blank(255, 255, 255, 255);
const black = [0, 0, 0, 255];
const pairs = {
  text_shifted_three_eighths: [paint(white(), strokes(glyphs, 0, 0, 6), black), paint(white(), strokes(glyphs, 3, 0, 6), black)],
  text_shifted_half_down: [paint(white(), strokes(glyphs, 0, 0, 6), [30, 60, 200, 255]), paint(white(), strokes(glyphs, 0, 4, 6), [30, 60, 200, 255])],
  disc_shifted_quarter: [paint(white(), disc(160, 96, 60), black), paint(white(), disc(162, 96, 60), black)],
  disc_moved_one_pixel: [paint(white(), disc(160, 96, 60), black), paint(white(), disc(168, 96, 60), black)],
  box_moved_one_pixel: [paint(white(), rect(40, 40, 200, 120), black), paint(white(), rect(48, 40, 208, 120), black)],
  colour_change: [paint(white(), rect(40, 40, 200, 120), [200, 40, 40, 255]), paint(white(), rect(40, 40, 200, 120), [40, 160, 40, 255])],
  alpha_only: [paint(white(), rect(40, 40, 200, 120), [20, 80, 160, 255]), paint(white(), rect(40, 40, 200, 120), [20, 80, 160, 128])],
  hairline_shifted_half: [paint(white(), strokes([[8, 8, 312, 180]], 0, 0, 4), black), paint(white(), strokes([[8, 8, 312, 180]], 0, 4, 4), black)],
};
for (const [name, [a, b]] of Object.entries(pairs)) {
  console.log(name, pixelmatch(a, b, null, W, H, { threshold: 0.1 }), pixelmatch(a, b, null, W, H, { threshold: 0.1, includeAA: true }));
}
