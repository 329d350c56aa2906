#pragma once
#include "platform/component.h"

namespace vantor {

// The one process-wide manager: it survives scene loads and sets the frame rate. A second copy
// (a scene that carries one loaded again) removes its own object.
class GameManager : public Component {
public:
    static constexpr int kTargetFrameRate = 120;

    // The manager, created on an object of its own when none exists in the world.
    static Handle<GameManager> Instance(World& world);

    void Awake() override;
    void Start() override;

private:
    static Handle<GameManager> instance;
};

}  // namespace vantor
