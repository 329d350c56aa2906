/*
 * Maps the time since an object was shown to linear and eased progress and hands both to the
 * subclass's show(). OnEnable stamps the start and draws time zero, then Animate redraws until
 * progressAt reports rest. From there resting_ stops both the drawing and the requests for frames
 * until the next showing.
 */
#include "util/motion.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/world.h"

namespace vantor::util {

namespace {

float linearEase(float u) { return u; }

}  // namespace

void Motion::Awake() { resolveEase(); }

void Motion::resolveEase() {
    if (auto named = easeNamed(ease)) {
        ease_ = *named;
        return;
    }
    log().warning(object().path() + ": no ease \"" + ease + "\"; it moves linearly");
    ease_ = linearEase;
}

void Motion::OnEnable() {
    if (!ease_) resolveEase();
    shownAt_ = world().now();
    resting_ = false;
    world().emitWith(traceEvent(), object(), [this] { return traceValues(); });
    showAt(0);
}

void Motion::OnDisable() {
    // Hidden mid-way, what it moved rests where the motion would have ended.
    if (!resting_) show(ease_(progressAt(kNever).u), progressAt(kNever).u);
    resting_ = true;
}

// With delay 0.5, duration 1, loops 2 and yoyo, 1.75 s gives running 1.25 s, plays 1 and u = 1 -
// 0.25 = 0.75; from 2.5 s on it rests at 0, because the second play runs backwards.
Motion::Progress Motion::progressAt(Micros sinceShown) const {
    Micros start = secondsToMicros(std::max(0.f, delay));
    // At least one microsecond, since play is a divisor below.
    Micros play = std::max<Micros>(1, secondsToMicros(std::max(0.f, duration)));
    if (sinceShown < start) return {0, false};
    Micros running = sinceShown == kNever ? kNever : sinceShown - start;
    Micros plays = running / play;
    bool last = loops > 0 && plays >= loops;
    if (last || (running == kNever && loops > 0)) {
        bool backwards = yoyo && (loops - 1) % 2 == 1;
        return {backwards ? 0.f : 1.f, true};
    }
    if (running == kNever) return {0, false};  // an endless motion has no end to rest at
    float u = static_cast<float>(static_cast<double>(running % play) / static_cast<double>(play));
    if (yoyo && plays % 2 == 1) u = 1 - u;
    return {u, false};
}

void Motion::showAt(Micros sinceShown) {
    Progress p = progressAt(sinceShown);
    show(ease_(p.u), p.u);
    resting_ = p.resting;
}

void Motion::Animate(Micros now) {
    if (!resting_) showAt(now - shownAt_);
}

Micros Motion::nextAnimationChange(Micros now) const {
    if (resting_) return kNever;
    Micros start = dueAfter(shownAt_, secondsToMicros(std::max(0.f, delay)));
    return std::max(now, start);
}

}  // namespace vantor::util
