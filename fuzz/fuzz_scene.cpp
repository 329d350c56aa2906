// Any bytes as a scene file: the reader must refuse or build, never crash; what it builds must
// run a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scene/scene_reader.h"
#include "platform/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::World world;
    vantor::SceneBuild build = vantor::readScene(world, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", nullptr);
    if (!build.ok()) return 0;
    std::vector<vantor::ObjectRef> roots;
    for (auto& r : build.roots) {
        roots.push_back(r->handle());
        world.adoptRoot(std::move(r));
    }
    for (auto& r : roots)
        if (r.exists()) world.activate(*r);
    for (int k = 0; k < 4; ++k) world.runFrame(vantor::frameTime(k, 120));
    return 0;
}
