/*
 * Turns dotted setting names and text values into fields of ServicesConfig. Single changes and
 * file entries share one path: Set calls SetKnown, which picks the field and hands the text to a
 * small parser. Load first resets the target to its defaults, then flattens the JSON into dotted
 * keys and passes nearly all of them through Set as text. Because later entries overwrite earlier
 * ones, the sorted key order decides the outcome where two settings write the same field.
 */
#include "platform/services/ServicesConfig.h"

#include "platform/core/TextFile.h"

#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace kestrel::platform {

namespace {

// Only these exact lower-case words count, a narrower set than ConfigValue::BooleanValue accepts.
// As in the other parsers here, out stays untouched on failure, so a bad value keeps the old
// setting.
bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1" || text == "on" || text == "yes") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0" || text == "off" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

bool ParseSeconds(std::string_view text, double& out) {
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "0.5s" stops at the "s" and fails. Writing the lower
    // bound as !(value >= 0.0) also refuses NaN, which a plain value < 0.0 would let through. Zero
    // and 1.0e6 themselves are accepted.
    if (failure != std::errc{} || end != text.data() + text.size() || !(value >= 0.0) || value > 1.0e6) {
        return false;
    }
    out = value;
    return true;
}

// Unlike ParseSeconds this sets no range, so "-2.5" is accepted.
bool ParseNumber(std::string_view text, double& out) {
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

bool ParseInt64(std::string_view text, std::int64_t& out) {
    std::int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the dot and fails, and a number too large for 64 bits comes back as a
    // failure instead of wrapping.
    if (failure != std::errc{} || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

bool ParseFetch(std::string_view text, FetchOutcome& out) {
    if (text == "succeeded") {
        out = FetchOutcome::Succeeded;
    } else if (text == "failed") {
        out = FetchOutcome::Failed;
    } else if (text == "cancelled") {
        out = FetchOutcome::Cancelled;
    } else {
        return false;
    }
    return true;
}

// Settings of one ad format under "ads.<format>.".
bool SetFormat(AdFormatBehaviour& format, std::string_view field, std::string_view value) {
    if (field == "fills") {
        return ParseBool(value, format.Fills);
    }
    if (field == "error") {
        // Naming an error means the format fails with it; an empty message is a message too.
        format.Error = std::string(value);
        // A later "fills" can undo this. In a file "error" sorts before "fills", so an entry with
        // both an error and "fills": true ends up filling, with the message stored but the format
        // not failing.
        format.Fills = false;
        return true;
    }
    if (field == "seconds") {
        return ParseSeconds(value, format.LoadSeconds);
    }
    return false;
}

// Settings that name an error: setting the message makes the step fail with it.
bool SetFailure(bool& fails, std::string& message, std::string_view value) {
    // The flag can still be switched back by the matching "Fails" setting, which sorts after its
    // "Error" setting in a file.
    message = std::string(value);
    fails = true;
    return true;
}

// Returns false for an unknown key and for a bad value alike, and in both cases leaves config
// unchanged. The order of the tests matters: exact names such as "ads.reward.type" must come
// before the general "ads." branch, which would take "reward" for an ad format and refuse it.
bool SetKnown(ServicesConfig& config, std::string_view key, std::string_view value) {
    constexpr std::string_view kValues = "remoteConfig.values.";
    constexpr std::string_view kAds = "ads.";
    if (key == "app.dependencyStatus") {
        const auto status = ParseDependencyStatus(value);
        if (status) {
            config.Dependencies = *status;
        }
        return status.has_value();
    }
    if (key == "app.seconds") {
        return ParseSeconds(value, config.DependencySeconds);
    }
    if (key == "network") {
        // The only thing the network changes for this game is whether the fetch reaches the server.
        bool up = true;
        if (value == "down" || value == "up") {
            up = value == "up";
        } else if (!ParseBool(value, up)) {
            return false;
        }
        // This writes the same field as "remoteConfig.fetch", so the last one set wins; in a file
        // that is "remoteConfig.fetch", since "network" sorts first.
        config.Fetch = up ? FetchOutcome::Succeeded : FetchOutcome::Failed;
        return true;
    }
    if (key == "remoteConfig.fetch") {
        return ParseFetch(value, config.Fetch);
    }
    if (key == "remoteConfig.seconds") {
        return ParseSeconds(value, config.FetchSeconds);
    }
    if (key == "remoteConfig.activateSeconds") {
        return ParseSeconds(value, config.ActivateSeconds);
    }
    // The size test refuses the bare prefix, which would store a value under an empty name.
    // "remoteConfig.values.NextAd" is stored as "NextAd", and the rest of the key may itself
    // contain dots.
    if (key.starts_with(kValues) && key.size() > kValues.size()) {
        config.RemoteValues.insert_or_assign(std::string(key.substr(kValues.size())), std::string(value));
        return true;
    }
    if (key == "remoteConfig.remove") {
        // Here the value names the entry to drop. Removing a name that is not there still
        // succeeds, so the setting can be repeated.
        if (auto found = config.RemoteValues.find(value); found != config.RemoteValues.end()) {
            config.RemoteValues.erase(found);
        }
        return true;
    }
    // The value is ignored; naming the key is enough.
    if (key == "remoteConfig.clear") {
        config.RemoteValues.clear();
        return true;
    }
    if (key == "ads.initSeconds") {
        return ParseSeconds(value, config.InitializeSeconds);
    }
    if (key == "ads.showSeconds") {
        return ParseSeconds(value, config.FullScreenSeconds);
    }
    if (key == "ads.reward.type") {
        config.RewardType = std::string(value);
        return true;
    }
    if (key == "ads.reward.amount") {
        return ParseNumber(value, config.RewardAmount);
    }
    if (key == "ads.paid.currency") {
        config.PaidCurrency = std::string(value);
        return true;
    }
    if (key == "ads.paid.micros") {
        return ParseInt64(value, config.PaidMicros);
    }
    if (key.starts_with(kAds)) {
        const std::string_view rest = key.substr(kAds.size());
        // For "ads.interstitial.error", rest is "interstitial.error" and the dot is at 12, giving
        // format "interstitial" and field "error". A key with no second dot, such as "ads.banner",
        // names no field and is refused.
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) {
            return false;
        }
        const std::string_view format = rest.substr(0, dot);
        const std::string_view field = rest.substr(dot + 1);
        AdFormatBehaviour* target = format == "banner"         ? &config.Banner
                                    : format == "bigBanner"    ? &config.BigBanner
                                    : format == "interstitial" ? &config.Interstitial
                                    : format == "rewarded"     ? &config.Rewarded
                                    : format == "appOpen"      ? &config.AppOpen
                                                               : nullptr;
        return target != nullptr && SetFormat(*target, field, value);
    }
    if (key == "consent.required") {
        return ParseBool(value, config.ConsentRequired);
    }
    if (key == "consent.formAvailable") {
        return ParseBool(value, config.ConsentFormAvailable);
    }
    if (key == "consent.updateFails") {
        return ParseBool(value, config.ConsentUpdateFails);
    }
    if (key == "consent.updateError") {
        return SetFailure(config.ConsentUpdateFails, config.ConsentUpdateError, value);
    }
    if (key == "consent.loadFails") {
        return ParseBool(value, config.ConsentLoadFails);
    }
    if (key == "consent.loadError") {
        return SetFailure(config.ConsentLoadFails, config.ConsentLoadError, value);
    }
    if (key == "consent.dismissFails") {
        return ParseBool(value, config.ConsentDismissFails);
    }
    if (key == "consent.dismissError") {
        return SetFailure(config.ConsentDismissFails, config.ConsentDismissError, value);
    }
    if (key == "consent.seconds") {
        return ParseSeconds(value, config.ConsentSeconds);
    }
    if (key == "consent.formSeconds") {
        return ParseSeconds(value, config.ConsentFormSeconds);
    }
    if (key == "push.token") {
        config.PushToken = std::string(value);
        return true;
    }
    // An empty text is accepted here, as it is for the token, and means there is none to deliver.
    if (key == "push.message") {
        config.PushMessage = std::string(value);
        return true;
    }
    if (key == "push.seconds") {
        return ParseSeconds(value, config.PushSeconds);
    }
    return false;
}

// A file entry as the text a scenario line would give.
std::string EntryText(const nlohmann::json& value) {
    // Strings are taken as they are, because dump() would wrap them in quotes and the parsers
    // would then refuse them.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number()) {
        // dump() writes the short form, "0.5" where std::to_string gives "0.500000". A whole
        // number written as 1200.0 keeps its fraction and becomes "1200.0", which ParseInt64
        // refuses.
        return nlohmann::json(value.get<double>()).dump();
    }
    return value.dump();
}

// Flattens nested objects into dotted keys, in file order of the parser (sorted keys).
void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::vector<std::pair<std::string, const nlohmann::json*>>& out) {
    // {"ads": {"banner": {"fills": false}}} yields the single key "ads.banner.fills". An empty
    // nested object yields no entry at all.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        // The remote values stay in one piece so that Load can replace the whole set, even with an
        // empty object.
        if (it->is_object() && key != "remoteConfig.values") {
            Flatten(*it, key, out);
        } else {
            // The entry points into the parsed document, which must therefore outlive the list.
            out.emplace_back(key, &*it);
        }
    }
}

} // namespace

std::map<std::string, std::string, std::less<>> ServicesConfig::DefaultRemoteValues() {
    std::map<std::string, std::string, std::less<>> values{
        {"AppId", "ca-app-pub-2222222222222222~2000000000"},     {"Banner", "ca-app-pub-2222222222222222/2000000001"},
        {"BigBanner", "ca-app-pub-2222222222222222/2000000002"}, {"Inter1", "ca-app-pub-2222222222222222/2000000003"},
        {"Rewarded", "ca-app-pub-2222222222222222/2000000004"},  {"AppOpen", "ca-app-pub-2222222222222222/2000000005"},
    };
    for (const char* key : {"HomeAd", "PlayAd", "Rewarded_Ad", "LevelSelectionAd", "ShopAd", "LevelFailedAd",
                            "LetsStartAd", "NextAd", "RestartAd", "PauseAd", "ResumeAd", "LevelCompleteAd"}) {
        // The switches are stored as text, and ConfigValue::BooleanValue reads "true" as on.
        // "Rewarded_Ad" is a switch, separate from the ad unit "Rewarded" above.
        values.emplace(key, "true");
    }
    return values;
}

Status ServicesConfig::Set(std::string_view key, std::string_view value) {
    if (SetKnown(*this, key, value)) {
        return Status::Ok();
    }
    return Status::Error("unknown service setting or bad value: " + std::string(key) + " = \"" + std::string(value) +
                         "\"");
}

Status ServicesConfig::Load(const std::filesystem::path& path, ServicesConfig& out) {
    // Resetting first means that an unreadable file or broken JSON still leaves out holding usable
    // defaults.
    out = ServicesConfig{};
    const Result<std::string> text = ReadTextFile(path);
    if (!text) {
        return text.GetStatus();
    }
    // The last two arguments turn exceptions off, so bad JSON gives a discarded value, and allow
    // comments in the file.
    const nlohmann::json data = nlohmann::json::parse(text.Value(), nullptr, false, true);
    if (data.is_discarded() || !data.is_object()) {
        return Status::Error(path.string() + ": not a JSON object");
    }
    std::vector<std::pair<std::string, const nlohmann::json*>> entries;
    Flatten(data, "", entries);
    // Every good entry is kept; the answer names the last bad one.
    Status result = Status::Ok();
    for (const auto& [key, value] : entries) {
        // Notes are free text for readers; passed on to Set they would be reported as unknown
        // settings.
        if (key == "notes" || key.starts_with("notes.")) {
            continue;
        }
        if (key == "remoteConfig.values") {
            if (!value->is_object()) {
                result = Status::Error(path.string() + ": remoteConfig.values must be an object");
                continue;
            }
            // Clearing comes first so that defaults the file does not list disappear: a file with
            // only "NextAd" leaves exactly one remote value.
            out.RemoteValues.clear();
            for (auto it = value->begin(); it != value->end(); ++it) {
                out.RemoteValues.insert_or_assign(it.key(), EntryText(*it));
            }
            continue;
        }
        // Without this test null would turn into the text "null", which settings that take any
        // string, such as "push.token", would accept.
        if (value->is_null()) {
            result = Status::Error(path.string() + ": null value for " + key);
        } else if (Status set = out.Set(key, EntryText(*value)); !set) {
            result = Status::Error(path.string() + ": " + set.Message());
        }
    }
    return result;
}

} // namespace kestrel::platform
