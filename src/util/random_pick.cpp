/*
 * Both components draw an index from the world's random source through pick, and return early on
 * an empty list to keep its precondition. A drawn entry that no longer exists is passed over
 * without a second draw.
 */
#include "util/random_pick.h"

#include "platform/registry.h"
#include "platform/world.h"
#include "util/object_lists.h"

namespace vantor::util {

namespace {
// Uniform in 0 .. count - 1; count is at least 1.
std::size_t pick(World& world, std::size_t count) {
    return static_cast<std::size_t>(world.random().range(0, static_cast<int>(count)));
}
}  // namespace

void RandomList::RandomImpact() {
    if (ListRandom.empty()) return;
    // Hiding runs before the draw, so a shown object that is picked again goes off and on, and a
    // picked entry without an object leaves the whole list hidden.
    for (const ObjectRef& o : ListRandom)
        if (o.exists() && o->activeSelf()) o->SetActive(false);
    setActive(ListRandom[pick(world(), ListRandom.size())], true);
}

void RandomSoundPlayer::PlayRandomSound() {
    if (SoundOn.empty()) return;
    const Ref<AudioSource>& sound = SoundOn[pick(world(), SoundOn.size())];
    if (sound.exists()) sound->Play();
}

VANTOR_COMPONENT(RandomList) {
    bind.field("ListRandom", &RandomList::ListRandom);
    bind.op("RandomImpact", &RandomList::RandomImpact);
}

VANTOR_COMPONENT(RandomSoundPlayer) {
    bind.field("SoundOn", &RandomSoundPlayer::SoundOn);
    bind.op("PlayRandomSound", &RandomSoundPlayer::PlayRandomSound);
}

}  // namespace vantor::util
