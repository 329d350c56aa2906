#pragma once

namespace vantor {

class SimulatedAdService;
class World;

// The back key of every front end (Escape and the back key in the window, the browser's back
// gesture on the page, `back` in a headless script) goes back one level: a shown advert closes
// first; otherwise the scene's BackNavigator presses its topmost close control that is on
// screen; a scene without one quits, as the back key of a plain screen does. Traced as
// input.back. `ads` may be null.
void pressBack(World& world, SimulatedAdService* ads);

}  // namespace vantor
