#pragma once
// Settings fixed by the build that the game shell needs: the three web pages the home menu opens.
// They live in assets/config/build.json:
//
//     { "links": { "privacyPolicy": "https://...", "gameStorePage": "...", "developerStorePage": "..." } }
//
// A missing or unreadable file, or a missing or non-text field, is reported on the log naming the
// file and the field; the affected addresses stay empty and the links that use them do nothing.

#include <filesystem>
#include <string>

namespace kestrel::platform {
class Log;
}

namespace kestrel::game {

struct BuildSettings {
    // The build settings file under an assets folder.
    static constexpr const char* kRelativePath = "config/build.json";

    std::string PrivacyPolicyUrl;
    std::string GameStorePageUrl;
    std::string DeveloperStorePageUrl;

    // Reads the file; never throws. Problems go to log as errors.
    [[nodiscard]] static BuildSettings Load(const std::filesystem::path& file, platform::Log& log);
};

} // namespace kestrel::game
