// Which data package each of the page's files travels in. The title's own files come first, so
// the title needs only them; then the devices' scene, then each device's pictures and clips, in
// the order a player meets them. Data for the page's build (tools/web/finish-page.mjs).
import fs from "node:fs";
import path from "node:path";

// In load order. `label` is what the loading bar says is loading.
export const PACKAGES = [
  { name: "title", label: "the title" },
  { name: "main", label: "the devices" },
  { name: "belt", label: "the belt" },
  { name: "pad", label: "the crest pad" },
  { name: "gun", label: "the card gun" },
];

// What the shipped assets folder holds for the build alone (the art's sources, the card
// catalogue the build derives code from): the program never reads it.
const BUILD_ONLY = ["art/", "catalogue/"];
export const readAtRunTime = (relative) => !relative.endsWith(".md") && !BUILD_ONLY.some((f) => relative.startsWith(f));

// Asset names by their first folder: the device they belong to.
const DEVICE_OF_FOLDER = { belt: "belt", cards: "belt", pad: "pad", gun: "gun" };

// Every text in a scene file that names a sprite or a clip of the manifests.
function assetNamesIn(sceneFile, known) {
  const found = new Set();
  const walk = (v) => {
    if (typeof v === "string") {
      if (known.has(v)) found.add(v);
    } else if (Array.isArray(v)) {
      v.forEach(walk);
    } else if (v && typeof v === "object") {
      Object.values(v).forEach(walk);
    }
  };
  walk(JSON.parse(fs.readFileSync(sceneFile, "utf8")));
  return found;
}

function manifestNames(assetsDir, kind) {
  const files = [path.join(assetsDir, kind + ".json")];
  const more = path.join(assetsDir, "manifests");
  if (fs.existsSync(more))
    for (const f of fs.readdirSync(more).sort()) if (f.endsWith(`.${kind}.json`)) files.push(path.join(more, f));
  const names = new Set();
  for (const f of files) if (fs.existsSync(f)) for (const n of Object.keys(JSON.parse(fs.readFileSync(f, "utf8")))) names.add(n);
  return names;
}

// The package of an asset by name: the title's if the title scene names it, else its device's,
// else the devices' scene's.
export function assetPackage(name, titleAssets) {
  if (titleAssets.has(name)) return "title";
  return DEVICE_OF_FOLDER[name.split("/")[0]] || "main";
}

// The title scene's sprites and clips.
export function titleAssets(assetsDir) {
  const known = new Set([...manifestNames(assetsDir, "sprites"), ...manifestNames(assetsDir, "sounds")]);
  return assetNamesIn(path.join(assetsDir, "scenes", "Title.json"), known);
}

// The package of a file under the shipped assets folder (its path relative to it): scenes other
// than the title's travel with the devices; the rest is what every scene reads.
export function shippedFilePackage(relative) {
  const parts = relative.split("/");
  if (parts[0] === "scenes" && parts[1] !== "Title.json" && parts[1] !== "scenes.json") return "main";
  return "title";
}
