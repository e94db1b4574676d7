#include "platform/services/OutsideServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/detail/StandIns.h"

#include <algorithm>

namespace kestrel::platform {

OutsideServices::OutsideServices(Engine& engine, ServicesConfig config, AdsBuildSettings build)
    : m_engine(&engine), m_config(std::move(config)), m_build(std::move(build)) {
    m_app = detail::MakeStandInAppSdk(*this);
    m_remote = detail::MakeStandInRemoteConfig(*this);
    m_ads = detail::MakeStandInAdsSdk(*this);
    m_consent = detail::MakeStandInConsentSdk(*this);
    m_push = std::make_unique<detail::StandInPushMessaging>(*this);
}

// Defined here because the header only forward-declares the service types, and deleting them
// through unique_ptr needs the complete types.
OutsideServices::~OutsideServices() = default;

namespace {

AdsBuildSettings ReadBuildSettings(Engine& engine) {
    AdsBuildSettings build;
    if (const Status read = AdsBuildSettings::Load(engine.AssetsDir() / "config" / "build.json", build); !read) {
        engine.GetLog().Error(read.Message());
    }
    return build;
}

} // namespace

OutsideServices& OutsideServices::Ensure(Engine& engine) {
    if (auto* existing = engine.GetSystem<OutsideServices>()) {
        return *existing;
    }
    ServicesConfig config;
    const auto file = engine.AssetsDir() / "config" / "services.json";
    // An absent services file is no error: config keeps its defaults and nothing is logged.
    if (std::filesystem::exists(file)) {
        if (const Status read = ServicesConfig::Load(file, config); !read) {
            engine.GetLog().Error(read.Message());
        }
    }
    auto services = std::make_unique<OutsideServices>(engine, std::move(config), ReadBuildSettings(engine));
    OutsideServices& result = *services;
    engine.AddSystem(std::move(services));
    return result;
}

Status OutsideServices::InstallFromFile(Engine& engine, const std::filesystem::path& file) {
    ServicesConfig config;
    Status read = ServicesConfig::Load(file, config);
    if (!read) {
        engine.GetLog().Error(read.Message());
    }
    // Replacing only the configuration keeps references to the services valid; the build settings
    // already held are not read again.
    if (auto* existing = engine.GetSystem<OutsideServices>()) {
        existing->m_config = std::move(config);
    } else {
        engine.AddSystem(std::make_unique<OutsideServices>(engine, std::move(config), ReadBuildSettings(engine)));
    }
    return read;
}

Status OutsideServices::Set(std::string_view key, std::string_view value) {
    if (Status set = m_config.Set(key, value); !set) {
        return set;
    }
    // The cast holds because the constructor always fills m_push with this type. Delivery comes
    // after m_config.Set, so it uses the new value.
    auto& push = static_cast<detail::StandInPushMessaging&>(*m_push);
    if (key == "push.token") {
        push.DeliverToken(m_config.PushToken);
    } else if (key == "push.message") {
        push.DeliverMessage(PushMessage{"kestrel-city-server", m_config.PushMessage});
    }
    return Status::Ok();
}

Status OutsideServices::LoadFile(const std::filesystem::path& file) {
    ServicesConfig config;
    Status read = ServicesConfig::Load(file, config);
    m_config = std::move(config);
    return read;
}

void OutsideServices::After(double seconds, OwnerId owner, std::function<void()> task) {
    const double now = m_engine->GetTime().RealTime();
    // A negative delay counts as zero. The rising order number breaks ties, so two tasks due at
    // the same moment run in the order they were scheduled.
    m_pending.push_back(Task{now + std::max(0.0, seconds), ++m_order, owner, std::move(task)});
}

void OutsideServices::Cancel(OwnerId owner) noexcept {
    if (owner == 0) {
        return;
    }
    std::erase_if(m_pending, [owner](const Task& task) { return task.Owner == owner; });
    // EndFrame may be walking m_running by index right now, so its tasks are only marked, never
    // erased.
    for (Task& task : m_running) {
        if (task.Owner == owner) {
            task.Cancelled = true;
        }
    }
}

void OutsideServices::EndFrame() {
    // A batch still in m_running means this call came from inside one of its tasks; going on would
    // overwrite that batch.
    if (m_pending.empty() || !m_running.empty()) {
        return;
    }
    const double now = m_engine->GetTime().RealTime() + Time::kWaitSlack;
    const auto notDue =
        std::stable_partition(m_pending.begin(), m_pending.end(), [now](const Task& task) { return task.Due <= now; });
    if (notDue == m_pending.begin()) {
        return;
    }
    // The due tasks leave m_pending before the first one runs, so a task that calls After cannot
    // disturb this loop.
    m_running.assign(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(notDue));
    m_pending.erase(m_pending.begin(), notDue);
    std::sort(m_running.begin(), m_running.end(),
              [](const Task& a, const Task& b) { return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order; });
    // Tasks scheduled by these go to m_pending and wait for a later frame; a task may cancel the
    // ones after it (an ad destroyed by its own close event).
    for (std::size_t i = 0; i < m_running.size(); ++i) {
        if (m_running[i].Cancelled) {
            continue;
        }
        // Moving the function out releases what it captured at the end of this pass, not at the
        // end of the batch.
        auto run = std::move(m_running[i].Run);
        try {
            run();
        } catch (const std::exception& failure) {
            m_engine->GetLog().Error(std::string("Outside service completion failed: ") + failure.what());
        }
    }
    m_running.clear();
}

} // namespace kestrel::platform
