#pragma once
// How the stand-ins of the outside services behave in this run: what each call answers and how
// long, in real seconds, it takes to answer. The defaults are the embedded configuration: every
// service available, remote values present, every ad format filling after a short delay, no
// consent required. assets/config/services.json ships the same values; a run can name another
// file (--services) and a scenario can change single settings (see Set).

#include "platform/core/Status.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/RemoteConfig.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kestrel::platform {

struct AdFormatBehaviour {
    bool Fills = true;
    // The message of the load error when the format does not fill (may be empty).
    std::string Error = "No fill.";
    double LoadSeconds = 0.5;
};

struct ServicesConfig {
    // App SDK.
    DependencyStatus Dependencies = DependencyStatus::Available;
    double DependencySeconds = 0.2;

    // Remote configuration.
    FetchOutcome Fetch = FetchOutcome::Succeeded;
    double FetchSeconds = 0.3;
    double ActivateSeconds = 0.05;
    std::map<std::string, std::string, std::less<>> RemoteValues = DefaultRemoteValues();

    // Ads SDK.
    double InitializeSeconds = 0.3;
    AdFormatBehaviour Banner;
    AdFormatBehaviour BigBanner;
    AdFormatBehaviour Interstitial;
    AdFormatBehaviour Rewarded;
    AdFormatBehaviour AppOpen;
    // How long a full-screen ad stays over the screen before it closes by itself.
    double FullScreenSeconds = 5.0;
    std::string RewardType = "coins";
    double RewardAmount = 1.0;
    std::string PaidCurrency = "USD";
    std::int64_t PaidMicros = 1200;

    // Consent SDK.
    bool ConsentRequired = false;
    bool ConsentFormAvailable = true;
    bool ConsentUpdateFails = false;
    std::string ConsentUpdateError;
    bool ConsentLoadFails = false;
    std::string ConsentLoadError;
    bool ConsentDismissFails = false;
    std::string ConsentDismissError;
    double ConsentSeconds = 0.2;
    // How long the user takes to close a shown consent form.
    double ConsentFormSeconds = 3.0;

    // Push messaging: delivered once a handler is subscribed (empty: none).
    std::string PushToken;
    std::string PushMessage;
    double PushSeconds = 0.5;

    // The remote values the server holds by default: every ad unit and every placement switch on.
    [[nodiscard]] static std::map<std::string, std::string, std::less<>> DefaultRemoteValues();

    // Changes one setting by its dotted name ("remoteConfig.fetch", "ads.interstitial.error",
    // "remoteConfig.values.NextAd", "remoteConfig.remove", "network", ...; the list is in
    // services.json's notes). An error naming the key and value when it is not known.
    Status Set(std::string_view key, std::string_view value);

    // A configuration file: its settings over the embedded defaults. A "remoteConfig.values" object
    // replaces the whole set of remote values. An error names the file and the bad entry; out then
    // holds the defaults and every good entry.
    static Status Load(const std::filesystem::path& path, ServicesConfig& out);
};

} // namespace kestrel::platform
