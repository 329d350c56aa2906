#pragma once
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/time.h"

namespace vantor {

class AlContext;

// Writes what a loopback context mixes into a 16-bit stereo WAV file, on the virtual clock:
// `renderUntil(t)` mixes exactly the samples from the last call up to time t, so a play made in a
// frame at time t sounds from sample floor(t * rate / 1000000) on.
class AudioRecorder {
public:
    AudioRecorder(AlContext& loopback, std::filesystem::path file) : loopback_(loopback), file_(std::move(file)) {}
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    bool open(std::string& why);
    void renderUntil(Micros time);
    // Finishes the file; false with the reason when it could not all be written.
    bool close(std::string& why);
    std::int64_t framesWritten() const { return written_; }

private:
    AlContext& loopback_;
    std::filesystem::path file_;
    SNDFILE* out_ = nullptr;
    std::int64_t written_ = 0;
    std::string failure_;
    std::vector<std::int16_t> chunk_;
};

}  // namespace vantor
