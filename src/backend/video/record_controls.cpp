#include "backend/video/record_controls.h"

#include "backend/render/label_cache.h"
#include "backend/render/letterbox.h"
#include "backend/render/quad.h"
#include "backend/video/recording_files.h"
#include "platform/world.h"

namespace vantor {

namespace {

bool inside(const float (&r)[4], float x, float y) { return x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3]; }

void button(SDL_Renderer* renderer, LabelCache& labels, const Letterbox& box, const float (&r)[4], const std::string& text,
            SDL_Color fill, SDL_Color ink) {
    drawQuad(renderer, nullptr, box.canvasToOutput() * Affine::translate(r[0], r[1]), r[2], r[3], fill);
    auto l = labels.get(text, static_cast<int>(26 * box.scale), static_cast<int>((r[2] - 8) * box.scale), LabelCache::Align::Center);
    if (!l.texture) return;
    float w = l.width / box.scale, h = l.height / box.scale;
    drawQuad(renderer, l.texture, box.canvasToOutput() * Affine::translate(r[0] + (r[2] - w) / 2, r[1] + (r[3] - h) / 2), w, h, ink);
}

std::string clockText(Micros t) {
    long long s = t / kMicrosPerSecond;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
    return buffer;
}

}  // namespace

RecordControls::RecordControls(World& world, Setup setup)
    : world_(world), setup_(std::move(setup)), recorder_(setup_.session), saver_(setup_.program, setup_.replayArgs) {
    if (!setup_.notice) setup_.notice = [](const std::string&) {};
}

bool RecordControls::press(float x, float y) {
    held_ = nullptr;
    if (inside(kRecord, x, y)) {
        held_ = &kRecord;
        toggleRecording();
        return true;
    }
    if (offersVideo() && inside(kSave, x, y)) {
        held_ = &kSave;
        bool saved = saver_.recording() == *lastRecording_ && saver_.state() == VideoSaver::State::Done;
        if (saved && setup_.open) setup_.open(saver_.video());
        else if (saver_.state() != VideoSaver::State::Running && !saved) saveVideo();
        return true;
    }
    if (offersDownload() && inside(kSave, x, y)) {
        held_ = &kSave;
        setup_.open(*lastRecording_);
        return true;
    }
    return false;
}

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

std::string RecordControls::saveLabel() const {
    if (saver_.state() != VideoSaver::State::Running && saver_.recording() != *lastRecording_) return "Save as video";
    switch (saver_.state()) {
        case VideoSaver::State::Running: return "Saving " + std::to_string(saver_.percent()) + "%";
        case VideoSaver::State::Done: return setup_.open ? "Open folder" : "Video saved";
        case VideoSaver::State::Failed: return "Video failed";
        default: return "Save as video";
    }
}

std::string RecordControls::recordLabel() const {
    return recorder_.recording() ? "Stop " + clockText(world_.now() - recorder_.startedAt()) : "Record";
}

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
    std::string save = offersVideo() ? saveLabel() : offersDownload() ? "Download" : "";
    return recordLabel() + "|" + (recorder_.recording() ? "" : save) + "|" + caption() + (held_ == &kRecord ? "|held record" : held_ == &kSave ? "|held save" : "");
}

Micros RecordControls::nextChange(Micros now) const {
    // A render's progress is looked at a few times a second; a recording's clock ticks each second.
    Micros next = saver_.state() == VideoSaver::State::Running ? now + 200'000 : kNever;
    if (now < captionUntil_) next = std::min(next, captionUntil_);
    if (recorder_.recording()) {
        Micros elapsed = now - recorder_.startedAt();
        next = std::min(next, now + kMicrosPerSecond - elapsed % kMicrosPerSecond);
    }
    return next;
}

void RecordControls::draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) {
    Letterbox box = Letterbox::fit(outputWidth, outputHeight, canvasWidth);
    if (recorder_.recording()) button(renderer, labels, box, kRecord, recordLabel(), {200, 30, 40, 255}, {255, 255, 255, 255});
    else button(renderer, labels, box, kRecord, recordLabel(), {40, 44, 56, 230}, {255, 90, 90, 255});
    if (offersVideo() && !recorder_.recording()) button(renderer, labels, box, kSave, saveLabel(), {40, 44, 56, 230}, {255, 255, 255, 255});
    if (offersDownload() && !recorder_.recording()) button(renderer, labels, box, kSave, "Download", {40, 44, 56, 230}, {255, 255, 255, 255});
    // A held control darkens under the finger, as the scene's do.
    if (held_) drawQuad(renderer, nullptr, box.canvasToOutput() * Affine::translate((*held_)[0], (*held_)[1]), (*held_)[2], (*held_)[3], {0, 0, 0, 110});
    if (std::string line = caption(); !line.empty()) button(renderer, labels, box, kCaption, line, {20, 24, 32, 235}, {255, 255, 255, 255});
}

}  // namespace vantor
