/*
 * Drives images, transforms and active switches from keyframed states. A state is normally entered
 * through enter, which applies its tracks at time 0 at once; each Animate call then follows the
 * exits that are due and samples the tracks at the time since entry. nextAnimationChange works out
 * from the same keys and exit when the output can next differ. They share current_, enteredAt_ and
 * the controller that resolve looks up by name.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/assets/animation_controller.h"
#include "platform/registry.h"
#include "platform/ui/image.h"
#include "platform/world.h"

namespace vantor {

namespace {

// Linear between the keys around t; before the first and after the last, the end values.
void sample(const Track& track, Micros t, float out[4], const Track::Key*& step) {
    // Needs at least one key, in time order; parseController sees to both. `step` gets the last
    // key at or before t, or the first key when t is earlier; sprite and active tracks use it
    // unblended.
    const auto& keys = track.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](Micros v, const Track::Key& k) { return v < k.time; });
    if (next == keys.begin()) {
        step = &keys.front();
        std::copy(step->values, step->values + 4, out);
        return;
    }
    auto prev = next - 1;
    step = &*prev;
    if (next == keys.end() || next->time == prev->time) {
        std::copy(prev->values, prev->values + 4, out);
        return;
    }
    // With keys at 0 s and 1 s holding 0 and 10, a t of 0.25 s gives f = 0.25 and an output of
    // 2.5.
    float f = static_cast<float>(t - prev->time) / static_cast<float>(next->time - prev->time);
    for (int i = 0; i < 4; ++i) out[i] = prev->values[i] + (next->values[i] - prev->values[i]) * f;
}

void apply(Object& owner, const Track& track, Micros t) {
    Object* target = &owner;
    if (!track.target.empty()) {
        // Walks the path one child at a time: `a/b` finds a below the owner, then b below a. If a
        // child isn't found, this track alone is skipped.
        std::string_view rest = track.target;
        while (target && !rest.empty()) {
            auto slash = rest.find('/');
            target = target->findChild(std::string(rest.substr(0, slash)));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        if (!target) return;
    }
    float v[4];
    const Track::Key* step = nullptr;
    sample(track, t, v, step);
    Transform& tr = target->transform();
    Image* image = target->getComponent<Image>();
    switch (track.property) {
        case Track::Property::Color:
            if (image) image->animateColor({v[0], v[1], v[2], v[3]});
            break;
        case Track::Property::Alpha:
            if (image) {
                Color c = image->color();
                c.a = v[0];
                image->animateColor(c);
            }
            break;
        case Track::Property::Sprite:
            if (image) image->animateSprite({step->sprite});
            break;
        // Each transform track passes the other two parts back unchanged, so position, rotation
        // and scale tracks on one object combine.
        case Track::Property::Position: tr.loadLocal({v[0], v[1], v[2]}, tr.localRotation(), tr.localScale()); break;
        case Track::Property::Rotation:
            tr.loadLocal(tr.localPosition(), fromZAngle(v[0] * 3.14159265f / 180.f), tr.localScale());
            break;
        case Track::Property::Scale: tr.loadLocal(tr.localPosition(), tr.localRotation(), {v[0], v[1], v[2]}); break;
        case Track::Property::Active:
            // As a scene's own switch: the object's components wake and are told, so what
            // an animation shows starts its own life then.
            if (target != &owner) target->SetActive(step->active);
            break;
    }
}

}  // namespace

const AnimationController* Animator::resolve() {
    // Looked up again only when the controller's name changes. A failed lookup is kept as null
    // too, so it isn't repeated on each frame.
    if (!resolved_ || resolvedName_ != controller_.name) {
        resolved_ = true;
        resolvedName_ = controller_.name;
        controller_data_ = !controller_.none() && world().animations() ? world().animations()->find(controller_.name) : nullptr;
    }
    return controller_data_;
}

void Animator::Awake() {
    // A state entered earlier, by Play for example, is kept here, while OnEnable restarts
    // regardless. Both dereferences rely on parseController refusing a default that isn't a state.
    if (auto* c = resolve(); c && current_.empty()) enter(*c->state(c->defaultState), world().now());
}

void Animator::OnEnable() {
    if (auto* c = resolve()) enter(*c->state(c->defaultState), world().now());
}

void Animator::enter(const AnimationState& s, Micros at) {
    current_ = s.name;
    enteredAt_ = at;
    for (auto& track : s.tracks) apply(object(), track, 0);
}

void Animator::Play(std::string state) {
    world().emitWith("anim.play", object(), [&] { return fmt::quoted(state); });
    // An unknown state leaves the current one running; naming the current one restarts it from
    // time 0.
    if (auto* c = resolve())
        if (auto* s = c->state(state)) enter(*s, world().now());
}

void Animator::SetTrigger(std::string trigger) {
    world().emitWith("anim.trigger", object(), [&] { return fmt::quoted(trigger); });
    // A trigger with no transition from the current state is dropped, not kept for later.
    if (auto* c = resolve())
        if (auto* s = c->follow(current_, trigger)) enter(*s, world().now());
}

void Animator::Animate(Micros now) {
    const AnimationController* c = resolve();
    if (!c) return;
    if (current_.empty()) enter(*c->state(c->defaultState), now);
    const AnimationState* s = c->state(current_);
    // Follow exits that fell due since the last frame, each at its own moment.
    for (int guard = 0; s && !s->exitTo.empty() && now - enteredAt_ >= s->exitAfter && guard < 16; ++guard) {
        // The next state starts when the exit fell due, not at this frame, so late frames add no
        // drift: with entry at 0 and an exit after 1 s, a frame at 1.3 s samples the next state at
        // 0.3 s. The guard stops after 16 exits, so states that exit to each other after 0 s can't
        // hang the frame.
        Micros at = enteredAt_ + s->exitAfter;
        s = c->state(s->exitTo);
        current_ = s->name;
        enteredAt_ = at;
    }
    for (auto& track : s->tracks) apply(object(), track, now - enteredAt_);
}

namespace {

bool interpolates(Track::Property p) { return p != Track::Property::Sprite && p != Track::Property::Active; }

// The next moment a track's output moves after `elapsed` into its state: `elapsed` itself while
// it slides between two different keys, else its next key, else never.
Micros nextTrackChange(const Track& track, Micros elapsed) {
    auto next = std::upper_bound(track.keys.begin(), track.keys.end(), elapsed,
                                 [](Micros v, const Track::Key& k) { return v < k.time; });
    if (next == track.keys.end()) return kNever;
    if (next != track.keys.begin() && interpolates(track.property) &&
        !std::equal(next->values, next->values + 4, (next - 1)->values))
        return elapsed;
    return next->time;
}

}  // namespace

Micros Animator::nextAnimationChange(Micros now) const {
    // Being const, this can't look the controller up, so it answers `now` to ask for an Animate
    // call, which does.
    if (!resolved_ || resolvedName_ != controller_.name || current_.empty()) return now;
    const AnimationState* s = controller_data_ ? controller_data_->state(current_) : nullptr;
    if (!s) return kNever;
    Micros elapsed = now - enteredAt_;
    Micros next = s->exitTo.empty() ? kNever : s->exitAfter;
    for (auto& track : s->tracks) next = std::min(next, nextTrackChange(track, elapsed));
    // Key times count from the state's entry and are shifted to world time here. An overdue exit
    // gives `now` instead of a past moment, and kNever passes through unshifted.
    return next == kNever ? kNever : std::max(now, enteredAt_ + next);
}

VANTOR_BUILTIN_COMPONENT(Animator) {
    bind.field("controller", &Animator::controller_);
    bind.op("Play", &Animator::Play).op("SetTrigger", &Animator::SetTrigger);
}

}  // namespace vantor
