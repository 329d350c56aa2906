#pragma once
#include <cstdint>

#include "platform/services.h"
#include "platform/world.h"

namespace vantor {

// App services on the virtual clock: quitting and the frame rate are traced, the network is
// whatever the script last said.
class HeadlessApp : public AppServices {
public:
    explicit HeadlessApp(World& world) : world_(world) {}
    void quit() override {
        world_.emit("app.quit", "");
        quitRequested = true;
    }
    void setTargetFrameRate(int fps) override {
        fps_ = fps;
        world_.emit("app.framerate", std::to_string(fps));
    }
    int targetFrameRate() const override { return fps_; }
    bool internetReachable() override { return online; }

    bool quitRequested = false;
    bool online = true;

private:
    World& world_;
    int fps_ = 0;
};

// The device's wall clock in headless mode: a fixed start, the virtual time, and the moves the
// script made.
class VirtualWallClock : public WallClock {
public:
    explicit VirtualWallClock(World& world) : world_(world) {}
    std::int64_t nowMicros() override { return start + world_.now() + offset; }
    std::int64_t start = 1'767'225'600'000'000;  // 2026-01-01 00:00:00
    std::int64_t offset = 0;

private:
    World& world_;
};

}  // namespace vantor
