#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/world.h"

namespace vantor {

// Scenes that wait for the page's data: the page starts with the title's files only and fetches
// the devices' after the first frame, so a scene asked for before they are all there is held
// (the screen stays as it is) and asked for again once they are.
class WaitingScenes : public SceneSource {
public:
    WaitingScenes(SceneSource& scenes, std::function<bool()> ready) : scenes_(scenes), ready_(std::move(ready)) {}

    bool loadByName(World& world, const std::string& name) override {
        if (ready_()) return scenes_.loadByName(world, name);
        held_ = Request{name, -1};
        return true;
    }
    bool loadByIndex(World& world, int index) override {
        if (ready_()) return scenes_.loadByIndex(world, index);
        held_ = Request{{}, index};
        return true;
    }
    bool waiting() const { return held_.has_value(); }
    // Asks for the held scene again, once the data is there; true when it did.
    bool release(World& world) {
        if (!held_ || !ready_()) return false;
        Request r = *std::exchange(held_, std::nullopt);
        if (r.index >= 0) world.requestScene(r.index);
        else world.requestScene(r.name);
        return true;
    }

private:
    struct Request {
        std::string name;
        int index = -1;
    };
    SceneSource& scenes_;
    std::function<bool()> ready_;
    std::optional<Request> held_;
};

}  // namespace vantor
