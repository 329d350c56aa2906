#pragma once
#include <AL/al.h>

#include <set>
#include <vector>

#include "platform/time.h"

namespace vantor {

class AlContext;

// Sources let go of while they sound. OpenAL stops a source at once, wherever its wave is, and a
// wave cut mid-swing clicks; so a sounding source is turned down instead (the mixer ramps the
// gain to silence over one update), and stopped only once that update is mixed. Stopped, it is
// kept as a spare for the next voice that needs a fresh source.
class SourceFades {
public:
    explicit SourceFades(AlContext& mixer) : mixer_(mixer) {}
    ~SourceFades();
    SourceFades(const SourceFades&) = delete;
    SourceFades& operator=(const SourceFades&) = delete;

    // Playing and already heard: a source the mixer has not reached yet has made no sound, so
    // stopping it at once cuts nothing.
    static bool sounding(ALuint source);
    // Takes a sounding source and starts its fade.
    void fade(ALuint source);
    // Called once a frame: stops the sources whose fade the mixer has done by now.
    void update(Micros now);
    // A stopped source, free to use, or 0 when none is spare.
    ALuint spare();
    // The buffers the fading sources still play.
    void addHeld(std::set<ALuint>& buffers) const;

private:
    struct Fading {
        ALuint source;
        Micros since;  // the first frame that saw it fading; kNever until then
    };
    AlContext& mixer_;
    std::vector<Fading> fading_;
    std::vector<ALuint> spares_;
};

}  // namespace vantor
