#pragma once
#include <string>

#include "support/fixture.h"

namespace vantor::test {

// The crest-pad fixture scene (fixtures/crest_pad.json): the pad with every field spelt out,
// its buttons bound to its operations, and the belt controller it reads gun mode from. The
// belt controller's own references (card component, variant switcher, belt parts) play no part
// here, so they are pointed at stand-ins under an inactive "StandIns" root, made from the
// registry's field lists, instead of being written into the file.
std::string padSceneJson(bool gunMode = false);

// Writes the completed scene into a folder, for vantor-sim; returns its path.
std::string writePadScene(const TempDir& dir, bool gunMode = false);

}  // namespace vantor::test
