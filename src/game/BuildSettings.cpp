#include "game/BuildSettings.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace kestrel::game {

namespace {

struct LinkField {
    std::string_view Name;
    std::string BuildSettings::*Member;
};

constexpr LinkField kLinkFields[] = {
    {"privacyPolicy", &BuildSettings::PrivacyPolicyUrl},
    {"gameStorePage", &BuildSettings::GameStorePageUrl},
    {"developerStorePage", &BuildSettings::DeveloperStorePageUrl},
};

} // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file, platform::Log& log) {
    BuildSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.Error(fmt::format("Build settings {}: cannot open the file; the home menu's web links do nothing",
                              file.string()));
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        log.Error(
            fmt::format("Build settings {}: not a JSON object; the home menu's web links do nothing", file.string()));
        return settings;
    }
    const auto links = root.find("links");
    if (links == root.end() || !links->is_object()) {
        log.Error(fmt::format("Build settings {}: field \"links\" is missing or not an object; the home menu's "
                              "web links do nothing",
                              file.string()));
        return settings;
    }
    for (const LinkField& field : kLinkFields) {
        const auto value = links->find(field.Name);
        if (value == links->end() || !value->is_string() || value->get_ref<const std::string&>().empty()) {
            log.Error(fmt::format("Build settings {}: field \"links.{}\" is missing or not a non-empty text; "
                                  "that link does nothing",
                                  file.string(), field.Name));
            continue;
        }
        settings.*field.Member = value->get<std::string>();
    }
    return settings;
}

} // namespace kestrel::game
