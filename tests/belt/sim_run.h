#pragma once
// Runs a generated scene through the real headless program, with a script on standard input
// and an asset pack that provides the sprites the scene names.
#include <string>
#include <vector>

#include "support/fixture.h"

namespace vantor::test {

struct SimRun {
    int status = -1;
    std::string trace;
    std::string errors;
};

inline SimRun runScene(const std::string& sceneJson, const std::string& script, const std::string& until,
                       const std::vector<std::string>& sprites) {
    // A 1x1 white PNG.
    static const std::string kPixel(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
        "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb\x03\xfd\xfb\x5e"
        "\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        68);
    TempDir dir;
    dir.write("scene.json", sceneJson);
    for (auto& name : sprites) {
        auto file = dir.path() / "pack" / "sprites" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        dir.write(std::filesystem::relative(file, dir.path()).string(), kPixel);
    }
    std::filesystem::create_directories(dir.path() / "pack");
    SimRun run;
    run.status = runSim({"--headless", "--scene-file", dir.file("scene.json").string(), "--script", "-", "--until", until,
                         "--assets", (dir.path() / "pack").string(), "--settings", dir.file("settings.json").string()},
                        &run.trace, &run.errors, script);
    return run;
}

}  // namespace vantor::test
