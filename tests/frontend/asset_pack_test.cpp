// A user's asset pack layered over the shipped assets: its files replace shipped ones by name,
// and a file of it that cannot be decoded costs one warning and leaves the shipped asset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

// Runs the simulator headless on two fixture scenes, one for a screenshot and one for a rendered
// sound file, and gathers the results of both here. The tests tell a pack's asset from the shipped
// one by what comes out: the colour of one pixel and the length of one beep. Warnings are counted
// in the joined traces. The last test calls the simulator directly, because there the exit status
// and the error text matter.
struct PackRun {
    // Zero only when both runs succeeded; a failing screen run leaves its own status here.
    int status = -1;
    std::string trace, err;
    Picture shot;
    std::vector<Span> spans;
    int rate = 0;
};

// The screen fixture's "Plain" square (the untinted ui/white sprite) and the sound fixture's
// first beep (ui/beep), in one run of each.
PackRun runWith(const TempDir& dir, const std::vector<std::string>& extra) {
    PackRun r;
    std::string shot = dir.file("shot.png").string(), wav = dir.file("out.wav").string(), trace2;
    std::vector<std::string> screen{"--headless", "--scene-file", testFile("frontend/fixtures/screen.json").string(), "--script", "-",
                                    "--size", "960x540"};
    screen.insert(screen.end(), extra.begin(), extra.end());
    r.status = runSim(screen, &r.trace, &r.err, "0.0 screenshot " + shot + "\n");
    // The sound run is skipped, leaving the spans empty and the rate 0, so callers must assert the
    // status before they index the spans or divide by the rate.
    if (r.status != 0) return r;
    std::vector<std::string> sound{"--headless", "--scene-file", testFile("frontend/fixtures/sounds.json").string(), "--script", "-",
                                   "--until", "1", "--render-audio", wav};
    sound.insert(sound.end(), extra.begin(), extra.end());
    std::string err2;
    r.status = runSim(sound, &trace2, &err2, "0.0 call Sounds/Beep AudioSource.Play\n");
    // Joined so that a warning count covers both runs; a warning given once in each run would
    // count as two.
    r.trace += trace2;
    r.err += err2;
    r.shot = readPicture(shot);
    Sound s = readSound(wav);
    r.rate = s.rate;
    // Sound above a level of 1000 counts, and gaps of up to 200 samples, about 4.5 ms at 44100 Hz,
    // do not split a span.
    r.spans = spans(s, 1000, 200);
    return r;
}

Picture::Rgb plainSquare(const Picture& p) { return p.at(100, 300); }  // canvas (200, 600) at half size

int countLines(const std::string& text, const std::string& piece) {
    int n = 0;
    std::istringstream in(text);
    // Counts lines, not occurrences: the comparison adds 1 for a line however often the piece
    // stands in it.
    for (std::string line; std::getline(in, line);) n += line.find(piece) != std::string::npos;
    return n;
}

TEST(AssetPackTest, PackFilesReplaceShippedAssetsByName) {
    TempDir dir, pack;
    writeSolidPng(pack.file("sprites/ui/white.png"), 0, 200, 0);
    // Twice as long as the shipped beep, which lasts 0.25 s, so the measured length alone tells
    // which file was played.
    writeTone(pack.file("sounds/ui/beep.wav"), 0.5);
    PackRun r = runWith(dir, {"--assets", pack.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countLines(r.trace, "log.warning"), 0) << r.trace;
    Picture::Rgb px = plainSquare(r.shot);
    EXPECT_EQ(px.r, 0);
    EXPECT_EQ(px.g, 200);
    EXPECT_EQ(px.b, 0);
    ASSERT_EQ(r.spans.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r.spans[0].end - r.spans[0].start) / r.rate, 0.5, 0.004) << "the pack's half-second tone";
}

TEST(AssetPackTest, BrokenPackFileWarnsOnceAndTheShippedAssetStays) {
    TempDir dir, pack;
    std::filesystem::create_directories(pack.file("sprites/ui"));
    std::filesystem::create_directories(pack.file("sounds/ui"));
    pack.write("sprites/ui/white.png", "not a picture");
    pack.write("sounds/ui/beep.wav", "RIFF\x10\0\0\0WAVEfmt garbage");
    PackRun r = runWith(dir, {"--assets", pack.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countLines(r.trace, "log.warning \"asset pack: sprite ui/white: "), 1) << r.trace;
    EXPECT_EQ(countLines(r.trace, "log.warning \"asset pack: clip ui/beep: "), 1) << r.trace;
    // The two checks above account for one line each, so a total of two rules out any further
    // warning, including a repeat in the other run.
    EXPECT_EQ(countLines(r.trace, "log.warning"), 2) << r.trace;
    Picture::Rgb px = plainSquare(r.shot);
    // A channel holds at most 255, so this sum is reached only when all three are full.
    EXPECT_EQ(px.r + px.g + px.b, 3 * 255) << "the shipped white sprite";
    ASSERT_EQ(r.spans.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r.spans[0].end - r.spans[0].start) / r.rate, 0.25, 0.004) << "the shipped beep";
}

// The head of a PNG stating a size: signature and header chunk, then as many bytes as asked.
std::string pngStating(std::uint32_t width, std::uint32_t height, std::size_t rest = 0) {
    auto be = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\0\0\0", 5) +
           be(0) + std::string(rest, '\0');
}

// The head of a 16-bit WAV stating its shape and a data chunk of `frames`, with no data after.
std::string wavStating(std::uint16_t channels, std::uint32_t rate, std::uint32_t frames) {
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t data = frames * channels * 2u;
    return "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * channels * 2u) +
           le16(static_cast<std::uint16_t>(channels * 2)) + le16(16) + "data" + le32(data);
}

// The head of a FLAC file stating its shape (its stream information) and nothing after.
std::string flacStating(unsigned channels, std::uint32_t rate, std::uint64_t frames) {
    std::string info(34, '\0');
    info[0] = 0x10, info[2] = 0x10;  // blocks of 4096 samples
    info[10] = static_cast<char>(rate >> 12);
    info[11] = static_cast<char>(rate >> 4);
    info[12] = static_cast<char>((rate & 0xf) << 4 | (channels - 1) << 1 | 0);  // 16 bits: 15 in 5 bits, its top bit here
    info[13] = static_cast<char>(0xf << 4 | (frames >> 32 & 0xf));
    for (int i = 0; i < 4; ++i) info[14 + i] = static_cast<char>(frames >> (24 - 8 * i));
    return std::string("fLaC\x80\0\0\x22", 8) + info;
}

// No size a pack file states is trusted for memory: pictures and clips are checked from their
// headers against the picture and sound budgets before anything is decoded, and each file is read
// within the same limit. A refused file costs a warning naming it, and the shipped asset stays.
TEST(AssetPackTest, PackFilesOverTheLimitsAreRefusedFromTheirHeaders) {
    struct Case {
        const char* file;
        std::string bytes;          // empty: a sparse file of `size` bytes
        std::uintmax_t size = 0;
        std::string warning;
    };
    const Case cases[] = {
        {"sprites/ui/white.png", pngStating(100000, 100000, 41), 0, "is 100000x100000 pixels, over the limit of 8192 a side"},
        {"sprites/ui/white.png", pngStating(20000, 20000), 0, "is 20000x20000 pixels, over the limit of 8192 a side"},
        {"sprites/ui/white.png", pngStating(4000, 4000), 0, "is 4000x4000 pixels, more than the picture budget of 24 MB holds"},
        {"sprites/ui/white.png", "", (24u << 20) + 1, "is larger than the limit of 24 MB"},
        {"sprites/ui/white.png", "GIF89a not a png", 0, "is not a PNG picture"},
        {"sounds/ui/beep.flac", flacStating(8, 384000, 384000ull * 599), 0,
         "states 8 channel(s) at 384000 Hz for 599 s, more than the sound budget of 16 MB holds"},
        {"sounds/ui/beep.flac", flacStating(1, 44100, 44100ull * 200), 0,
         "states 1 channel(s) at 44100 Hz for 200 s, more than the sound budget of 16 MB holds"},
        // A WAV's stated length is cut to the data there is; samples are read as they come.
        {"sounds/ui/beep.wav", wavStating(8, 384000, 384000u * 599u), 0, "no samples"},
        {"sounds/ui/beep.wav", "", (16u << 20) + 1, "is larger than the limit of 16 MB"},
    };
    for (const Case& c : cases) {
        TempDir dir, pack;
        std::filesystem::create_directories(pack.file(c.file).parent_path());
        pack.write(c.file, c.bytes);
        if (c.bytes.empty()) std::filesystem::resize_file(pack.file(c.file), c.size);  // sparse: no disk used
        PackRun r = runWith(dir, {"--assets", pack.path().string()});
        ASSERT_EQ(r.status, 0) << c.warning << "\n" << r.err;
        const std::string sprite = std::string(c.file).rfind("sprites/", 0) == 0 ? "sprite ui/white: " : "clip ui/beep: ";
        EXPECT_EQ(countLines(r.trace, "log.warning \"asset pack: " + sprite + pack.file(c.file).string() + ": " + c.warning + "; using the default\""), 1)
            << r.trace;
        EXPECT_EQ(countLines(r.trace, "log.warning"), 1) << r.trace;
        Picture::Rgb px = plainSquare(r.shot);
        EXPECT_EQ(px.r + px.g + px.b, 3 * 255) << "the shipped white sprite";
        ASSERT_EQ(r.spans.size(), 1u);
        EXPECT_NEAR(static_cast<double>(r.spans[0].end - r.spans[0].start) / r.rate, 0.25, 0.004) << "the shipped beep";
    }
}

// Shipped pictures and clips must be there when a run draws or plays them; one that only
// traces needs none.
TEST(AssetPackTest, MissingShippedAssetsAreALoadErrorOnlyWhenDrawnOrPlayed) {
    TempDir empty, dir;
    // Set for the whole process, hence the unsetenv at the end. The loop uses EXPECT rather than
    // ASSERT, which would return early and leave later tests with the empty folder.
    setenv("VANTOR_GENERATED", empty.path().c_str(), 1);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
        int status;
        const char* names;
    };
    std::string screen = testFile("frontend/fixtures/screen.json").string(), sounds = testFile("frontend/fixtures/sounds.json").string();
    // The second case has an empty script and still ends with 3: asking for a sound file is enough
    // to need the clips. The third plays the beep but renders nothing, so it ends with 0.
    const std::vector<Case> cases{
        {"screenshots need the pictures", {"--scene-file", screen}, "0.0 screenshot " + dir.file("x.png").string() + "\n", 3, "sprite ui/white: "},
        {"rendering sound needs the clips", {"--scene-file", sounds, "--render-audio", dir.file("x.wav").string()}, "", 3, "clip ui/beep: "},
        {"a trace alone needs neither", {"--scene-file", sounds}, "0.0 call Sounds/Beep AudioSource.Play\n", 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--script", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(runSim(args, &out, &err, c.script), c.status) << c.what << "\n" << err;
        EXPECT_NE(err.find(c.names), std::string::npos) << c.what << "\n" << err;
    }
    unsetenv("VANTOR_GENERATED");
}

}  // namespace
}  // namespace vantor::test
