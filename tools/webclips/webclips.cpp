// Makes the browser build's sound files: every generated WAV clip again as Ogg Vorbis, which the
// page downloads in a fraction of the size and its libsndfile decodes.
//   vantor-webclips FROM_DIR TO_DIR
// FROM_DIR holds NAME.wav files (NAME may hold folders); each becomes TO_DIR/NAME.ogg. A clip
// whose Ogg file is newer than its WAV is kept; an Ogg file whose WAV is gone is removed.
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Vorbis quality from 0 (smallest) to 1; placeholder voices and tones sound clean at this one.
constexpr double kQuality = 0.4;

struct SndCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndFile = std::unique_ptr<SNDFILE, SndCloser>;

bool convert(const fs::path& from, const fs::path& to, std::string& why) {
    SF_INFO in{};
    SndFile src(sf_open(from.c_str(), SFM_READ, &in));
    if (!src) return why = sf_strerror(nullptr), false;
    SF_INFO out{};
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    out.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    fs::path scratch = to;
    scratch += ".part";
    SndFile dst(sf_open(scratch.c_str(), SFM_WRITE, &out));
    if (!dst) return why = std::string("cannot write ") + scratch.string() + ": " + sf_strerror(nullptr), false;
    double quality = kQuality;
    sf_command(dst.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    std::vector<float> block(static_cast<std::size_t>(4096 * in.channels));
    for (sf_count_t got; (got = sf_readf_float(src.get(), block.data(), 4096)) > 0;)
        if (sf_writef_float(dst.get(), block.data(), got) != got) return why = sf_strerror(dst.get()), false;
    dst.reset();
    std::error_code ec;
    fs::rename(scratch, to, ec);
    if (ec) return why = ec.message(), false;
    return true;
}

bool upToDate(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    auto made = fs::last_write_time(to, ec);
    return !ec && made >= fs::last_write_time(from, ec) && !ec;
}

void removeOrphans(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    std::vector<fs::path> gone;
    for (auto it = fs::recursive_directory_iterator(to, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path wav = from / fs::relative(it->path(), to);
        wav.replace_extension(".wav");
        std::error_code missing;
        if (!fs::exists(wav, missing)) gone.push_back(it->path());
    }
    for (const fs::path& p : gone) fs::remove(p, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantor-webclips FROM_DIR TO_DIR\n");
        return 2;
    }
    fs::path from = argv[1], to = argv[2];
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        std::fprintf(stderr, "vantor-webclips: %s: not a folder\n", from.c_str());
        return 1;
    }
    int made = 0, failed = 0;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".wav") continue;
        fs::path target = to / fs::relative(it->path(), from);
        target.replace_extension(".ogg");
        if (upToDate(it->path(), target)) continue;
        fs::create_directories(target.parent_path(), ec);
        std::string why;
        if (convert(it->path(), target, why)) ++made;
        else ++failed, std::fprintf(stderr, "vantor-webclips: %s: %s\n", it->path().c_str(), why.c_str());
    }
    if (ec) std::fprintf(stderr, "vantor-webclips: %s: %s\n", from.c_str(), ec.message().c_str());
    removeOrphans(from, to);
    if (made) std::printf("vantor-webclips: %d clips made\n", made);
    return failed || ec ? 1 : 0;
}
