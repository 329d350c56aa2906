/*
 * Plays a script against a world frame by frame in virtual time. Script events reach the app, the
 * clock and the front end's callbacks through hooks, which the player calls from the world's input
 * step.
 */
#include "backend/headless/headless_runner.h"

#include "backend/headless/script_player.h"

namespace vantor {

void HeadlessRunner::run(const std::vector<ScriptEvent>& script, std::optional<Micros> until) {
    // Without a limit the run ends at the last event's time, or at 0 for an empty script, which
    // still runs frame 0.
    Micros end = until ? *until : (script.empty() ? 0 : script.back().time);
    ScriptPlayer::Hooks hooks;
    hooks.network = [this](bool online) { app_.online = online; };
    hooks.clock = [this](Micros shift) { clock_.offset += shift; };
    hooks.quit = [this] { app_.quit(); };
    hooks.back = back;
    hooks.pointer = pointer;
    hooks.recordMark = recordMark;
    hooks.screenshot = screenshot;
    hooks.adControl = adControl;
    ScriptPlayer player(world_, script, std::move(hooks));
    world_.inputStep = [&] { player.deliverDue(world_.now()); };
    for (std::int64_t k = 0;; ++k) {
        Micros t = frameTime(k, fps_);
        if (t > end && (until || player.finished())) break;  // with --until, later lines never come
        world_.runFrame(t);
        ++frames_;
        if (afterFrame) afterFrame(t);
        if (app_.quitRequested || player.failure() || (stopRequested && stopRequested())) break;
    }
    // The input step refers to the local player, so it must be cleared before returning.
    world_.inputStep = nullptr;
    failure_ = player.failure();
}

}  // namespace vantor
