#include "ai/kit/ActorKit.h"

#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace kestrel::ai::kit {

namespace {

// The kits alive, oldest first (main thread only).
std::vector<ActorKit*>& LiveKits() {
    static std::vector<ActorKit*> kits;
    return kits;
}

// Installs replacement in place of gone's service (everywhere when gone is none).
template <class I> void Replace(I* replacement, const I* gone) {
    if (gone == nullptr || &I::Current() == gone) {
        I::Install(replacement);
    }
}

} // namespace

ActorKit::ActorKit(platform::Engine& engine) : m_aiUtil(engine, m_actors), m_util(engine), m_grenades(engine) {
    LiveKits().push_back(this);
    InstallServices(this, nullptr);
}

ActorKit::~ActorKit() {
    std::vector<ActorKit*>& kits = LiveKits();
    std::erase(kits, this);
    InstallServices(kits.empty() ? nullptr : kits.back(), this);
}

void ActorKit::InstallServices(ActorKit* kit, const ActorKit* gone) {
    Replace<ai::Actors>(kit != nullptr ? &kit->m_actors : nullptr, gone != nullptr ? &gone->m_actors : nullptr);
    Replace<ai::AIUtil>(kit != nullptr ? &kit->m_aiUtil : nullptr, gone != nullptr ? &gone->m_aiUtil : nullptr);
    Replace<ai::Util>(kit != nullptr ? &kit->m_util : nullptr, gone != nullptr ? &gone->m_util : nullptr);
    Replace<ai::CoverSearch>(kit != nullptr ? &kit->m_coverSearch : nullptr,
                             gone != nullptr ? &gone->m_coverSearch : nullptr);
    Replace<ai::GrenadeList>(kit != nullptr ? &kit->m_grenades : nullptr,
                             gone != nullptr ? &gone->m_grenades : nullptr);
}

ActorKit* ActorKit::Find(const platform::Engine& engine) noexcept {
    return engine.GetSystem<ActorKit>();
}

ActorKit& InstallActorKit(platform::Engine& engine) {
    if (ActorKit* existing = ActorKit::Find(engine)) {
        return *existing;
    }
    auto kit = std::make_unique<ActorKit>(engine);
    ActorKit& result = *kit;
    engine.AddSystem(std::move(kit));
    return result;
}

} // namespace kestrel::ai::kit
