/*
 * Reads the ad identifiers from a JSON build file into a settings record, in steps that each end
 * the load early: file, root object, "ads" section, then the single entries.
 */
#include "platform/services/AdsBuildSettings.h"

#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace kestrel::platform {

Status AdsBuildSettings::Load(const std::filesystem::path& buildFile, AdsBuildSettings& out) {
    // Clears values from an earlier load, so every early return below leaves the record empty.
    out = AdsBuildSettings{};
    std::error_code ec;
    if (!std::filesystem::exists(buildFile, ec)) {
        return Status::Ok();
    }
    const Result<std::string> text = ReadTextFile(buildFile);
    if (!text) {
        return text.GetStatus();
    }
    // The last two arguments turn exceptions off and allow comments in the file; malformed text
    // gives a discarded value, tested next.
    const nlohmann::json data = nlohmann::json::parse(text.Value(), nullptr, false, true);
    if (data.is_discarded() || !data.is_object()) {
        return Status::Error(buildFile.string() + ": not a JSON object");
    }
    const auto section = data.find("ads");
    if (section == data.end()) {
        return Status::Ok();
    }
    if (!section->is_object()) {
        return Status::Error(buildFile.string() + ": \"ads\" must be an object");
    }
    const std::pair<const char*, std::string*> fields[] = {
        {"applicationId", &out.ApplicationId},   {"bannerId", &out.BannerId},     {"bigBannerId", &out.BigBannerId},
        {"interstitialId", &out.InterstitialId}, {"rewardedId", &out.RewardedId}, {"appOpenId", &out.AppOpenId},
    };
    // Every good entry is kept; the answer names the last bad one.
    Status result = Status::Ok();
    // With bannerId 7 and appOpenId true, both stay empty, the error names appOpenId, and the
    // string entries are still stored.
    for (const auto& [name, target] : fields) {
        const auto found = section->find(name);
        if (found == section->end()) {
            continue;
        }
        if (!found->is_string()) {
            result = Status::Error(buildFile.string() + ": ads." + name + " must be a string");
            continue;
        }
        *target = found->get<std::string>();
    }
    return result;
}

} // namespace kestrel::platform
