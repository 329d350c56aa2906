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
