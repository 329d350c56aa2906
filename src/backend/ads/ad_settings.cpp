/*
 * Turns the advert settings file into a SimulatedAdSettings value and checks the form of account
 * identifiers. The path goes from choosing the file, through a size-limited read and a JSON parse
 * that does not throw, to a reader that copies one key at a time over the defaults. A bad value
 * costs a warning and leaves its default, so the other keys still count. The identifier checks are
 * separate calls: parsing stores the texts as given.
 */
#include "backend/ads/ad_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input_file.h"
#include "platform/log.h"

namespace vantor {

namespace fs = std::filesystem;
using nlohmann::json;

std::string AdError::text() const { return "code=" + std::to_string(code) + " message=" + message; }

// Tests explicit ranges, so capitals fail: 0a1b2c3d4 passes, while 0A1b2c3d4 and an empty key do
// not.
bool validAppKey(const std::string& key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool validAdUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

namespace {

// Reads the keys of one JSON document into settings, warning once per bad value.
class SettingsReader {
public:
    // Keeps references to the label and the log, so both must outlive the reader; parseAdSettings
    // uses it within a single statement.
    SettingsReader(const std::string& label, Log& log) : label_(label), log_(log) {}

    void read(const json& doc, SimulatedAdSettings& s) {
        if (!doc.is_object()) return warn("", "must be a JSON object");
        // A missing or malformed section comes back as a null value, which the helpers below treat
        // as having no keys. The section's fields then keep their defaults without a warning for
        // each.
        const json& account = member(doc, "account");
        text(account, "account.appKey", "appKey", s.account.appKey);
        text(account, "account.interstitialAdUnitId", "interstitialAdUnitId", s.account.interstitialAdUnitId);
        text(doc, "platformVersion", "platformVersion", s.platformVersion);
        text(doc, "network", "network", s.network);
        text(doc, "caption", "caption", s.caption);
        outcome(doc, s.outcome);
        const json& delays = member(doc, "delays");
        delay(delays, "initialize", s.initializeDelay);
        delay(delays, "load", s.loadDelay);
        delay(delays, "display", s.displayDelay);
        optionalDelay(delays, "infoChanged", s.infoChangedDelay);
        const json& errors = member(doc, "errors");
        error(errors, "initialize", s.initError);
        error(errors, "load", s.loadError);
        error(errors, "display", s.displayError);
    }

private:
    void warn(const std::string& key, const std::string& why) {
        log_.warning(label_ + (key.empty() ? "" : ": " + key) + ": " + why);
    }
    // Returns a reference, so the fallback must outlive the call; a static null value serves for
    // every absent section. An absent section is silent, one of the wrong type warns.
    const json& member(const json& parent, const char* key) {
        static const json none;
        if (!parent.is_object() || !parent.contains(key)) return none;
        const json& j = parent.at(key);
        if (!j.is_object()) {
            warn(key, "must be an object");
            return none;
        }
        return j;
    }
    // The path is only for the warning, the key for the lookup: "account.appKey" tells the user
    // where "appKey" sits. An absent key leaves out untouched.
    void text(const json& parent, const std::string& path, const char* key, std::string& out) {
        if (!parent.is_object() || !parent.contains(key)) return;
        if (parent.at(key).is_string()) out = parent.at(key).get<std::string>();
        else warn(path, "must be a text");
    }
    void delay(const json& parent, const char* key, double& out) {
        if (!parent.is_object() || !parent.contains(key)) return;
        const json& j = parent.at(key);
        // Zero is allowed, and so are whole numbers: 0, 2 and 0.5 pass, while -1 and the text
        // "0.5" warn and keep the old value.
        if (j.is_number() && j.get<double>() >= 0) out = j.get<double>();
        else warn(std::string("delays.") + key, "must be a number of seconds, 0 or more");
    }
    void optionalDelay(const json& parent, const char* key, std::optional<double>& out) {
        if (!parent.is_object() || !parent.contains(key) || parent.at(key).is_null()) return;
        // The -1 marks "nothing accepted", since delay() never stores a negative number. With 1.5
        // in the file, d becomes 1.5 and is stored; with -3, delay() warns, d stays -1 and the
        // optional keeps what it had. An explicit null returns above without a warning.
        double d = -1;
        delay(parent, key, d);
        if (d >= 0) out = d;
    }
    void error(const json& parent, const char* key, AdError& out) {
        if (!parent.is_object() || !parent.contains(key)) return;
        const json& j = parent.at(key);
        std::string path = std::string("errors.") + key;
        if (!j.is_object()) return warn(path, "must be an object with a code and a message");
        // Code and message are read independently, so a bad code still lets a good message
        // through.
        if (j.contains("code")) {
            if (j.at("code").is_number_integer()) out.code = j.at("code").get<int>();
            else warn(path + ".code", "must be a whole number");
        }
        text(j, path + ".message", "message", out.message);
    }
    void outcome(const json& doc, AdOutcome& out) {
        if (!doc.contains("outcome")) return;
        static const std::pair<const char*, AdOutcome> names[] = {{"success", AdOutcome::Success},
                                                                   {"init-failure", AdOutcome::InitFailure},
                                                                   {"load-failure", AdOutcome::LoadFailure},
                                                                   {"display-failure", AdOutcome::DisplayFailure}};
        const json& j = doc.at("outcome");
        // Matching is exact and case-sensitive. A value that is not a text matches no name and
        // reaches the same warning as an unknown one.
        for (auto& [name, value] : names)
            if (j.is_string() && j.get<std::string>() == name) {
                out = value;
                return;
            }
        warn("outcome", "must be success, init-failure, load-failure or display-failure");
    }

    const std::string& label_;
    Log& log_;
};

}  // namespace

SimulatedAdSettings parseAdSettings(const std::string& text, const std::string& label, Log& log) {
    SimulatedAdSettings settings;
    // The false argument turns parse exceptions off: broken text gives a discarded value, which is
    // tested before anything is read from it.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        log.warning(label + ": not valid JSON; the advertising service has no account");
        return settings;
    }
    SettingsReader(label, log).read(doc, settings);
    return settings;
}

SimulatedAdSettings loadAdSettings(const fs::path& file, Log& log) {
    // A pack may supply this file: it is read within the settings' limit, and only if it is a file.
    std::string text, why;
    if (!readInputFile(file, kSettingsFileLimit, text, why)) {
        log.warning(file.string() + ": " + why + "; the advertising service has no account");
        return {};
    }
    return parseAdSettings(text, file.string(), log);
}

fs::path adSettingsFile(const fs::path& assetRoot, const std::optional<fs::path>& pack) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable pack falls back to the shipped file.
    if (pack && fs::is_regular_file(*pack / "ads.json", ec)) return *pack / "ads.json";
    return assetRoot / "ads.json";
}

}  // namespace vantor
