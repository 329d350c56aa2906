#pragma once
#include <AL/al.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "backend/assets/asset_limits.h"

namespace vantor {

class AssetStore;
class Log;

// The clips as OpenAL buffers, decoded when first played and shared by every player that plays
// it. The decoded samples are held to a budget: past it, the clips played longest ago that no
// source holds give way, and are decoded again when next played. Needs a current OpenAL context
// for its whole life.
class ClipBuffers {
public:
    static constexpr std::size_t kDefaultBudgetBytes = kSoundBudgetBytes;
    ClipBuffers(const AssetStore& assets, Log& log, std::size_t budgetBytes = kDefaultBudgetBytes)
        : assets_(assets), log_(log), budget_(budgetBytes) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // Decodes a clip now; returns what is wrong with its shipped file, or nothing.
    std::string load(const std::string& name);
    // A clip's buffer, decoded on first use (a problem then is a warning); 0 plays silence.
    ALuint get(const std::string& name);
    bool overBudget() const { return bytes_ > budget_; }
    // While over the budget, frees the buffers played longest ago, leaving those `held`.
    void trim(const std::set<ALuint>& held);
    std::size_t heldBytes() const { return bytes_; }

private:
    struct Entry {
        ALuint buffer = 0;
        std::size_t bytes = 0;
        std::uint64_t playedAt = 0;
    };
    const AssetStore& assets_;
    Log& log_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t plays_ = 0;
    std::map<std::string, Entry> buffers_;
};

}  // namespace vantor
