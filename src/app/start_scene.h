#pragma once
#include <string>
#include <vector>

#include "app/options.h"

namespace vantor {

class SceneFiles;
class World;

// Loads the scene a run starts on: --scene-file, else --scene from the build's list, else the
// first scene of the build's list. On failure fills `errors` with every problem.
bool loadStartScene(World& world, SceneFiles& scenes, const Options& options, std::vector<std::string>& errors);

}  // namespace vantor
