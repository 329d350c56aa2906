#pragma once
#include <functional>

#include "platform/services.h"

namespace vantor {

// App services of the windowed program: quitting ends the frame loop after the frame, the
// target frame rate paces it (60 until a scene asks otherwise), and reachability comes from
// the operating system through the given probe.
class WindowServices : public AppServices {
public:
    explicit WindowServices(std::function<bool()> reachable) : reachable_(std::move(reachable)) {}
    void quit() override { quitRequested = true; }
    void setTargetFrameRate(int fps) override { fps_ = fps; }
    int targetFrameRate() const override { return fps_; }
    bool internetReachable() override { return reachable_ ? reachable_() : true; }
    // The rate the pacer keeps: the target, or 60 while none is set.
    int pacedFrameRate() const { return fps_ > 0 ? fps_ : 60; }

    bool quitRequested = false;

private:
    std::function<bool()> reachable_;
    int fps_ = 0;
};

}  // namespace vantor
