#include "summon_show.h"

#include "heroes.h"
#include "tweens.h"

namespace scenegen {

void buildSummonShow(AssetList& assets, Node& stage, float x, float y, const Scene& scene, const Node& calls) {
    Node& shows = stage.child("SummonShow").rect(0, 0, 0, 0);
    for (int hero = 1; hero <= 9; ++hero) {
        std::string group = "Modern" + std::to_string(hero);
        Node& show = shows.child(group).inactive();
        show.rect(0, 0, 0, 0);
        // A block lasts two seconds; the show is gone before the next one's.
        show.add("HideAfterShown", {{"seconds", 1.95}});
        Node& glow = show.child("Glow").rect(x - 380, y - 380, 760, 760);
        glow.image(assets.sprite("effects/spark/" + group, heroLook(group).colour, "", 128, 128), false);
        // Of one property, the later in time comes first (see Tween).
        tween(glow, {"alpha", {0.8}, {0}, 1.3, 0.5, "inQuad"});
        tween(glow, {"alpha", {0}, {0.8}, 0, 0.3, "outQuad"});
        tween(glow, {"rotation", {0}, {120}, 0, 1.9, "linear"});
        Node& emblem = show.child("Emblem").rect(x - 210, y - 210, 420, 420);
        emblem.image(emblemSprite(assets, group), false);
        tween(emblem, {"alpha", {1}, {0}, 1.4, 0.45, "inQuad"});
        tween(emblem, {"alpha", {0}, {1}, 0, 0.2, "outQuad"});
        tween(emblem, {"scale", flat(1), flat(1.08f), 0.55, 0.3, "inOutQuad", 0, true});
        tween(emblem, {"scale", flat(0.3f), flat(1), 0, 0.55, "outBack"});
        tween(emblem, {"position", json::array({0, 260, 0}), json::array({0, 0, 0}), 0, 0.55, "outCubic"});
        tween(emblem, {"rotation", {-90}, {0}, 0, 0.55, "outCubic"});
        // Off and on again: a call played while its show is up starts it over.
        scene.only(group + "FinalSound", &calls).component("AudioSource")["onPlay"] =
            json::array({setActive(show, false), setActive(show, true)});
    }
}

}  // namespace scenegen
