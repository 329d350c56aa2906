#pragma once
#include <chrono>
#include <optional>

namespace vantor {

// How long a frame may go on making new pictures and labels. Past the deadline the caches leave
// what they have not made yet for a later frame (drawing nothing in its place) and the deadline
// notes it, so the frame is known not to be whole. Each frame makes at least one thing, so a
// picture always comes whole in the end. Without a deadline every frame makes all it draws.
class LoadDeadline {
public:
    using Clock = std::chrono::steady_clock;
    // For the coming frame; none lifts the limit.
    void set(std::optional<Clock::time_point> at) {
        at_ = at;
        made_ = 0;
        leftSome_ = false;
    }
    // May one more thing be made now? A no is noted.
    bool allows() {
        if (made_ == 0 || !at_ || Clock::now() < *at_) return ++made_, true;
        leftSome_ = true;
        return false;
    }
    // Something was left for a later frame since the deadline was set.
    bool leftSome() const { return leftSome_; }

private:
    std::optional<Clock::time_point> at_;
    int made_ = 0;
    bool leftSome_ = false;
};

}  // namespace vantor
