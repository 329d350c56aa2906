#include "swipes.h"

namespace scenegen {

namespace {
// A see-through surface that takes touches, so a drag that starts on it (and not on a picture
// that lets touches through to the canvas) is the area's.
void swipeSurface(Node& area, json left, json right) {
    area.image("").colour(1, 1, 1, 0);
    area.add("SwipeArea", {{"onSwipeLeft", std::move(left)}, {"onSwipeRight", std::move(right)}});
}
}  // namespace

void wireSwipes(Scene& scene) {
    // Either way across the stage flips the face, as the swipe control does.
    const json flip = scene.only("DriverSwipImg").component("Button")["onClick"];
    swipeSurface(scene.only("Stage"), flip, flip);
    for (const char* deck : {"CardSelecter", "OstrelCardSelecter"}) {
        Node& d = scene.only(deck);
        swipeSurface(scene.only("Pages", &d), json::array({call(d, "SelectPlateController", "Next")}),
                     json::array({call(d, "SelectPlateController", "Back")}));
    }
}

}  // namespace scenegen
