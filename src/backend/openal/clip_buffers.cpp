/*
 * Keeps decoded clips by name in OpenAL buffers, with a running total of their bytes. get loads a
 * missing clip and stamps it with a rising play count, and trim uses those stamps to free the
 * oldest first.
 */
#include "backend/openal/clip_buffers.h"

#include "backend/assets/asset_loading.h"
#include "backend/openal/clip_decoder.h"
#include "platform/assets/asset_store.h"
#include "platform/log.h"

namespace vantor {

ClipBuffers::~ClipBuffers() {
    for (auto& [name, entry] : buffers_)
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
}

std::string ClipBuffers::load(const std::string& name) {
    // A clip that failed before is also present, with buffer 0, so it is neither decoded nor
    // reported again.
    if (buffers_.count(name)) return {};
    std::size_t bytes = 0;
    AssetDecoder<ALuint> decode = [&bytes](const std::filesystem::path& file, std::string& why) -> std::optional<ALuint> {
        auto pcm = decodeClip(file, why);
        if (!pcm) return std::nullopt;
        // Clears any earlier error, so the check after the upload sees only these calls.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        bytes = pcm->samples.size() * sizeof(std::int16_t);
        alBufferData(buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->samples.data(),
                     static_cast<ALsizei>(bytes), pcm->rate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return why = "OpenAL refuses its samples", std::nullopt;
        }
        return buffer;
    };
    std::string problem;
    Entry& entry = buffers_[name];
    entry.buffer = loadAsset("clip", name, assets_.clipSources(name), decode, log_, problem).value_or(0);
    // A refused upload can leave its size in bytes, so the size counts only when a buffer exists.
    entry.bytes = entry.buffer ? bytes : 0;
    entry.playedAt = ++plays_;
    bytes_ += entry.bytes;
    return problem;
}

ALuint ClipBuffers::get(const std::string& name) {
    auto it = buffers_.find(name);
    if (it == buffers_.end()) {
        if (std::string problem = load(name); !problem.empty()) log_.warning(problem + "; it plays silence");
        it = buffers_.find(name);
    }
    it->second.playedAt = ++plays_;
    return it->second.buffer;
}

void ClipBuffers::trim(const std::set<ALuint>& held) {
    if (bytes_ <= budget_) return;
    // Sorted by play count, oldest first. Erasing from a map leaves iterators to other entries
    // valid, so those stored here survive the erasures below.
    std::multimap<std::uint64_t, std::map<std::string, Entry>::iterator> byAge;
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it)
        if (it->second.bytes) byAge.emplace(it->second.playedAt, it);
    for (auto& [age, it] : byAge) {
        if (bytes_ <= budget_) break;
        // Held buffers are passed over, so the total can stay above the budget.
        if (held.count(it->second.buffer)) continue;
        alDeleteBuffers(1, &it->second.buffer);
        bytes_ -= it->second.bytes;
        buffers_.erase(it);
    }
}

}  // namespace vantor
