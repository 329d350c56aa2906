/*
 * Turns presses on two canvas rectangles into a saved script and then into a video or a download
 * of it. The first toggles recorder_, whose text goes to a new file remembered in lastRecording_;
 * until there is one, the second is not offered. The saver is polled in look(), so the end of a
 * render is announced only when look() is called. draw() and drawnTexts() both read the list
 * shown() builds, so the reported words match the drawn ones. The caption and the recording clock
 * run on world_ time.
 */
#include "backend/video/record_controls.h"

#include "backend/render/label_cache.h"
#include "backend/render/drawn_texts.h"
#include "backend/render/letterbox.h"
#include "backend/render/quad.h"
#include "backend/video/recording_files.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The right and bottom edges are outside: kRecord begins at x 16 and is 130 wide, so 145.9 hits it
// and 146 does not.
bool inside(const float (&r)[4], float x, float y) { return x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3]; }

// The smallest print a player reads: 12 CSS px on a phone 390 CSS px tall, whose height the
// canvas's 1080 rows take.
constexpr float kPrint = 34;

// `r` is in canvas units, while the label is made in output pixels so that its print is sharp;
// dividing its size by the scale brings it back to canvas units for centring. The label gets 4
// units less than the box's width.
void button(SDL_Renderer* renderer, LabelCache& labels, const Letterbox& box, const float (&r)[4], const std::string& text,
            SDL_Color fill, SDL_Color ink) {
    drawQuad(renderer, nullptr, box.canvasToOutput() * Affine::translate(r[0], r[1]), r[2], r[3], fill);
    auto l = labels.get(text, static_cast<int>(kPrint * box.scale), static_cast<int>((r[2] - 4) * box.scale), LabelCache::Align::Center);
    if (!l.texture) return;
    float w = l.width / box.scale, h = l.height / box.scale;
    drawQuad(renderer, l.texture, box.canvasToOutput() * Affine::translate(r[0] + (r[2] - w) / 2, r[1] + (r[3] - h) / 2), w, h, ink);
}

// Minutes are not split into hours: 75 seconds give "1:15" and 3700 give "61:40". Part seconds are
// dropped.
std::string clockText(Micros t) {
    long long s = t / kMicrosPerSecond;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
    return buffer;
}

}  // namespace

// recorder_ and saver_ read setup_, not the moved-from parameter, which works because the header
// declares setup_ before them. Keep that order.
RecordControls::RecordControls(World& world, Setup setup)
    : world_(world), setup_(std::move(setup)), recorder_(setup_.session), saver_(setup_.program, setup_.replayArgs) {
    // Calling an empty std::function throws, so a silent one stands in and later calls need no
    // check.
    if (!setup_.notice) setup_.notice = [](const std::string&) {};
}

bool RecordControls::press(float x, float y) {
    // A press that hits neither control must leave nothing drawn as held.
    held_ = nullptr;
    if (inside(kRecord, x, y)) {
        held_ = &kRecord;
        toggleRecording();
        return true;
    }
    if (offersVideo() && inside(kSave, x, y)) {
        held_ = &kSave;
        // Done counts only when the saver's job was the latest recording; after a newer one the
        // same press makes a new video instead of opening the old one. While a render runs, the
        // press is taken but starts nothing.
        bool saved = saver_.recording() == *lastRecording_ && saver_.state() == VideoSaver::State::Done;
        if (saved && setup_.open) setup_.open(saver_.video());
        else if (saver_.state() != VideoSaver::State::Running && !saved) saveVideo();
        return true;
    }
    if (offersDownload() && inside(kSave, x, y)) {
        held_ = &kSave;
        // offersDownload() has already made sure that `open` is set and a recording exists.
        setup_.open(*lastRecording_);
        return true;
    }
    return false;
}

// The script's text is taken from the recorder before the file is made, so recording has ended
// even when the save fails; lastRecording_ then still names the earlier file, if there is one.
void RecordControls::toggleRecording() {
    if (!recorder_.recording()) {
        recorder_.start(world_.now());
        return;
    }
    std::string why;
    auto file = saveNewFile(setup_.folder, ".script", recorder_.stop(world_.now()), why);
    if (!file) return setup_.notice("the recording could not be saved: " + why);
    lastRecording_ = file;
    setup_.notice("recording saved: " + file->string());
    if (setup_.saved) setup_.saved(*file);
}

// The video takes its recording's stem, so "a.script" becomes "a.mp4", or "a-2.mp4" when that is
// taken. reserveName() gives no reason of its own, so `why` begins with the one for its failure.
void RecordControls::saveVideo() {
    auto video = reserveName(lastRecording_->parent_path(), lastRecording_->stem().string(), ".mp4");
    std::string why = "no free name for it in " + lastRecording_->parent_path().string();
    if (!video || !saver_.start(*lastRecording_, *video, why)) setup_.notice("the video could not be started: " + why);
}

bool RecordControls::offersVideo() const { return setup_.videos && lastRecording_; }
bool RecordControls::offersDownload() const { return !setup_.videos && setup_.open && lastRecording_; }

std::string RecordControls::caption() const { return world_.now() < captionUntil_ ? caption_ : ""; }

void RecordControls::finish() {
    if (recorder_.recording()) toggleRecording();
}

// Needs lastRecording_ to be set, which offersVideo() ensures for its callers. A running render
// shows its percentage even if a newer recording exists, but a finished or failed one shows only
// for the recording it was made from.
std::string RecordControls::saveLabel() const {
    if (saver_.state() != VideoSaver::State::Running && saver_.recording() != *lastRecording_) return "Make video";
    switch (saver_.state()) {
        case VideoSaver::State::Running: return "Saving " + std::to_string(saver_.percent()) + "%";
        case VideoSaver::State::Done: return setup_.open ? "Open folder" : "Video saved";
        case VideoSaver::State::Failed: return "Video failed";
        default: return "Make video";
    }
}

std::string RecordControls::recordLabel() const {
    return recorder_.recording() ? "Stop " + clockText(world_.now() - recorder_.startedAt()) : "Record";
}

// Polls the saver, then describes all that the controls show in one text, so comparing two results
// tells whether they must be drawn again. The state before the poll is kept so that the end of a
// render is told once, on the step out of Running.
std::string RecordControls::look() {
    VideoSaver::State before = saver_.state();
    saver_.poll();
    if (before == VideoSaver::State::Running && saver_.state() == VideoSaver::State::Done) {
        setup_.notice("video saved: " + saver_.video().string());
        caption_ = "Video saved: " + saver_.video().string();
        captionUntil_ = world_.now() + kCaptionTime;
    }
    if (before == VideoSaver::State::Running && saver_.state() == VideoSaver::State::Failed)
        setup_.notice("the video failed: " + saver_.failure());
    std::string save = offersVideo() ? saveLabel() : offersDownload() ? "Save" : "";
    return recordLabel() + "|" + (recorder_.recording() ? "" : save) + "|" + caption() + (held_ == &kRecord ? "|held record" : held_ == &kSave ? "|held save" : "");
}

Micros RecordControls::nextChange(Micros now) const {
    // A render's progress is looked at a few times a second; a recording's clock ticks each second.
    Micros next = saver_.state() == VideoSaver::State::Running ? now + 200'000 : kNever;
    if (now < captionUntil_) next = std::min(next, captionUntil_);
    if (recorder_.recording()) {
        Micros elapsed = now - recorder_.startedAt();
        // The clock's text changes on whole seconds since the start, not of the world: 2.3 s into
        // a recording the next change is 0.7 s away, and exactly on a second it is a full second
        // away.
        next = std::min(next, now + kMicrosPerSecond - elapsed % kMicrosPerSecond);
    }
    return next;
}

// The save control is left out while recording. The caption's box grows by as much as the canvas
// is wider than kCanvasWidth: 200 units more make it 1330 wide instead of 1130.
std::vector<RecordControls::Shown> RecordControls::shown(float canvasWidth) const {
    std::vector<Shown> out;
    auto add = [&](const float (&r)[4], std::string text, SDL_Color fill, SDL_Color ink) {
        out.push_back({{r[0], r[1], r[2], r[3]}, std::move(text), fill, ink});
    };
    if (recorder_.recording()) add(kRecord, recordLabel(), {200, 30, 40, 255}, {255, 255, 255, 255});
    else add(kRecord, recordLabel(), {40, 44, 56, 230}, {255, 90, 90, 255});
    if (offersVideo() && !recorder_.recording()) add(kSave, saveLabel(), {40, 44, 56, 230}, {255, 255, 255, 255});
    if (offersDownload() && !recorder_.recording()) add(kSave, "Save", {40, 44, 56, 230}, {255, 255, 255, 255});
    // The caption spans the stage's top edge, from the menu to the deck, on a canvas of any width.
    const float captionAt[4] = {kCaption[0], kCaption[1], kCaption[2] + canvasWidth - kCanvasWidth, kCaption[3]};
    if (std::string line = caption(); !line.empty()) add(captionAt, line, {20, 24, 32, 235}, {255, 255, 255, 255});
    return out;
}

// Shown holds copies of the rectangles, so the held control is recognised by its top left corner
// rather than by address.
void RecordControls::draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) {
    Letterbox box = Letterbox::fit(outputWidth, outputHeight, canvasWidth);
    for (const Shown& s : shown(canvasWidth)) {
        button(renderer, labels, box, s.rect, s.text, s.fill, s.ink);
        // A held control darkens under the finger, as the scene's do.
        if (held_ && (*held_)[0] == s.rect[0] && (*held_)[1] == s.rect[1])
            drawQuad(renderer, nullptr, box.canvasToOutput() * Affine::translate(s.rect[0], s.rect[1]), s.rect[2], s.rect[3], {0, 0, 0, 110});
    }
}

// The bounds are those of the control's whole box in output pixels, not of the letters inside it.
std::vector<DrawnText> RecordControls::drawnTexts(int outputWidth, int outputHeight, float canvasWidth) const {
    Letterbox box = Letterbox::fit(outputWidth, outputHeight, canvasWidth);
    std::vector<DrawnText> out;
    for (const Shown& s : shown(canvasWidth)) {
        float left, top, right, bottom;
        box.canvasToOutput().apply(s.rect[0], s.rect[1], left, top);
        box.canvasToOutput().apply(s.rect[0] + s.rect[2], s.rect[1] + s.rect[3], right, bottom);
        out.push_back({s.text, kPrint * box.scale, left, top, right, bottom});
    }
    return out;
}

}  // namespace vantor
