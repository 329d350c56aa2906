#include "backend/openal/clip_buffers.h"

#include "backend/assets/asset_loading.h"
#include "backend/openal/clip_decoder.h"
#include "platform/assets/asset_store.h"
#include "platform/log.h"

namespace vantor {

ClipBuffers::~ClipBuffers() {
    for (auto& [name, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
}

std::string ClipBuffers::load(const std::string& name) {
    if (buffers_.count(name)) return {};
    AssetDecoder<ALuint> decode = [](const std::filesystem::path& file, std::string& why) -> std::optional<ALuint> {
        auto pcm = decodeClip(file, why);
        if (!pcm) return std::nullopt;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->samples.data(),
                     static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)), pcm->rate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return why = "OpenAL refuses its samples", std::nullopt;
        }
        return buffer;
    };
    std::string problem;
    buffers_[name] = loadAsset("clip", name, assets_.clipSources(name), decode, log_, problem).value_or(0);
    return problem;
}

ALuint ClipBuffers::get(const std::string& name) {
    auto it = buffers_.find(name);
    if (it == buffers_.end()) {
        if (std::string problem = load(name); !problem.empty()) log_.warning(problem + "; it plays silence");
        it = buffers_.find(name);
    }
    return it->second;
}

}  // namespace vantor
