/*
 * Judges from header figures alone whether a picture or clip fits its memory budget. Each check
 * returns the end of a sentence for the caller to put a name before, or nothing when the asset
 * fits.
 */
#include "backend/assets/asset_limits.h"

#include "platform/input_file.h"

namespace vantor {

namespace {

// Most significant byte first: 00 00 01 00 gives 256. The caller must ensure that at + 4 bytes
// exist.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::optional<std::string> pictureRefusal(std::string_view bytes) {
    // The signature, then the header chunk (IHDR), which a PNG must begin with.
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each).
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return "is not a PNG picture";
    const std::uint64_t width = bigEndian32(bytes, 16), height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0) return "is a PNG of no pixels";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Checking the sides first also keeps the product below from overflowing 64 bits. 3072x2048 at
    // 4 bytes is exactly 24 MiB and passes.
    if (width > kLongestPictureSide || height > kLongestPictureSide)
        return "is " + size + " pixels, over the limit of " + std::to_string(kLongestPictureSide) + " a side";
    if (width * height * 4 > kPictureBudgetBytes)
        return "is " + size + " pixels, more than the picture budget of " + byteSize(kPictureBudgetBytes) + " holds";
    return std::nullopt;
}

std::optional<std::string> clipRefusal(std::int64_t frames, int channels, int rate) {
    if (channels < 1 || channels > 16 || rate < 1000 || rate > 384000) return "has an unsupported number of channels or rate";
    if (frames < 0) return "states no length";
    // Computed in double, so a huge frame count cannot overflow. In stereo, 4194304 frames fill
    // the 16 MiB exactly.
    const double bytes = static_cast<double>(frames) * channels * 2;
    if (bytes > static_cast<double>(kSoundBudgetBytes)) {
        char said[96];
        std::snprintf(said, sizeof said, "states %d channel(s) at %d Hz for %.0f s", channels, rate, static_cast<double>(frames) / rate);
        return std::string(said) + ", more than the sound budget of " + byteSize(kSoundBudgetBytes) + " holds";
    }
    return std::nullopt;
}

}  // namespace vantor
