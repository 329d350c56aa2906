#pragma once
#include <AL/al.h>

#include <map>
#include <string>

namespace vantor {

class AssetStore;
class Log;

// The clips as OpenAL buffers, each decoded once and shared by every player that plays it.
// Needs a current OpenAL context for its whole life.
class ClipBuffers {
public:
    ClipBuffers(const AssetStore& assets, Log& log) : assets_(assets), log_(log) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // Decodes a clip now; returns what is wrong with its shipped file, or nothing.
    std::string load(const std::string& name);
    // A clip's buffer, decoded on first use (a problem then is a warning); 0 plays silence.
    ALuint get(const std::string& name);

private:
    const AssetStore& assets_;
    Log& log_;
    std::map<std::string, ALuint> buffers_;
};

}  // namespace vantor
