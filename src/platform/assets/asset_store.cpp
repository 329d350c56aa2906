/*
 * Maps asset names to files from three places: an optional pack, files named in the manifests, and
 * a generated folder searched by the asset's own name. The constructor reads the manifests before
 * it scans the pack, since a pack-only name is told by its absence from them. Lookups then try the
 * pack, the manifest's file and the generated file in that order. Controllers go another way: they
 * are read from the root's anim folder on first use and kept.
 */
#include "platform/assets/asset_store.h"

#include <algorithm>
#include <fstream>
#include <simdjson.h>
#include <sstream>

#include "platform/log.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {
std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::vector<fs::path> AssetStore::manifestFiles(const fs::path& root, const std::string& kind) {
    // The order matters because readManifest lets a later file's entry replace an earlier one. The
    // main manifest comes first, then the extra ones sorted by path, as a directory walk has no
    // fixed order. For sprites, `gun.sprites.json` is taken and a bare `.sprites.json` is not.
    std::vector<fs::path> files{root / (kind + ".json")};
    std::vector<fs::path> more;
    std::error_code ec;
    std::string suffix = "." + kind + ".json";
    for (auto it = fs::directory_iterator(root / "manifests", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) more.push_back(it->path());
    }
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

// Names become paths below the asset folders, so each part must be non-empty and neither `.` nor
// `..`: `gun/idle` passes, `gun//idle` and `../idle` don't.
bool AssetStore::validAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Names are traced bare: a control character in one would break its trace line.
        for (char c : part)
            if (c == ' ' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return false;
        start = end + 1;
    }
    return true;
}

AssetStore::AssetStore(fs::path root, fs::path generated, std::optional<fs::path> pack, Log& log)
    : root_(std::move(root)), generated_(std::move(generated)), pack_(std::move(pack)), log_(log) {
    simdjson::dom::parser parser;
    for (const fs::path& file : manifestFiles(root_, "sprites")) readManifest(parser, file, sprites_);
    for (const fs::path& file : manifestFiles(root_, "sounds")) readManifest(parser, file, clips_);
    rescanPack();
}

void AssetStore::rescanPack() {
    if (!pack_) return;
    scanPack(*pack_ / "sprites", packSprites_, false);
    scanPack(*pack_ / "sounds", packClips_, true);
    // A name found in the pack alone joins the main index with an empty file entry and is marked,
    // so that it gets no shipped path. On a rescan try_emplace finds it present and the mark
    // stays.
    for (auto& [name, _] : packSprites_)
        if (sprites_.try_emplace(name).second) packOnlySprites_.insert(name);
    for (auto& [name, _] : packClips_)
        if (clips_.try_emplace(name).second) packOnlyClips_.insert(name);
}

// Every run reads the manifests whole before its first frame, so they go through the fast parser,
// and of each entry only what finding its data needs is kept: the file it names, if any.
void AssetStore::readManifest(simdjson::dom::parser& parser, const fs::path& file, std::map<std::string, std::string>& out) {
    simdjson::padded_string text;
    // A manifest that can't be read is passed over without a warning; one that isn't a JSON object
    // gets one.
    if (simdjson::padded_string::load(file.string()).get(text) != simdjson::SUCCESS) return;
    simdjson::dom::object doc;
    if (parser.parse(text).get(doc) != simdjson::SUCCESS) {
        log_.warning(file.string() + " is not a JSON object of asset names; ignored");
        return;
    }
    // The parsed strings lie in buffers the parser reuses for the next file, so names and paths
    // are copied out here.
    for (auto [key, entry] : doc) {
        std::string name(key);
        if (!validAssetName(name)) {
            log_.warning(file.string() + ": bad asset name \"" + name + "\" ignored");
            continue;
        }
        std::string_view data;
        // An entry without a usable file name is kept with an empty one, which sends lookups to
        // the generated folder.
        if (entry["file"].get(data) != simdjson::SUCCESS || !validAssetName(std::string(data))) data = {};
        out[std::move(name)] = data;
    }
}

void AssetStore::scanPack(const fs::path& dir, std::map<std::string, fs::path>& out, bool sounds) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The walk names each file under `dir` as it found it; resolving links on the way (as
        // fs::relative does) costs a system call per folder of every file and can only name a
        // linked file after its target.
        fs::path rel = it->path().lexically_relative(dir);
        // Taken before replace_extension below strips it from rel. The match is exact, so `.PNG`
        // isn't picked up.
        std::string ext = rel.extension().string();
        bool wanted = sounds ? (ext == ".wav" || ext == ".ogg" || ext == ".flac" || ext == ".mp3") : ext == ".png";
        if (!wanted) continue;
        // `gun/idle.png` below dir becomes the name `gun/idle`, with forward slashes on any
        // platform.
        std::string name = rel.replace_extension().generic_string();
        if (validAssetName(name)) out[name] = it->path();
        else log_.warning("asset pack: " + it->path().string() + ": no asset can have this name; ignored");
    }
}

std::optional<fs::path> AssetStore::spriteFile(const std::string& name) const {
    if (auto it = packSprites_.find(name); it != packSprites_.end()) return it->second;
    return shippedSpriteFile(name);
}

std::optional<fs::path> AssetStore::shippedSpriteFile(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    // A file named by the manifest is returned without looking on disk; a generated one only if it
    // exists.
    if (!it->second.empty()) return root_ / it->second;
    fs::path gen = generated_ / "sprites" / (name + ".png");
    std::error_code ec;
    if (fs::exists(gen, ec)) return gen;
    return std::nullopt;
}

std::optional<fs::path> AssetStore::shippedSpritePath(const std::string& name) const {
    // Unlike shippedSpriteFile, this falls back to the path a generated file would have, even when
    // nothing is there. Pack-only names have no such path.
    if (!hasSprite(name) || packOnlySprites_.count(name)) return std::nullopt;
    if (auto file = shippedSpriteFile(name)) return file;
    return generated_ / "sprites" / (name + ".png");
}

std::optional<fs::path> AssetStore::shippedClipPath(const std::string& name) const {
    if (!hasClip(name) || packOnlyClips_.count(name)) return std::nullopt;
    if (auto file = shippedClipFile(name)) return file;
    return generated_ / "sounds" / (name + ".wav");
}

std::optional<fs::path> AssetStore::clipFile(const std::string& name) const {
    if (auto it = packClips_.find(name); it != packClips_.end()) return it->second;
    return shippedClipFile(name);
}

std::optional<fs::path> AssetStore::shippedClipFile(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return std::nullopt;
    if (!it->second.empty()) return root_ / it->second;
    fs::path gen = generated_ / "sounds" / (name + ".wav");
    std::error_code ec;
    if (fs::exists(gen, ec)) return gen;
    return std::nullopt;
}

std::vector<AssetStore::Source> AssetStore::spriteSources(const std::string& name) const {
    // The pack's file comes first, marked true, then the shipped path. Both can be listed at once,
    // where spriteFile would give just the pack's.
    std::vector<Source> out;
    if (auto it = packSprites_.find(name); it != packSprites_.end()) out.push_back({it->second, true});
    if (auto shipped = shippedSpritePath(name)) out.push_back({*shipped, false});
    return out;
}

std::vector<AssetStore::Source> AssetStore::clipSources(const std::string& name) const {
    std::vector<Source> out;
    if (auto it = packClips_.find(name); it != packClips_.end()) out.push_back({it->second, true});
    if (auto shipped = shippedClipPath(name)) out.push_back({*shipped, false});
    return out;
}

bool AssetStore::hasController(const std::string& name) const {
    // Asks the disk on each call and doesn't parse, so a name can pass here and still get nullptr
    // from find.
    if (!validAssetName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(root_ / "anim" / (name + ".json"), ec);
}

const AnimationController* AssetStore::find(const std::string& name) {
    // A failed load is cached as nullptr as well, so a bad controller is read and warned about
    // once, and later changes to its file aren't seen.
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second.get();
    std::unique_ptr<AnimationController> loaded;
    if (validAssetName(name)) {
        if (auto text = slurp(root_ / "anim" / (name + ".json"))) {
            std::string error;
            if (auto c = parseController(*text, error)) loaded = std::make_unique<AnimationController>(std::move(*c));
            else log_.warning("animation controller " + name + ": " + error);
        }
    }
    return (controllers_[name] = std::move(loaded)).get();
}

}  // namespace vantor
