/*
 * Turns the sprite and sound manifests into PNG and WAV files, redoing only what changed. An entry
 * is checked, stamped and compared with the cache; what must be made is queued (a tone is written
 * at once), built under a numbered scratch name, then renamed to its final place and recorded.
 * Drawing runs on several threads, but the error list, the counters and the cache are touched only
 * by the thread that called run(). Errors pile up without stopping the other entries, and decide
 * the exit status at the end.
 */
#include "generator.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "manifests.h"
#include "process_pool.h"
#include "tones.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace assetgen {

namespace {
// Bump when the drawing or the sound making changes, so every file of that kind is made again.
constexpr const char* kArtVersion = "art 3";
constexpr const char* kSoundVersion = "sound 3";
}  // namespace

// The parameters out and font have been moved from by the time cache_ and type_ are built, so
// those two read the members instead. This relies on the class declaring out_ and font_ ahead of
// them, since members are built in declaration order.
Generator::Generator(fs::path assets, fs::path out, std::string font, int jobs)
    : assets_(std::move(assets)), out_(std::move(out)), font_(std::move(font)), jobs_(jobs), cache_(out_), type_(font_) {}

int Generator::run() {
    std::error_code ec;
    fs::create_directories(scratch(), ec);
    if (auto sprites = readManifests(assets_, "sprites", errors_)) makeSprites(*sprites);
    if (auto sounds = readManifests(assets_, "sounds", errors_)) makeSounds(*sounds);
    // Saved even when some entries failed, so the files that did succeed are kept on the next run.
    cache_.save();
    fs::remove_all(scratch(), ec);
    std::cout << "assets: " << made_ << " made, " << kept_ << " kept\n";
    for (auto& e : errors_) std::cerr << "vantor-assetgen: " << e << "\n";
    return errors_.empty() ? 0 : 1;
}

// Only notes the problem; the caller must itself skip the entry or return.
void Generator::error(const char* kind, const std::string& name, const std::string& why) {
    errors_.push_back(std::string(kind) + " " + name + ": " + why);
}

// The index stands in for the asset name, which may hold slashes: ("svg", 3, ".png") gives
// .scratch/svg-3.png. Steps that hand a file on must agree on stem and index.
fs::path Generator::scratchFile(const std::string& stem, std::size_t i, const char* ext) const {
    return scratch() / (stem + "-" + std::to_string(i) + ext);
}

// True means the entry is dealt with, even when its file is bad or absent, because the error is
// already noted and the caller must not try to generate it. An entry that is no object gives false
// and is left to the caller to report.
bool Generator::isFileEntry(const char* kind, const std::string& name, const json& entry) {
    if (!entry.is_object() || !entry.contains("file")) return false;
    const json& f = entry["file"];
    std::error_code ec;
    if (!f.is_string() || !validName(f.get<std::string>())) error(kind, name, "\"file\" is a path inside assets/");
    else if (!fs::is_regular_file(assets_ / f.get<std::string>(), ec)) error(kind, name, "no file assets/" + f.get<std::string>());
    return true;
}

// Everything is made in the scratch folder and renamed into place, so an interrupted build
// leaves no torn file behind.
bool Generator::moveIntoPlace(const fs::path& made, const fs::path& file, const std::string& stamp, const char* kind, const std::string& name) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::rename(made, file, ec);
    if (ec) return error(kind, name, ec.message()), false;
    // Recorded only after the rename worked, so a failed move leaves no note that would make the
    // next run skip the file.
    cache_.record(file, stamp);
    ++made_;
    return true;
}

void Generator::makeSprites(const json& manifest) {
    for (auto& [name, entry] : manifest.items()) {
        if (!validName(name)) {
            error("sprite", name, "a name holds no blanks, no empty parts and no . or ..");
            continue;
        }
        if (isFileEntry("sprite", name, entry)) continue;
        std::string why;
        auto spec = readArtSpec(entry, why);
        if (!spec) {
            error("sprite", name, why);
            continue;
        }
        queueArt(name, entry, *spec);
    }
    // Both queues are complete here. The drawing threads read art_ without a lock, so nothing may
    // be added to it while they run.
    drawAll();
    renderAllSvgs();
}

// Ends in one of three ways: the file is counted as kept, a job is queued, or an error is noted.
// Plain shapes go to art_ with the entry alone as their stamp; SVG art goes to svgs_ with its
// slots already filled.
void Generator::queueArt(const std::string& name, const json& entry, const ArtSpec& spec) {
    fs::path file = out_ / "sprites" / (name + ".png");
    if (spec.art.empty()) {
        std::string stamp = BuildCache::stamp(kArtVersion, entry);
        if (cache_.upToDate(file, stamp)) ++kept_;
        else art_.push_back({spec, file, stamp, name});
        return;
    }
    std::ifstream in(assets_ / spec.art, std::ios::binary);
    if (!in) return error("sprite", name, "no file assets/" + spec.art);
    std::stringstream text;
    text << in.rdbuf();
    ArtSpec withEmblem = spec;
    if (!spec.emblem.empty()) {
        std::ifstream emblem(assets_ / spec.emblem, std::ios::binary);
        if (!emblem) return error("sprite", name, "no file assets/" + spec.emblem);
        std::stringstream emblemText;
        emblemText << emblem.rdbuf();
        withEmblem.emblemSvg = emblemText.str();
    }
    // The drawings are part of what the picture is made from: editing an SVG remakes it.
    json madeFrom{{"entry", entry}, {"svg", text.str()}};
    if (!spec.emblem.empty()) madeFrom["emblem"] = withEmblem.emblemSvg;
    std::string stamp = BuildCache::stamp(kArtVersion, madeFrom);
    // Checked ahead of the font, so a picture that is up to date needs no font at all.
    if (cache_.upToDate(file, stamp)) return void(++kept_);
    // Without a font every line measures as zero wide, and labels would be sized by height alone.
    if (!type_.ok()) return error("sprite", name, "font " + font_ + " cannot be opened");
    std::string why;
    auto svg = fillTemplate(text.str(), withEmblem, type_, why);
    if (!svg) return error("sprite", name, spec.art + ": " + why);
    svgs_.push_back({*svg, spec.width, spec.height, file, stamp, name});
}

// Every SVG is rendered by its own rsvg-convert, several at once.
void Generator::renderAllSvgs() {
    // commands, ok and svgs_ share one index, so no job may be left out of the list.
    std::vector<std::vector<std::string>> commands;
    for (std::size_t i = 0; i < svgs_.size(); ++i) {
        fs::path source = scratchFile("svg", i, ".svg");
        // The unnamed stream closes at the end of this statement, so the source is fully written
        // before a converter reads it.
        std::ofstream(source, std::ios::binary) << svgs_[i].svg;
        commands.push_back({"rsvg-convert", "-w", std::to_string(svgs_[i].width), "-h", std::to_string(svgs_[i].height), "-o",
                            scratchFile("svg", i, ".png").string(), source.string()});
    }
    std::vector<bool> ok = runAll(commands, jobs_);
    std::error_code ec;
    for (std::size_t i = 0; i < svgs_.size(); ++i) {
        if (!ok[i] || !fs::exists(scratchFile("svg", i, ".png"), ec))
            error("sprite", svgs_[i].name, "rsvg-convert failed (is librsvg2-bin installed?)");
        else moveIntoPlace(scratchFile("svg", i, ".png"), svgs_[i].file, svgs_[i].stamp, "sprite", svgs_[i].name);
    }
}

// Pictures are drawn on every core at once.
void Generator::drawAll() {
    // One slot per picture, written only by the worker that took that index, so the threads need
    // no lock here. An empty slot after the join means success, which is why a failure without a
    // reason is given one.
    std::vector<std::string> why(art_.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one worker. With 3 pictures and 8 threads, the
        // indexes 0 to 2 are drawn and the other threads get 3 or more and stop.
        for (std::size_t i; (i = next++) < art_.size();)
            if (!drawPlaceholder(art_[i].spec, scratchFile("art", i, ".png"), font_, why[i]) && why[i].empty()) why[i] = "cannot be drawn";
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs_; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    for (std::size_t i = 0; i < art_.size(); ++i) {
        if (!why[i].empty()) error("sprite", art_[i].name, why[i]);
        else moveIntoPlace(scratchFile("art", i, ".png"), art_[i].file, art_[i].stamp, "sprite", art_[i].name);
    }
}

void Generator::makeSounds(const json& manifest) {
    std::size_t tones = 0;
    for (auto& [name, entry] : manifest.items()) {
        if (!validName(name)) {
            error("sound", name, "a name holds no blanks, no empty parts and no . or ..");
            continue;
        }
        if (!entry.is_object()) {
            error("sound", name, "an entry is an object: file, tone or say");
            continue;
        }
        if (isFileEntry("sound", name, entry)) continue;
        fs::path file = out_ / "sounds" / (name + ".wav");
        std::string stamp = BuildCache::stamp(kSoundVersion, entry), why;
        if (entry.contains("tone")) {
            // With extra keys beside "tone", readTones is not called and why stays empty; that is
            // how the message below tells the two mistakes apart.
            auto segments = entry.size() == 1 ? readTones(entry["tone"], why) : std::nullopt;
            if (!segments) {
                error("sound", name, why.empty() ? "a tone entry holds only \"tone\"" : why);
            } else if (cache_.upToDate(file, stamp)) {
                ++kept_;
            } else {
                fs::path made = scratchFile("tone", tones++, ".wav");
                if (writeTones(*segments, made, why)) moveIntoPlace(made, file, stamp, "sound", name);
                else error("sound", name, why);
            }
        } else if (auto voice = readVoice(entry, why)) {
            if (cache_.upToDate(file, stamp)) {
                ++kept_;
                continue;
            }
            // voices_ and voiceStamps_ must grow together: speakAllVoices pairs them by index.
            voices_.push_back({*voice, file, name});
            voiceStamps_.push_back(stamp);
        } else {
            error("sound", name, why);
        }
    }
    speakAllVoices();
}

void Generator::speakAllVoices() {
    std::vector<std::string> why = speakAll(voices_, scratch(), jobs_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        fs::path finished = scratchFile("finished", i, ".wav");
        // Finishing runs only on a voice that was spoken, and reports through the same slot, so
        // the next line catches a failure of either step.
        if (why[i].empty()) finishVoice(voices_[i].spec, scratchFile("voice", i, ".wav"), finished, why[i]);
        if (!why[i].empty()) error("sound", voices_[i].name, why[i]);
        else moveIntoPlace(finished, voices_[i].file, voiceStamps_[i], "sound", voices_[i].name);
    }
}

}  // namespace assetgen
