#pragma once
// The ads part of the build configuration (assets/config/build.json, section "ads"): the ads
// SDK's application identifier and the default ad unit identifiers that the ads manager falls
// back on when remote configuration cannot be had.

#include "platform/core/Status.h"

#include <filesystem>
#include <string>

namespace kestrel::platform {

struct AdsBuildSettings {
    std::string ApplicationId;
    std::string BannerId;
    std::string BigBannerId;
    std::string InterstitialId;
    std::string RewardedId;
    std::string AppOpenId;

    // Reads the "ads" section; a missing file or section leaves everything empty. An error naming
    // the file and the entry when the file cannot be read as settings (out keeps the good entries).
    static Status Load(const std::filesystem::path& buildFile, AdsBuildSettings& out);
};

} // namespace kestrel::platform
