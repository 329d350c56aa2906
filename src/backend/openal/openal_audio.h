#pragma once
#include <AL/al.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "backend/openal/al_context.h"
#include "backend/openal/clip_buffers.h"
#include "backend/openal/source_fades.h"
#include "platform/audio_device.h"

namespace vantor {

class AssetStore;
class Log;

// The sound players' voices on OpenAL: one source per player, playing a shared clip buffer with
// its own pitch, loop flag and volume. Calls reach OpenAL at once, inside the frame that makes them.
// A stop, or a restart, of a player that sounds fades its clip out over a few milliseconds on
// the old source while the player goes on with a fresh one, so it ends without a click.
class OpenALAudio : public AudioDevice {
public:
    OpenALAudio(std::unique_ptr<AlContext> context, const AssetStore& assets, Log& log,
                std::size_t clipBudgetBytes = ClipBuffers::kDefaultBudgetBytes);
    ~OpenALAudio() override;

    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const std::string& clip, float pitch, bool loop, float volume) override;
    void stop(int voice) override;
    void setPitch(int voice, float pitch) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) override;
    void update(Micros now) override { fades_->update(now); }

    // Decodes a clip now; returns what is wrong with its shipped file, or nothing.
    std::string load(const std::string& clip) { return clips_->load(clip); }
    AlContext& context() { return *context_; }
    std::size_t clipBytes() const { return clips_->heldBytes(); }

private:
    ALuint source(int voice) const;
    ALuint newSource();
    // The voice's source, ready to stop or restart: a sounding one is handed to the fades and
    // the voice given a fresh one (or, with none to spare, keeps its own and cuts).
    ALuint quietSource(int voice);
    // The buffers sources are playing or holding paused; stopped sources let go of theirs.
    std::set<ALuint> buffersInUse();
    std::unique_ptr<AlContext> context_;
    std::unique_ptr<ClipBuffers> clips_;
    std::unique_ptr<SourceFades> fades_;
    Log& log_;
    std::map<int, ALuint> sources_;  // 0: OpenAL had no source left; the voice stays silent
    int next_ = 1;
    bool warnedSources_ = false;
};

}  // namespace vantor
