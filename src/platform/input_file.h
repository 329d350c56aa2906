#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace vantor {

// The largest files the program reads whole: scenes, scripts and stored settings.
inline constexpr std::uintmax_t kSceneFileLimit = 64u << 20;
inline constexpr std::uintmax_t kScriptFileLimit = 16u << 20;
inline constexpr std::uintmax_t kSettingsFileLimit = 1u << 20;

// A text read whole keeps at least this much room past its end (its string's capacity), so a
// parser that reads in blocks can read it where it lies.
inline constexpr std::size_t kInputPadding = 64;

// What kind of thing a path names, in words for a message: "a directory", "a FIFO", "a device",
// "a socket"; empty for a regular file or nothing at all.
std::string notAFile(const std::filesystem::path& path);

// Reads a whole file a user named. Refuses (false, the cause in `why`, without the file's name)
// anything but a regular file, and one over `limit` bytes; opening never blocks, even on a FIFO.
bool readInputFile(const std::filesystem::path& file, std::uintmax_t limit, std::string& text, std::string& why);

// "12 MB" or "512 KB", for limits in messages.
std::string byteSize(std::uintmax_t bytes);

}  // namespace vantor
