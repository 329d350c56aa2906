// Replays rendered to video files and read back through ffmpeg: their length, size, pictures and
// sound, in step with the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/fixture.h"
#include "video_file.h"

namespace vantor::test {
namespace {

constexpr int kRate = 44100, kFps = 30;
constexpr int kLoud = 1000;  // well above the encoders' noise, well below the beep
constexpr int kNear = 10;    // a flat colour through 4:2:0 and back

// Compares channel by channel; `where` names the frame in a failure message.
void expectColour(const Picture::Rgb& got, Picture::Rgb want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, kNear) << where;
    EXPECT_NEAR(got.g, want.g, kNear) << where;
    EXPECT_NEAR(got.b, want.b, kNear) << where;
}

constexpr Picture::Rgb kBack{204, 51, 26}, kBadge{26, 77, 230};

// Writes the script to a file, records it at 320x180 and reads the result back. A run that fails
// is reported with its error text, yet the file is still read, so callers check the frame count
// before they touch pixels. `err` hands the error stream to tests that look at the messages of a
// good run.
Video render(const TempDir& dir, const std::string& file, const std::string& script, std::string* err = nullptr) {
    dir.write("play.script", script);
    std::string out, errors;
    EXPECT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/video.json").string(), "--script",
                      dir.file("play.script").string(), "--record", dir.file(file).string(), "--record-size", "320x180",
                      "--record-fps", std::to_string(kFps)},
                     &out, &errors),
              0)
        << errors;
    if (err) *err = errors;
    return readVideo(dir.file(file));
}

struct Format {
    const char* file;
    const char* video;
    const char* audio;
};

// gtest finds this overload by its argument type and prints the file name for a parameter instead
// of its raw bytes.
void PrintTo(const Format& f, std::ostream* os) { *os << f.file; }

class VideoFormatTest : public ::testing::TestWithParam<Format> {};

// The beep plays in the frame at 0.25 s and the badge shows at 0.6 s; the run quits at 1.0 s, so
// the video holds the frames at 0, 1/30, ... 1.0 s.
TEST_P(VideoFormatTest, ThePicturesAndTheSoundKeepTheVirtualClock) {
    TempDir dir;
    std::string err;
    Video v = render(dir, GetParam().file, readFile(testFile("frontend/fixtures/video.script")), &err);
    EXPECT_EQ(v.videoCodec, GetParam().video);
    EXPECT_EQ(v.audioCodec, GetParam().audio);
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 180);
    // Both ends count: frames 0 to 30 at 30 fps cover 0 to 1.0 s, which makes 31. This must be an
    // ASSERT, because the pixel reads below would run past the picture data if frames were
    // missing.
    ASSERT_EQ(v.frames, 31);
    EXPECT_NEAR(v.seconds, 31.0 / kFps, 0.05);
    // The badge covers (80, 90) but not (240, 90). Checking both points tells a badge that appears
    // from a whole picture that changes.
    expectColour(v.pixel(0, 80, 90), kBack, "first frame");
    expectColour(v.pixel(0, 240, 90), kBack, "first frame");
    // Frame 17 is at 0.567 s and frame 18 at 0.6 s, so this pair catches a picture that is one
    // frame early or late.
    expectColour(v.pixel(17, 80, 90), kBack, "the frame before 0.6 s");
    expectColour(v.pixel(18, 80, 90), kBadge, "the frame at 0.6 s");
    expectColour(v.pixel(18, 240, 90), kBack, "the frame at 0.6 s");
    // The beep is due at sample 11025. A frame lasts 1470 samples, so the result may be off by 735
    // either way. If no sound is found, firstSound gives -1, which also falls outside the range.
    EXPECT_NEAR(static_cast<double>(v.firstSound(kLoud)), 0.25 * kRate, kRate / kFps / 2.0) << "the beep within half a frame";
    EXPECT_NE(err.find("video 100%"), std::string::npos) << err;
}

// The test names end in the video codec, since gtest allows only letters, digits and underscores
// there and the file names contain a dot.
INSTANTIATE_TEST_SUITE_P(Formats, VideoFormatTest,
                         ::testing::Values(Format{"play.mp4", "h264", "aac"}, Format{"play.webm", "vp9", "opus"}),
                         [](const auto& info) { return std::string(info.param.video); });

// A recording marks what its video shows: from the Record press to its stop.
TEST(VideoTest, AVideoShowsTheMarkedSpanOnly) {
    TempDir dir;
    Video v = render(dir, "span.mp4",
                     "0.200 record start\n"
                     "0.250 call Beep AudioSource.Play\n"
                     "0.600 set Badge true\n"
                     "0.800 record stop\n");
    // The frame at the stop is left out: 0.6 s at 30 fps is 18 frames, not 19. Time in the video
    // starts at the record line, so the script's times below are all reduced by 0.2 s.
    ASSERT_EQ(v.frames, 18) << "0.2 s to 0.8 s";
    EXPECT_NEAR(v.seconds, 0.6, 0.05);
    expectColour(v.pixel(11, 80, 90), kBack, "0.2 + 11/30 s");
    // Frame 12 is 0.4 s into the video, which is 0.6 s on the script's clock, when the badge is
    // set.
    expectColour(v.pixel(12, 80, 90), kBadge, "0.2 + 12/30 s");
    // The beep is called 0.05 s after the start, so it is due at sample 2205, give or take 735.
    EXPECT_NEAR(static_cast<double>(v.firstSound(kLoud)), 0.05 * kRate, kRate / kFps / 2.0);
}

TEST(VideoTest, BadVideoOptionsAreACommandLineError) {
    // The rows try the file extension, an odd width, a size with no height, a zero and a
    // fractional frame rate, and recording without --headless.
    const std::vector<std::vector<std::string>> cases{
        {"--headless", "--record", "out.avi"},
        {"--headless", "--record", "out.mp4", "--record-size", "641x360"},
        {"--headless", "--record", "out.mp4", "--record-size", "1280"},
        {"--headless", "--record", "out.mp4", "--record-fps", "0"},
        {"--headless", "--record", "out.mp4", "--record-fps", "30.5"},
        {"--record", "out.mp4"},
    };
    for (auto& args : cases) {
        std::string err;
        // Bad options exit with 2, apart from the 4 of a bad script and the 5 of a missing encoder
        // in the tests below.
        EXPECT_EQ(runSim(args, nullptr, &err), 2) << args.back();
        EXPECT_NE(err.find("--record"), std::string::npos) << err;
    }
}

// No ffmpeg on PATH, or one built without the format's encoder: one line that says which, and
// no file.
TEST(VideoTest, WithoutAnEncoderTheRunSaysSoInOneLine) {
    struct Case {
        const char* ffmpeg;  // the program on PATH, or none
        const char* says;
    };
    // With nullptr the folder on PATH stays empty. The second case puts a shell script there that
    // lists an aac encoder and nothing else, whatever it is asked.
    const Case cases[] = {
        {nullptr, "ffmpeg is not installed"},
        {"#!/bin/sh\necho ' A..... aac   AAC'\n", "no libx264 encoder"},
    };
    // Copied into a string because setenv below may invalidate the pointer that getenv returned.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        TempDir dir, bin;
        if (c.ffmpeg) {
            bin.write("ffmpeg", c.ffmpeg);
            // Without the execute bit the script could not be run as a program.
            std::filesystem::permissions(bin.file("ffmpeg"), std::filesystem::perms::owner_all);
        }
        setenv("PATH", bin.path().c_str(), 1);
        std::string err;
        int status = runSim({"--headless", "--scene-file", testFile("frontend/fixtures/video.json").string(), "--record",
                             dir.file("x.mp4").string()},
                            nullptr, &err);
        // Restored before the checks, since the environment belongs to the whole process and later
        // tests need the real ffmpeg.
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(status, 5) << c.says;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("x.mp4")));
    }
}

TEST(VideoTest, ABadRecordingIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* why;
    };
    // In every case the faulty line is the last one; the line number computed below depends on
    // that.
    const Case cases[] = {
        {"0 press 10\n", "press takes 2"},
        {"0 move ten 10\n", "move takes two numbers"},
        {"0 release 1e300 10\n", "release takes two numbers"},
        {"0 record begin\n", "record takes start or stop"},
        {"0 settings [1]\n", "JSON object"},
        {"0 settings {\"IsClosed\":1.5}\n", "IsClosed must be an integer or a text"},
        {"0 seed -1\n", "seed takes a whole number"},
        {"0 tap 1 1\n0 seed 4\n", "before every other line"},
        {"0 settings {}\n0 settings {}\n", "before every other line"},
        {"1 seed 4\n", "at time 0"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("bad.rec", c.text);
        std::string err;
        EXPECT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/video.json").string(), "--script",
                          dir.file("bad.rec").string(), "--record", dir.file("bad.mp4").string()},
                         nullptr, &err),
                  4)
            << c.text;
        // Counting newlines gives the number of the last line: the text with a tap before its seed
        // has two, so the message must contain "bad.rec:2: ".
        int line = std::count(c.text, c.text + std::strlen(c.text), '\n');
        EXPECT_NE(err.find("bad.rec:" + std::to_string(line) + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace vantor::test
