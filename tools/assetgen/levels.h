#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// A mono clip as floats of -1 to 1.
struct Samples {
    int rate = 0;
    std::vector<float> data;
};

bool readWav(const std::filesystem::path& file, Samples& out, std::string& why);

// Decibels relative to full scale, and back.
double toDb(double level);
double fromDb(double db);

// The RMS of a clip over the stretches that sound: 20 ms blocks, leaving out the silence around
// and between words (blocks under -50 dBFS, and blocks 20 dB under the level of the rest), so a
// short word and a long sentence that sound equally loud measure the same.
double speechLevel(const Samples& clip);
double peakLevel(const Samples& clip);

// Every generated voice sounds at this level, with its peaks at most at the ceiling: loud enough
// over the soft loops, with room for two voices at once.
inline constexpr double kVoiceLevelDb = -19.5;
inline constexpr double kVoiceCeilingDb = -1;

// Scales the clip to `levelDb` of speech level, or less where its peak would pass `ceilingDb`,
// and fades its first and last milliseconds so it starts and stops in silence. Returns the gain.
double normalise(Samples& clip, double levelDb, double ceilingDb);

}  // namespace assetgen
