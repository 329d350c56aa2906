#include "app/scene_file_reload.h"

#include <system_error>
#include <utility>

#include "platform/scene/scene_files.h"
#include "platform/world.h"

namespace vantor {

SceneFileReload::SceneFileReload(World& world, SceneFiles& scenes, std::filesystem::path file, Clock::duration interval)
    : world_(world), scenes_(scenes), file_(std::move(file)), interval_(interval), seen_(stampNow()) {}

SceneFileReload::Stamp SceneFileReload::stampNow() const {
    std::error_code ec;
    Stamp s;
    s.size = std::filesystem::file_size(file_, ec);
    if (ec) return {};
    s.written = std::filesystem::last_write_time(file_, ec);
    if (ec) return {};
    s.present = true;
    return s;
}

bool SceneFileReload::poll(Clock::time_point now) {
    if (now < nextLook_) return false;
    nextLook_ = now + interval_;
    Stamp stamp = stampNow();
    // An editor that saves by writing a new file and renaming it leaves a moment with no file:
    // that is no change yet, and the file that then appears is.
    if (stamp == seen_ || !stamp.present) return false;
    seen_ = stamp;
    std::error_code ec;
    if (scenes_.activeFile() != std::filesystem::absolute(file_, ec)) return false;  // shown again when it is next loaded
    world_.log().info("scene: " + file_.string() + " changed, loading it again");
    // Replaced at the end of the frame, as every scene change is; a file that does not load
    // leaves the scene on screen and logs why.
    world_.requestScene(world_.activeSceneName());
    return true;
}

}  // namespace vantor
