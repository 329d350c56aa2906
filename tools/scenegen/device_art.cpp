/*
 * Builds a device's moving details as child nodes of the body passed in, registering their
 * pictures with the asset list on the way. The glint and the shot start inactive, so showing one
 * sets its timed parts going, and its HideAfterShown then puts it away for the next time.
 */
#include "device_art.h"

#include "tweens.h"

namespace scenegen {

void addStrap(AssetList& assets, Node& beltBody) {
    Node& strap = beltBody.child("Strap").rect(-40, 300, 1180, 170);
    // Over 300 wide, so the picture is listed at 590x85 and stretched over this rect.
    strap.image(assets.sprite("belt/strap", "#3a3a44", "", 1180, 170), false);
}

Node& addGlint(AssetList& assets, Node& buckle, float w, float h) {
    Node& glint = buckle.child("Glint").inactive();
    glint.rect(0, 0, w, h);
    // Outlasts the sweep and the fade, which both end at 0.45 s (0.3 + 0.15).
    glint.add("HideAfterShown", {{"seconds", 0.5}});
    Node& streak = glint.child("Streak").rect(w / 2 - 45, 0, 90, h);
    streak.image(assets.sprite("belt/glint", "#ffffff", "", 120, 440), false).rotation(20);
    // Of one property, the later in time comes first (see Tween).
    tween(streak, {"alpha", {1}, {0}, 0.3, 0.15, "linear"});
    tween(streak, {"alpha", {0}, {1}, 0, 0.1, "outQuad"});
    tween(streak, {"position", vec(-w * 0.38f, 0), vec(w * 0.38f, 0), 0, 0.45, "inOutQuad"});
    return glint;
}

Node& addShot(AssetList& assets, Node& gunBody, float muzzleX, float muzzleY) {
    Node& shot = gunBody.child("Shot").inactive();
    // Zero-sized at the body's origin, so muzzleX and muzzleY hold unchanged for the children.
    shot.rect(0, 0, 0, 0);
    shot.add("HideAfterShown", {{"seconds", 0.6}});
    addBuzz(shot, 60);
    // The gun kicks back (to the right, away from its muzzle) and settles where it was.
    tween(shot, {"position", vec(0, 0), vec(46, -10), 0, 0.28, "pulse", 1, false, &gunBody});
    Node& flash = shot.child("Flash").rect(muzzleX - 130, muzzleY - 130, 260, 260);
    flash.image(assets.sprite("effects/spark/Muzzle", "#ffb040", "", 128, 128), false);
    tween(flash, {"alpha", {1}, {0}, 0.05, 0.3, "inQuad"});
    tween(flash, {"scale", vec(0.3f, 0.3f), vec(1.7f, 1.7f), 0, 0.3, "outCubic"});
    Node& sparks = shot.child("Sparks").rect(muzzleX, muzzleY, 0, 0);
    sparks.add("Burst", {{"fromRadius", 20}, {"toRadius", 200}, {"duration", 0.35}, {"ease", "outCubic"}, {"spread", 0.5},
                         {"fromScale", 0.8}, {"toScale", 0.3}, {"angle", 150}});
    // Naming one sprite eight times works because the asset list accepts a repeated identical
    // entry; a differing one throws.
    for (int i = 0; i < 8; ++i) sparks.child("Spark" + std::to_string(i + 1)).rect(-70, -12, 140, 24).image(assets.sprite("effects/ray/Muzzle", "#ffb040", "", 128, 128), false);
    return shot;
}

void addBuzz(Node& parent, int milliseconds, float delay) {
    json f = {{"milliseconds", milliseconds}, {"onShow", true}};
    // A zero or negative delay is left out of the component's fields.
    if (delay > 0) f["delay"] = delay;
    parent.add("Vibrate", f);
}

}  // namespace scenegen
