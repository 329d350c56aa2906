#pragma once
#include <SDL.h>

#include <string>

#include "platform/time.h"

namespace vantor {

class LabelCache;

// Controls of the window itself, drawn over the scene and any advert: they take the presses that
// fall on them before anything else does, and the scene never sees those.
class WindowControls {
public:
    virtual ~WindowControls() = default;
    // A press at a canvas point; true when the controls take it, with its moves and release.
    virtual bool press(float x, float y) = 0;
    // The release of a press they took.
    virtual void release() {}
    // What the controls look like now, asked before each picture, so that a change is drawn.
    virtual std::string look() = 0;
    virtual void draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) = 0;
    // When the controls next change by themselves (a clock, a render's progress), or kNever.
    virtual Micros nextChange(Micros now) const = 0;
};

}  // namespace vantor
