#pragma once
#include <cstdlib>
#include <filesystem>

namespace vantor {

// Where the shipped assets and the build's generated art and voices live. VANTOR_ASSETS and
// VANTOR_GENERATED override the built-in places (for an installed copy).
inline std::filesystem::path assetRoot() {
    if (const char* e = std::getenv("VANTOR_ASSETS"); e && *e) return e;
    return VANTOR_ASSET_DIR;
}
inline std::filesystem::path generatedRoot() {
    if (const char* e = std::getenv("VANTOR_GENERATED"); e && *e) return e;
    return VANTOR_GENERATED_DIR;
}

}  // namespace vantor
