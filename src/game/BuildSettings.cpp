/*
 * Turns a JSON file into a settings value, degrading step by step rather than failing. Load reads
 * the text, parses it and finds the "links" object; a problem at one of these stages logs one
 * error and returns with the addresses empty. From there a table drives the work, so a bad field
 * costs only its own address.
 */
#include "game/BuildSettings.h"

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string_view>

namespace kestrel::game {

namespace {

// Pairs a JSON key with the member that receives its text; a further link needs only its member
// and a row in the table below.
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
    const platform::Result<std::string> text = platform::ReadTextFile(file);
    if (!text) {
        log.Error(fmt::format("Build settings {}: cannot open the file ({}); the home menu's web links do nothing",
                              file.string(), text.Message()));
        return settings;
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // catches; otherwise parse would throw out of Load.
    const nlohmann::json root = nlohmann::json::parse(text.Value(), nullptr, /*allow_exceptions=*/false);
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
        // The order matters: get_ref throws on a value that is not a string, so is_string has to
        // come first.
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
