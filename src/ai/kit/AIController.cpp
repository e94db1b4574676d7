/*
 * Runs one character's State from the component callbacks. Creation seeds the state, finds the
 * actor and resolves the brain; enabling enters the host in two static lists; each update
 * refreshes the brain and view settings before advancing the state. Hits and alerts feed only this
 * host's state, whereas spawning, death and resurrection go to every listed host. The lists hold
 * plain pointers, so a host must leave both before it is gone.
 */
#include "ai/kit/AIController.h"

#include "ai/kit/ActorKit.h"
#include "ai/kit/BrainCatalogue.h"
#include "ai/kit/KitActor.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrel::ai {
namespace {

// Seeds are drawn from 1 upwards within the int range, so the cast to unsigned keeps their value.
constexpr int kMaxSeed = std::numeric_limits<int>::max();

} // namespace

// State, _actor and _hasSpawned are left at their defaults. The generation travels with Brain, so
// a copy of an old template still notices in Update that the catalogue has changed since.
AIController::AIController(const AIController& other)
    : platform::Component(other), platform::CharacterListener(other), StateHost(other), Brain(other.Brain),
      FieldOfView(other.FieldOfView), ViewDistance(other.ViewDistance), AimError(other.AimError),
      m_brainName(other.m_brainName), m_brainGeneration(other.m_brainGeneration) {}

// Normally unlisted by then (disabled before destruction); a host destroyed while still listed
// leaves no entry behind. Its object may already be gone, so the entry is found by value.
AIController::~AIController() {
    if (const auto found = std::find(_all.begin(), _all.end(), this); found != _all.end()) {
        _all.erase(found);
        std::erase_if(_map, [this](const auto& entry) { return entry.second == this; });
    }
}

AIController* AIController::Get(const platform::Object* sceneObject) {
    const auto found = _map.find(sceneObject);
    return found != _map.end() ? found->second : nullptr;
}

KitRef<StateHost> AIController::FindHost(const ObjectRef& sceneObject) {
    AIController* host = Get(sceneObject.Get());
    return host != nullptr ? KitRef<StateHost>(host, host) : KitRef<StateHost>();
}

void AIController::AtCreation() {
    // The spread of the state's perception timers follows the engine's seed, so a scene loaded
    // again with the same seed perceives on the same frames.
    State.SetRandomSeed(static_cast<std::uint32_t>(GetEngine().GetRandom().Range(1, kMaxSeed)));
    auto* actor = GetSceneObject().FindComponent<kit::Actor>();
    _actor = actor != nullptr ? KitRef<ai::Actor>(actor) : KitRef<ai::Actor>();
    // A copy that already carries its template's brain skips the lookup.
    if (!m_brainName.empty() && Brain == nullptr) {
        // Recorded even if the lookup fails, so Update tries the name again only once the
        // catalogue's generation moves on.
        m_brainGeneration = BrainCatalogue::Generation();
        platform::Result<std::shared_ptr<const ai::Brain>> found = BrainCatalogue::Find(GetEngine(), m_brainName);
        if (found) {
            Brain = std::move(found).Value();
        } else {
            GetEngine().GetLog().Error("object \"" + GetSceneObject().GetName() +
                                       "\", component AIController, field \"Brain\": " + found.Message());
        }
    }
    if (Brain != nullptr) {
        State.FieldOfView = FieldOfView;
        State.ViewDistance = ViewDistance;
        State.Setup(Brain, _actor);
    }
}

void AIController::OnEnable() {
    StateHost::Install(&AIController::FindHost);
    // With two hosts on one object the last enabled takes the map entry, while both stay in _all.
    _map[&GetSceneObject()] = this;
    _all.push_back(this);
}

void AIController::OnDisable() {
    Unregister();
}

void AIController::OnDestroy() {
    // After OnDisable this finds nothing left to remove.
    Unregister();
}

// A second host on the same object may have replaced this one's entry: that entry stays.
void AIController::Unregister() noexcept {
    // The map key is the owner's address, so it can be looked up only while there is an owner.
    if (HasOwner()) {
        if (const auto found = _map.find(&GetSceneObject()); found != _map.end() && found->second == this) {
            _map.erase(found);
        }
    }
    if (const auto found = std::find(_all.begin(), _all.end(), this); found != _all.end()) {
        _all.erase(found);
    }
}

void AIController::Update() {
    if (!m_brainName.empty() && m_brainGeneration != BrainCatalogue::Generation()) {
        // Set before the lookup: a failure keeps the current brain and is not retried each frame.
        m_brainGeneration = BrainCatalogue::Generation();
        if (platform::Result<std::shared_ptr<const ai::Brain>> found = BrainCatalogue::Find(GetEngine(), m_brainName)) {
            Brain = std::move(found).Value();
        }
    }
    // Compares identity, so this catches a reloaded brain as well as one assigned to the field
    // from outside.
    if (Brain.get() != State.Brain()) {
        State.Setup(Brain, _actor);
    }
    if (ai::Actor* actor = _actor.Get()) {
        if (BaseGun* gun = actor->Weapon().Gun.Get()) {
            gun->AddErrorThisFrame(AimError);
        }
    }
    // Waits for the first update, when the state has its brain and the host is listed, so it hears
    // its own announcement. Disabling and enabling again does not repeat it.
    if (!_hasSpawned) {
        Announce(AIEvent::Spawned);
        _hasSpawned = true;
    }
    // Copied every frame, so changes to the component's fields take effect at the next update.
    State.FieldOfView = FieldOfView;
    State.ViewDistance = ViewDistance;
    State.Update(GetEngine().GetTime().DeltaTime());
}

void AIController::Announce(AIEvent type) {
    EventDesc desc;
    desc.Type = type;
    desc.Value0 = Value(ObjectRef(&GetSceneObject()));
    // By index: no feed adds or removes hosts, but the list is the one every host walks.
    for (std::size_t i = 0; i < _all.size(); ++i) {
        _all[i]->State.Feed(desc, false);
    }
}

void AIController::OnHit(const platform::Hit& hit) {
    State.Feed(AIEvent::GetHit, Value(hit.Position, ValueType::Vector3), Value(hit.Normal, ValueType::Vector3),
               Value(hit.Attacker.Get()), false);
}

void AIController::OnAlert(const platform::GeneratedAlert& alert) {
    const kit::ActorKit* kit = kit::ActorKit::Find(GetEngine());
    // Without an installed kit the empty world stands in, so the registry lookup below still has
    // something to ask.
    const ai::World& world = kit != nullptr ? kit->World() : ai::World::None();
    GeneratedAlert heard;
    heard.Position = alert.Position;
    // Converted by number: the platform's and the AI's alert types must keep matching values.
    heard.Type = static_cast<AlertType>(alert.Type);
    heard.Object = ObjectRef(alert.Object.Get());
    heard.Actor = alert.Actor ? world.Registry->Get(ObjectRef(alert.Actor.Get())) : KitRef<IBaseActor>();
    Hear(heard);
}

void AIController::Hear(const GeneratedAlert& alert) {
    State.Feed(alert);
}

void AIController::OnDead() {
    Announce(AIEvent::Dead);
}

void AIController::OnResurrect() {
    Announce(AIEvent::Resurrected);
}

} // namespace kestrel::ai
