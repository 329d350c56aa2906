#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/time.h"

namespace vantor {

// One keyframed property of an animation state.
struct Track {
    enum class Property { Color, Alpha, Sprite, Position, Rotation, Scale, Active };
    struct Key {
        Micros time = 0;
        float values[4] = {0, 0, 0, 0};
        std::string sprite;
        bool active = true;
    };
    std::string target;  // child path below the animated object; empty for the object itself
    Property property = Property::Color;
    std::vector<Key> keys;  // in time order
};

struct AnimationState {
    std::string name;
    std::vector<Track> tracks;
    std::string exitTo;  // empty: stay
    Micros exitAfter = 0;
};

struct Transition {
    std::string trigger;
    std::string from;  // "*" for any state
    std::string to;
};

// Named states, triggers leading to states, and per state a few keyframed tracks.
struct AnimationController {
    std::string defaultState;
    std::map<std::string, AnimationState> states;
    std::vector<Transition> transitions;

    const AnimationState* state(const std::string& name) const;
    // The state a trigger leads to from a state, or nullptr.
    const AnimationState* follow(const std::string& from, const std::string& trigger) const;
};

// Reads a controller file's text; on failure returns nothing and says why in `error`.
std::optional<AnimationController> parseController(const std::string& text, std::string& error);

// Controllers by asset name.
class AnimationLibrary {
public:
    virtual ~AnimationLibrary() = default;
    virtual const AnimationController* find(const std::string& name) = 0;
};

}  // namespace vantor
