#pragma once
#include "app/options.h"

namespace vantor {

// Exit status: 0 done; 2 bad command line; 3 scene failed to load; 4 bad script line; 5 no video
// could be made (no ffmpeg or encoder, or encoding failed).
inline constexpr int kExitOk = 0, kExitUsage = 2, kExitScene = 3, kExitScript = 4, kExitVideo = 5;

int runHeadless(const Options& options);
int runWindowed(const Options& options);

}  // namespace vantor
