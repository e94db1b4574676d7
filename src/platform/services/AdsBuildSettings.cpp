#include "platform/services/AdsBuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace kestrel::platform {

bool AdsBuildSettings::Load(const std::filesystem::path& buildFile, AdsBuildSettings& out, std::string& error) {
    out = AdsBuildSettings{};
    std::ifstream in(buildFile);
    if (!in) {
        return true;
    }
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false, true);
    if (data.is_discarded() || !data.is_object()) {
        error = buildFile.string() + ": not a JSON object";
        return false;
    }
    const auto section = data.find("ads");
    if (section == data.end()) {
        return true;
    }
    if (!section->is_object()) {
        error = buildFile.string() + ": \"ads\" must be an object";
        return false;
    }
    const std::pair<const char*, std::string*> fields[] = {
        {"applicationId", &out.ApplicationId},   {"bannerId", &out.BannerId},     {"bigBannerId", &out.BigBannerId},
        {"interstitialId", &out.InterstitialId}, {"rewardedId", &out.RewardedId}, {"appOpenId", &out.AppOpenId},
    };
    bool ok = true;
    for (const auto& [name, target] : fields) {
        const auto found = section->find(name);
        if (found == section->end()) {
            continue;
        }
        if (!found->is_string()) {
            error = buildFile.string() + ": ads." + name + " must be a string";
            ok = false;
            continue;
        }
        *target = found->get<std::string>();
    }
    return ok;
}

} // namespace kestrel::platform
