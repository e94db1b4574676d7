#pragma once
// An engine with the service stand-ins on short delays and an ads manager built like its
// template: the manager object with its two loading covers as hidden children.

#include "ads/GoogleAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/OutsideServices.h"
#include "platform/store/PrefStore.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ads::testing {

// Delays short enough that the whole start-up chain is over within a second.
inline platform::ServicesConfig FastServices() {
    platform::ServicesConfig config;
    config.DependencySeconds = 0.1;
    config.FetchSeconds = 0.1;
    config.ActivateSeconds = 0.0;
    config.InitializeSeconds = 0.1;
    for (auto* format : {&config.Banner, &config.BigBanner, &config.Interstitial, &config.Rewarded, &config.AppOpen}) {
        format->LoadSeconds = 0.1;
    }
    config.FullScreenSeconds = 1.0;
    config.ConsentSeconds = 0.1;
    config.ConsentFormSeconds = 0.5;
    config.PushSeconds = 0.1;
    return config;
}

inline platform::AdsBuildSettings TestBuild() {
    return platform::AdsBuildSettings{"build-app",   "build-banner",   "build-big",
                                      "build-inter", "build-rewarded", "build-appopen"};
}

class AdsFixture : public ::testing::Test {
protected:
    platform::Engine engine{kestrel::testing::QuietSettings()};
    platform::OutsideServices* services = nullptr;
    GoogleAds* ads = nullptr;
    platform::SceneObject* adLoadingPanel = nullptr;
    platform::SceneObject* appOpenLoadPanel = nullptr;

    // Installs the stand-ins; call before CreateManager to change their behaviour.
    void InstallServices(platform::ServicesConfig config = FastServices()) {
        auto owned = std::make_unique<platform::OutsideServices>(engine, std::move(config), TestBuild());
        services = owned.get();
        engine.AddSystem(std::move(owned));
    }

    GoogleAds& CreateManager() {
        if (services == nullptr) {
            InstallServices();
        }
        auto& object = engine.CreateObject("AdsManager");
        adLoadingPanel = &engine.CreateObject("AdLoadingPanel", &object.GetTransform());
        adLoadingPanel->SetShown(false);
        appOpenLoadPanel = &engine.CreateObject("AppOpenLoadPanel", &object.GetTransform());
        appOpenLoadPanel->SetShown(false);
        ads = &object.AddComponent<GoogleAds>();
        ads->AdLoadingPanel = adLoadingPanel;
        ads->AppOpenLoadPanel = appOpenLoadPanel;
        return *ads;
    }

    // The manager started and every ad of the start-up chain loaded.
    GoogleAds& StartedManager() {
        CreateManager();
        RunSeconds(1.0);
        return *ads;
    }

    void RunSeconds(double seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0 + 0.5)); }

    void Set(std::string_view key, std::string_view value) {
        const platform::Status set = services->Set(key, value);
        ASSERT_TRUE(set) << set.Message();
    }

    platform::Log& GetLog() { return engine.GetLog(); }
    platform::PrefStore& Prefs() { return engine.GetPrefs(); }

    // The log's texts from the first line equal to `from` on (everything when empty).
    std::vector<std::string> LinesSince(std::string_view from = {}) {
        std::vector<std::string> texts;
        bool on = from.empty();
        for (const auto& line : GetLog().Lines()) {
            on = on || line.Text == from;
            if (on) {
                texts.push_back(line.Text);
            }
        }
        return texts;
    }

    [[nodiscard]] int CountOf(std::string_view text) {
        const auto& lines = GetLog().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [text](const platform::LogLine& line) { return line.Text == text; }));
    }

    [[nodiscard]] bool HasError(std::string_view text) {
        const auto& lines = GetLog().Lines();
        return std::any_of(lines.begin(), lines.end(), [text](const platform::LogLine& line) {
            return line.Level == platform::LogLevel::Error && line.Text == text;
        });
    }
};

} // namespace kestrel::ads::testing
