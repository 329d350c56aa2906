#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/render/drawn_texts.h"
#include "backend/sdl/window_controls.h"
#include "backend/video/input_recorder.h"
#include "backend/video/video_saver.h"

namespace vantor {

class LabelCache;
class World;

// The window's Record and "Save as video" controls, drawn over the scene (and over an advert's
// card) in the foot of the menu column, the one place the scene keeps free of its controls and
// its text on every screen (the group index covers the stage and the deck). They belong to the window, not to the scene:
// a press on them never reaches the scene nor the recording. Record starts a recording and,
// pressed again, stops it and saves it as a new file; "Save as video" renders the last one in the
// background, its progress on the control, where videos can be made.
class RecordControls : public WindowControls {
public:
    struct Setup {
        InputRecorder::Session session;
        std::filesystem::path folder;          // where recordings and their videos go
        std::filesystem::path program;         // this program, which renders the videos
        std::vector<std::string> replayArgs;   // how a replay starts the way the session did
        std::function<void(const std::string&)> notice;  // one line for the player
        bool videos = true;  // "Save as video" is offered (a browser page starts no renderer)
        std::function<void(const std::filesystem::path&)> saved;  // a recording was saved there
        // Opens what was saved: a video's folder on a desktop, a recording's download in a page.
        // Unset, the save control only says where the file went.
        std::function<void(const std::filesystem::path&)> open;
    };
    RecordControls(World& world, Setup setup);

    InputRecorder& recorder() { return recorder_; }
    // A press at a canvas point: true when it fell on a control, which then takes the press.
    bool press(float x, float y) override;
    void release() override { held_ = nullptr; }
    std::string look() override;
    void draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) override;
    // The words the controls show now, as drawn on an output of that size.
    std::vector<DrawnText> drawnTexts(int outputWidth, int outputHeight, float canvasWidth) const;
    Micros nextChange(Micros now) const override;
    // Stops and saves a recording still running (the window is closing).
    void finish();
    const std::optional<std::filesystem::path>& lastRecording() const { return lastRecording_; }
    const VideoSaver& saver() const { return saver_; }

    // At the foot of the menu, which keeps to the canvas's left edge.
    static constexpr float kRecord[4] = {16, 962, 130, 100};
    static constexpr float kSave[4] = {154, 962, 130, 100};
    // Where a saved video went, shown for a while along the stage's top edge (as written for the
    // 1920 wide canvas; it stretches with the canvas between the menu and the deck).
    static constexpr float kCaption[4] = {320, 6, 1130, 100};
    static constexpr Micros kCaptionTime = 8 * kMicrosPerSecond;
    // The line that says where the last video went, while it shows; else empty.
    std::string caption() const;

private:
    struct Shown {
        float rect[4];
        std::string text;
        SDL_Color fill, ink;
    };
    std::vector<Shown> shown(float canvasWidth) const;
    void toggleRecording();
    void saveVideo();
    bool offersVideo() const;
    bool offersDownload() const;
    std::string recordLabel() const;
    std::string saveLabel() const;
    World& world_;
    Setup setup_;
    InputRecorder recorder_;
    VideoSaver saver_;
    std::optional<std::filesystem::path> lastRecording_;
    std::string caption_;
    const float (*held_)[4] = nullptr;  // the control a finger holds down, drawn darker
    Micros captionUntil_ = 0;
};

}  // namespace vantor
