/*
 * Pulls sound from the loopback mixer in chunks and writes it to a WAV file, with `written_`
 * counting the frames already handed over. Nothing is rendered until `open` has succeeded. The
 * first write failure stops further rendering and is reported by `close`.
 */
#include "backend/openal/audio_recorder.h"

#include <algorithm>

#include "backend/openal/al_context.h"

namespace vantor {

namespace {
constexpr int kChunkFrames = 4096;
}

AudioRecorder::~AudioRecorder() {
    if (out_) sf_close(out_);
}

bool AudioRecorder::open(std::string& why) {
    SF_INFO info{};
    info.samplerate = loopback_.rate();
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    out_ = sf_open(file_.c_str(), SFM_WRITE, &info);
    if (!out_) return why = std::string("cannot be written (") + sf_strerror(nullptr) + ")", false;
    chunk_.resize(kChunkFrames * 2);
    return true;
}

void AudioRecorder::renderUntil(Micros time) {
    if (!out_ || !failure_.empty()) return;
    // Counted from time zero, so rounding never builds up: at 44100 Hz, calls for 16667 and then
    // 33333 microseconds write 735 and 734 frames, 1469 in all.
    std::int64_t target = time * loopback_.rate() / 1'000'000;
    while (written_ < target) {
        int n = static_cast<int>(std::min<std::int64_t>(target - written_, kChunkFrames));
        loopback_.render(chunk_.data(), n);
        if (sf_writef_short(out_, chunk_.data(), n) != n) {
            failure_ = std::string("cannot be written (") + sf_strerror(out_) + ")";
            return;
        }
        written_ += n;
    }
}

bool AudioRecorder::close(std::string& why) {
    if (!out_) return why = failure_.empty() ? "not open" : failure_, false;
    int closed = sf_close(out_);
    // Cleared so the destructor does not close the handle again.
    out_ = nullptr;
    if (!failure_.empty()) return why = failure_, false;
    if (closed != 0) return why = "cannot be finished", false;
    return true;
}

}  // namespace vantor
