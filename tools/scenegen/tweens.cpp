/*
 * Turns a TweenSpec into a Tween component and builds the JSON arrays for its values.
 */
#include "tweens.h"

namespace scenegen {

void tween(Node& n, const TweenSpec& t) {
    json f = {{"property", t.property}, {"from", t.from}, {"to", t.to}, {"delay", t.delay}, {"duration", t.duration}, {"ease", t.ease}};
    // Loops, yoyo and target are written only when they differ from the TweenSpec defaults.
    if (t.loops != 1) f["loops"] = t.loops;
    if (t.yoyo) f["yoyo"] = true;
    if (t.target) f["target"] = ref(*t.target);
    n.add("Tween", f);
}

json vec(float x, float y, float z) { return json::array({x, y, z}); }
json flat(float s) { return json::array({s, s, 1}); }

}  // namespace scenegen
