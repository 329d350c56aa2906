#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/advert_service.h"

namespace vantor {

class Log;

// How a simulated advert goes: every step succeeds, or the named step fails.
enum class AdOutcome { Success, InitFailure, LoadFailure, DisplayFailure };

struct AdError {
    int code = 0;
    std::string message;
    std::string text() const;
};

// Everything the simulated advertising service is told by assets/ads.json: the app's account,
// the delays of its steps on the virtual clock, how the steps end, and the errors they report.
struct SimulatedAdSettings {
    AdAccount account;
    std::string platformVersion;
    AdOutcome outcome = AdOutcome::Success;
    double initializeDelay = 0, loadDelay = 0, displayDelay = 0;
    std::optional<double> infoChangedDelay;  // after a load; none: the ad info never changes
    AdError initError, loadError, displayError;
    std::string network;
    std::string caption;  // what the advert card says
};

// Reads the settings from JSON text; each problem is one warning naming `label` and the key,
// and leaves that value at its default.
SimulatedAdSettings parseAdSettings(const std::string& text, const std::string& label, Log& log);
// Reads a settings file; an unreadable file is one warning and the defaults (no account).
SimulatedAdSettings loadAdSettings(const std::filesystem::path& file, Log& log);
// The settings file in effect: a user's asset pack may replace the shipped assets/ads.json.
std::filesystem::path adSettingsFile(const std::filesystem::path& assetRoot, const std::optional<std::filesystem::path>& pack);

// The account's identifiers have fixed forms: the app key 9 lower-case hexadecimal digits, the
// ad-unit id 16 lower-case letters and digits.
bool validAppKey(const std::string& key);
bool validAdUnitId(const std::string& id);

}  // namespace vantor
