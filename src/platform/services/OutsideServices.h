#pragma once
// The stand-ins of the outside services (app SDK, remote configuration, ads SDK, consent SDK,
// push messaging) as one engine subsystem. Each call completes after its configured delay of
// real time; completions are delivered at the end of a frame (EndFrame), on the main thread,
// never inside the call that asked for them. A completion that a completion schedules waits at
// least for the next frame.
//
// Ownership: the engine owns this system; the services hand out objects (banner views, ads,
// consent forms) that their callers own. Such an object cancels its pending events when it is
// destroyed, so callbacks never reach a dead object. Scene objects die before the engine's
// systems, so every such object is gone before this is.

#include "platform/core/EngineSystem.h"
#include "platform/services/AdsBuildSettings.h"
#include "platform/services/ServicesConfig.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class AdsSdk;
class AppSdk;
class ConsentSdk;
class Engine;
class PushMessaging;
class RemoteConfig;

class OutsideServices final : public EngineSystem {
public:
    using OwnerId = std::uint64_t;

    OutsideServices(Engine& engine, ServicesConfig config, AdsBuildSettings build = {});
    ~OutsideServices() override;
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    // The engine's services, installing them when it has none: from the assets' config/services.json
    // and config/build.json, with the embedded defaults where a file is missing (a bad file is
    // reported in the log and its good entries kept).
    static OutsideServices& Ensure(Engine& engine);
    // Installs services from this configuration file (the --services option); an error, also
    // logged, when the file is bad (the services then run on what could be read).
    static Status InstallFromFile(Engine& engine, const std::filesystem::path& file);

    [[nodiscard]] AppSdk& App() noexcept { return *m_app; }
    [[nodiscard]] RemoteConfig& Remote() noexcept { return *m_remote; }
    [[nodiscard]] AdsSdk& Ads() noexcept { return *m_ads; }
    [[nodiscard]] ConsentSdk& Consent() noexcept { return *m_consent; }
    [[nodiscard]] PushMessaging& Push() noexcept { return *m_push; }

    [[nodiscard]] const ServicesConfig& Config() const noexcept { return m_config; }
    [[nodiscard]] const AdsBuildSettings& Build() const noexcept { return m_build; }
    // Changes one behaviour from now on (see ServicesConfig::Set). "push.token" and "push.message"
    // also deliver the token or a message to the subscribed handler.
    Status Set(std::string_view key, std::string_view value);
    // Replaces the whole configuration with a file's (over the defaults); an error when it is bad.
    Status LoadFile(const std::filesystem::path& file);

    // The full-screen ad over the screen ("interstitial", "rewarded", "app-open"), or empty.
    [[nodiscard]] const std::string& Overlay() const noexcept { return m_overlay; }
    // Completions still on their way.
    [[nodiscard]] std::size_t PendingCount() const noexcept { return m_pending.size(); }

    // --- For the stand-ins ---------------------------------------------------------------------
    [[nodiscard]] Engine& GetEngine() const noexcept { return *m_engine; }
    [[nodiscard]] OwnerId NewOwner() noexcept { return ++m_lastOwner; }
    // Runs task after this many real seconds, at the end of a frame; owner 0 is never cancelled.
    void After(double seconds, OwnerId owner, std::function<void()> task);
    // Drops every task of owner still waiting.
    void Cancel(OwnerId owner) noexcept;
    void SetOverlay(std::string overlay) { m_overlay = std::move(overlay); }

    void EndFrame() override;

private:
    struct Task {
        double Due;
        std::uint64_t Order;
        OwnerId Owner;
        std::function<void()> Run;
        bool Cancelled = false;
    };

    Engine* m_engine;
    ServicesConfig m_config;
    AdsBuildSettings m_build;
    std::unique_ptr<AppSdk> m_app;
    std::unique_ptr<RemoteConfig> m_remote;
    std::unique_ptr<AdsSdk> m_ads;
    std::unique_ptr<ConsentSdk> m_consent;
    std::unique_ptr<PushMessaging> m_push;
    std::vector<Task> m_pending;
    std::vector<Task> m_running;
    std::uint64_t m_order = 0;
    OwnerId m_lastOwner = 0;
    std::string m_overlay;
};

} // namespace kestrel::platform
