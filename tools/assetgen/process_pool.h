#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Runs every command (argv[0] looked up on PATH, never through a shell), several at once.
// Returns, for each command, whether it started and exited with status 0.
std::vector<bool> runAll(const std::vector<std::vector<std::string>>& commands, int parallel);

}  // namespace assetgen
