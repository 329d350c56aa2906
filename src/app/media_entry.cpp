// The media module's entry points, which the program finds by name when it opens the module.
#include "app/headless_main.h"
#include "app/headless_media.h"
#include "app/media_module.h"

namespace {

std::unique_ptr<vantor::HeadlessOutputs> makeHeadlessMedia(vantor::World& world, const vantor::AssetStore& assets,
                                                           const vantor::Options& options,
                                                           const std::vector<vantor::ScriptEvent>& script,
                                                           vantor::RunFiles& files) {
    return std::make_unique<vantor::HeadlessMedia>(world, assets, options, script, files);
}

}  // namespace

extern "C" {
extern const vantor::MediaModule vantor_media_module;
const vantor::MediaModule vantor_media_module{&vantor::runWindowed, &makeHeadlessMedia};
}
