#include "tones.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

std::optional<ToneSegment> readSegment(const nlohmann::json& j, std::string& why) {
    if (!j.is_object()) return why = "a tone is an object", std::nullopt;
    ToneSegment s;
    for (auto& [key, v] : j.items()) {
        if (key == "wave") {
            if (!v.is_string() || (v != "sine" && v != "square")) return why = "\"wave\" is sine or square", std::nullopt;
            s.square = v == "square";
            continue;
        }
        if (!v.is_number()) return why = "\"" + key + "\" of a tone is a number", std::nullopt;
        double n = v.get<double>();
        if (key == "hz" && n >= 0 && n <= 20000) s.hz = n;
        else if (key == "seconds" && n > 0 && n <= 60) s.seconds = n;
        else if (key == "volume" && n >= 0 && n <= 1) s.volume = n;
        else return why = "tone key \"" + key + "\" is unknown or out of range (hz 0-20000, seconds up to 60, volume 0-1)", std::nullopt;
    }
    return s;
}

}  // namespace

std::optional<std::vector<ToneSegment>> readTones(const nlohmann::json& tone, std::string& why) {
    std::vector<ToneSegment> out;
    if (tone.is_array()) {
        for (auto& t : tone)
            if (auto s = readSegment(t, why)) out.push_back(*s);
            else return std::nullopt;
    } else if (auto s = readSegment(tone, why)) {
        out.push_back(*s);
    } else {
        return std::nullopt;
    }
    if (out.empty()) return why = "\"tone\" lists no segment", std::nullopt;
    return out;
}

bool writeTones(const std::vector<ToneSegment>& tones, const std::filesystem::path& file, std::string& why) {
    std::vector<short> samples;
    const int ramp = kToneRate / 1000;
    for (const ToneSegment& t : tones) {
        int n = static_cast<int>(std::lround(t.seconds * kToneRate));
        for (int i = 0; i < n; ++i) {
            double v = 0;
            if (t.hz > 0) {
                // Phase a quarter turn in, so the first sample is already at full level.
                double phase = 2 * std::numbers::pi * t.hz * i / kToneRate + std::numbers::pi / 2;
                v = t.square ? (std::sin(phase) >= 0 ? 1.0 : -1.0) : std::sin(phase);
                v *= t.volume * std::min(1.0, static_cast<double>(n - i) / ramp);
            }
            samples.push_back(static_cast<short>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
        }
    }
    SF_INFO info{};
    info.samplerate = kToneRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return why = sf_strerror(nullptr), false;
    bool ok = sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size())) == static_cast<sf_count_t>(samples.size());
    if (!ok) why = sf_strerror(out);
    return sf_close(out) == 0 && ok;
}

}  // namespace assetgen
