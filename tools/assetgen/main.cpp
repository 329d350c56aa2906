// Builds the shipped assets that the manifests describe instead of naming a file: placeholder
// pictures (sprites.json) and tones and spoken voices (sounds.json), into the build's generated
// folder. What is already there from the same description is kept, so a rebuild redoes nothing.
//
//   vantor-assetgen --assets DIR --out DIR [--jobs N] [--font FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "placeholder_art.h"
#include "tones.h"
#include "voices.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Bump when the drawing or the sound making changes, so every file of that kind is made again.
constexpr const char* kArtVersion = "art 2";
constexpr const char* kSoundVersion = "sound 1";

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool validName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::stringstream in(name);
    for (std::string part; std::getline(in, part, '/');)
        if (part.empty() || part == "." || part == ".." || part.find_first_of(" \t\n\\") != std::string::npos) return false;
    return true;
}

std::optional<json> readJson(const fs::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) return json::object();  // no manifest: nothing to make
    try {
        json j = json::parse(in);
        if (!j.is_object()) throw std::runtime_error("the manifest is an object of asset names");
        return j;
    } catch (const std::exception& e) {
        errors.push_back(file.string() + ": " + e.what());
        return std::nullopt;
    }
}

class Generator {
public:
    Generator(fs::path assets, fs::path out, std::string font, int jobs)
        : assets_(std::move(assets)), out_(std::move(out)), font_(std::move(font)), jobs_(jobs) {}

    int run() {
        std::error_code ec;
        fs::create_directories(out_ / "sprites", ec);
        fs::create_directories(out_ / "sounds", ec);
        fs::create_directories(scratch(), ec);
        if (auto old = readJson(out_ / "cache.json", errors_)) cache_ = *old;
        errors_.clear();  // an unreadable cache only means everything is made again
        if (auto sprites = readManifests("sprites")) makeSprites(*sprites);
        if (auto sounds = readManifests("sounds")) makeSounds(*sounds);
        for (auto& f : speakAll(voices_, scratch(), jobs_)) errors_.push_back("sounds.json: " + f);
        for (auto& job : voices_)
            if (fs::exists(job.file, ec)) cache_[key(job.file)] = pendingHashes_[key(job.file)];
        writeCache();
        fs::remove_all(scratch(), ec);
        std::cout << "assets: " << made_ << " made, " << kept_ << " kept\n";
        for (auto& e : errors_) std::cerr << "vantor-assetgen: " << e << "\n";
        return errors_.empty() ? 0 : 1;
    }

private:
    // KIND.json and every manifests/*.KIND.json, merged; a name in two of them is an error.
    std::optional<json> readManifests(const std::string& kind) {
        std::vector<fs::path> files{assets_ / (kind + ".json")}, more;
        std::error_code ec;
        std::string suffix = "." + kind + ".json";
        for (auto it = fs::directory_iterator(assets_ / "manifests", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::string f = it->path().filename().string();
            if (f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0) more.push_back(it->path());
        }
        std::sort(more.begin(), more.end());
        files.insert(files.end(), more.begin(), more.end());
        json merged = json::object();
        std::map<std::string, fs::path> from;
        for (const fs::path& file : files) {
            auto one = readJson(file, errors_);
            if (!one) return std::nullopt;
            for (auto& [name, entry] : one->items()) {
                if (from.count(name)) errors_.push_back(file.string() + ": " + name + " is already in " + from[name].string());
                from[name] = file;
                merged[name] = entry;
            }
        }
        return merged;
    }
    fs::path scratch() const { return out_ / ".scratch"; }
    std::string key(const fs::path& file) const { return fs::relative(file, out_).generic_string(); }
    static std::string hashOf(const char* version, const json& entry) { return std::to_string(fnv1a(std::string(version) + entry.dump())); }
    bool upToDate(const fs::path& file, const std::string& hash) {
        std::error_code ec;
        if (!fs::exists(file, ec) || !cache_.contains(key(file)) || cache_[key(file)] != hash) return false;
        ++kept_;
        return true;
    }
    void error(const char* manifest, const std::string& name, const std::string& why) {
        errors_.push_back(std::string(manifest) + ": " + name + ": " + why);
    }
    bool checkFile(const char* manifest, const std::string& name, const json& entry) {
        if (!entry.contains("file")) return false;
        const json& f = entry["file"];
        std::error_code ec;
        if (!f.is_string() || !validName(f.get<std::string>())) error(manifest, name, "\"file\" is a path inside assets/");
        else if (!fs::is_regular_file(assets_ / f.get<std::string>(), ec)) error(manifest, name, "no file assets/" + f.get<std::string>());
        return true;
    }
    // Writes through a scratch file and a rename, so an interrupted build leaves no torn file.
    template <class Make>
    void make(const fs::path& file, const std::string& hash, const char* manifest, const std::string& name, Make&& makeInto) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        fs::path tmp = scratch() / ("make-" + std::to_string(made_) + file.extension().string());
        std::string why;
        if (!makeInto(tmp, why)) return error(manifest, name, why);
        fs::rename(tmp, file, ec);
        if (ec) return error(manifest, name, ec.message());
        cache_[key(file)] = hash;
        ++made_;
    }

    void makeSprites(const json& manifest) {
        for (auto& [name, entry] : manifest.items()) {
            if (!validName(name)) {
                error("sprites.json", name, "a name holds no blanks, no empty parts and no . or ..");
                continue;
            }
            if (checkFile("sprites.json", name, entry)) continue;
            std::string why;
            auto spec = assetgen::readArtSpec(entry, why);
            if (!spec) {
                error("sprites.json", name, why);
                continue;
            }
            fs::path file = out_ / "sprites" / (name + ".png");
            std::string hash = hashOf(kArtVersion, entry);
            if (upToDate(file, hash)) continue;
            art_.push_back({*spec, file, hash, name});
        }
        drawAll();
    }

    // Draws the pictures on every core; each into a scratch file, moved into place after.
    void drawAll() {
        std::vector<std::string> why(art_.size());
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < art_.size();)
                if (!assetgen::drawPlaceholder(art_[i].spec, scratchArt(i), font_, why[i]) && why[i].empty()) why[i] = "cannot be drawn";
        };
        std::vector<std::thread> pool;
        for (int t = 0; t < jobs_; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
        for (std::size_t i = 0; i < art_.size(); ++i) {
            if (!why[i].empty()) {
                error("sprites.json", art_[i].name, why[i]);
                continue;
            }
            std::error_code ec;
            fs::create_directories(art_[i].file.parent_path(), ec);
            fs::rename(scratchArt(i), art_[i].file, ec);
            if (ec) error("sprites.json", art_[i].name, ec.message());
            else cache_[key(art_[i].file)] = art_[i].hash, ++made_;
        }
    }
    fs::path scratchArt(std::size_t i) const { return scratch() / ("art-" + std::to_string(i) + ".png"); }

    void makeSounds(const json& manifest) {
        for (auto& [name, entry] : manifest.items()) {
            if (!validName(name)) {
                error("sounds.json", name, "a name holds no blanks, no empty parts and no . or ..");
                continue;
            }
            if (!entry.is_object()) {
                error("sounds.json", name, "an entry is an object: file, tone or say");
                continue;
            }
            if (checkFile("sounds.json", name, entry)) continue;
            fs::path file = out_ / "sounds" / (name + ".wav");
            std::string hash = hashOf(kSoundVersion, entry), why;
            if (entry.contains("tone")) {
                auto tones = entry.size() == 1 ? assetgen::readTones(entry["tone"], why) : std::nullopt;
                if (!tones) {
                    error("sounds.json", name, why.empty() ? "a tone entry holds only \"tone\"" : why);
                    continue;
                }
                if (upToDate(file, hash)) continue;
                make(file, hash, "sounds.json", name, [&](const fs::path& tmp, std::string& w) { return assetgen::writeTones(*tones, tmp, w); });
            } else if (auto voice = assetgen::readVoice(entry, why)) {
                if (upToDate(file, hash)) continue;
                std::error_code ec;
                fs::remove(file, ec);  // so a failed voice leaves no stale clip taken for new
                voices_.push_back({*voice, file, name});
                pendingHashes_[key(file)] = hash;
                ++made_;
            } else {
                error("sounds.json", name, why);
            }
        }
    }

    void writeCache() {
        fs::path tmp = out_ / "cache.json.tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << cache_.dump(1) << "\n";
        }
        std::error_code ec;
        fs::rename(tmp, out_ / "cache.json", ec);
    }

    fs::path assets_, out_;
    std::string font_;
    int jobs_;
    json cache_ = json::object();
    std::vector<std::string> errors_;
    std::vector<assetgen::VoiceJob> voices_;
    struct ArtJob {
        assetgen::ArtSpec spec;
        fs::path file;
        std::string hash, name;
    };
    std::vector<ArtJob> art_;
    std::map<std::string, std::string> pendingHashes_;
    int made_ = 0, kept_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--font") font = argv[i + 1];
        else if (a == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (assets.empty() || out.empty()) {
        std::cerr << "usage: vantor-assetgen --assets DIR --out DIR [--jobs N] [--font FILE]\n";
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);  // before the drawing threads, which all save PNGs
    if (TTF_Init() != 0) {
        std::cerr << "vantor-assetgen: SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    int status = Generator(assets, out, font, jobs).run();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
