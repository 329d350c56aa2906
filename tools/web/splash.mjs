// The title scene as a picture in the page itself (inline SVG on the 1920x1080 canvas, its
// background over the whole page where the scene's canvas fills the screen): its
// pictures as their placeholder colours and its texts as they are set, so the page shows the
// title the moment it arrives, before the program has loaded.
import fs from "node:fs";
import path from "node:path";

const escape = (s) => String(s).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

function spriteLooks(manifests) {
  const looks = {};
  for (const f of fs.readdirSync(manifests).filter((n) => n.endsWith(".sprites.json")).sort())
    Object.assign(looks, JSON.parse(fs.readFileSync(path.join(manifests, f), "utf8")));
  return looks;
}

const colour = (c) => `rgb(${c.slice(0, 3).map((v) => Math.round(v * 255)).join(",")})`;

export function titleSplash(titleScene, manifests) {
  const scene = JSON.parse(fs.readFileSync(titleScene, "utf8"));
  const looks = spriteLooks(manifests);
  const shapes = [];
  const draw = (o, ox, oy, size) => {
    if (o.active === false) return;
    const [x, y, w, h] = o.rect ? [ox + o.rect[0], oy + o.rect[1], o.rect[2], o.rect[3]] : [ox, oy, ...size];
    for (const c of o.components || []) {
      if (c.type === "Image" && c.sprite && looks[c.sprite]?.fill) {
        const round = looks[c.sprite].shape === "round" ? ` rx="${Math.min(w, h) * 0.18}"` : "";
        shapes.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}"${round} fill="${escape(looks[c.sprite].fill)}"/>`);
      }
      if (c.type === "Text" && c.text)
        shapes.push(`<text x="${x + w / 2}" y="${y + h / 2}" font-size="${c.size || 32}" fill="${colour(c.color || [1, 1, 1, 1])}">${escape(c.text)}</text>`);
    }
    for (const child of o.children || []) draw(child, x, y, [w, h]);
  };
  for (const root of scene.objects) draw(root, 0, 0, [1920, 1080]);
  // A root that fills the canvas (anchored to every edge) fills the page beyond the 16:9 middle
  // too, as the program draws it; what stands on it keeps to the middle in both.
  const filling = scene.objects.find((o) => o.anchor === "fill" && o.active !== false);
  const ground = (filling?.components || []).map((c) => c.type === "Image" && looks[c.sprite]?.fill).find(Boolean);
  const style = ground ? ` style="background:${escape(ground)}"` : "";
  return `<svg id="splash" viewBox="0 0 1920 1080" preserveAspectRatio="xMidYMid meet"${style} aria-label="Vantor Simulator" role="img">` +
    `<g font-family="DejaVu Sans, Verdana, sans-serif" text-anchor="middle" dominant-baseline="central">${shapes.join("")}</g></svg>`;
}
