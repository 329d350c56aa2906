#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// What one picture or clip may cost, checked from its file's header before anything is decoded,
// so no size a file states is trusted for memory. A picture's pixels (4 bytes each) and a clip's
// samples (2 bytes each, every channel) may fill at most the whole budget the window holds them
// to; a file is read whole within the same limit.
inline constexpr std::size_t kPictureBudgetBytes = 24u << 20;
inline constexpr std::size_t kSoundBudgetBytes = 16u << 20;
inline constexpr int kLongestPictureSide = 8192;  // the renderers' largest texture

// Why a PNG's stated size is refused, or nothing when it fits; also refuses what is no PNG.
std::optional<std::string> pictureRefusal(std::string_view bytes);
// Why a clip of this shape is refused, or nothing when its samples fit the budget.
std::optional<std::string> clipRefusal(std::int64_t frames, int channels, int rate);

}  // namespace vantor
