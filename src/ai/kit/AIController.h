#pragma once
// AIController: the component that makes a character AI-driven. It sits next to the character's
// actor (kit::Actor), names the brain to run, owns the character's State, sets it up, updates it
// once per frame, hands it the hits and alerts the character receives (the kit's CharacterListener
// notifications), tells every host when this character spawns, dies or comes back, and adds the
// aiming error to the character's gun.
//
// Every enabled host is listed process-wide (_map by scene object, _all in order of enabling), so
// that states find their friends (the StateHost lookup it installs) and announcements reach every
// AI character.
//
// A host on an object without an actor still runs: its state is set up without a character, so it
// sees and finds nothing and commands no one, while its announcements are made as for any host.
//
// Scene data: "Brain" (a name of the BrainCatalogue, normally the asset path of a brain file such
// as "brains/Sentry.json"; a name it cannot give a brain for is an error logged once at creation
// naming the object and the catalogue's reason, and the host runs no brain and stands still),
// "FieldOfView",
// "ViewDistance", "AimError". Owned by its scene object; main thread only.

#include "ai/model/Brain.h"
#include "ai/runtime/State.h"
#include "ai/runtime/StateHost.h"
#include "ai/world/Actor.h"
#include "ai/world/KitRef.h"
#include "platform/core/Component.h"
#include "platform/kit/CharacterListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrel::platform {
class ComponentRegistry;
} // namespace kestrel::platform

namespace kestrel::ai {

class AIController final : public platform::Component, public platform::CharacterListener, public StateHost {
public:
    static constexpr std::string_view kTypeName = "AIController";

    AIController() = default;
    // A copy from a template takes the designer's fields only: a new state, not yet spawned.
    AIController(const AIController& other);
    AIController& operator=(const AIController&) = delete;
    ~AIController() override;

    // Fields in declared order.
    std::shared_ptr<const ai::Brain> Brain;
    ai::State State;
    float FieldOfView = 200.0f;
    float ViewDistance = 40.0f;
    float AimError = 2.0f;
    // Reserved: nothing reads or writes it.
    std::shared_ptr<const ai::Brain> _activeBrain;
    KitRef<ai::Actor> _actor;
    bool _hasSpawned = false;

    // The enabled host on a scene object, or nullptr.
    [[nodiscard]] static AIController* Get(const platform::Object* sceneObject);
    // Every enabled host, in the order they were enabled.
    [[nodiscard]] static const std::vector<AIController*>& All() noexcept { return _all; }

    // Feeds the state a GetHit event (slot 2 holds no object for a hit without an attacker).
    void OnHit(const platform::Hit& hit) override;
    // The kit's alert, as the AI reads it, fed to the state.
    void OnAlert(const platform::GeneratedAlert& alert) override;
    void Hear(const GeneratedAlert& alert);
    // Tells every host's state that this character died / came back.
    void OnDead() override;
    void OnResurrect() override;

    [[nodiscard]] ai::State& HostedState() override { return State; }

protected:
    void AtCreation() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend void RegisterActorComponents(platform::ComponentRegistry& registry);

    // Feeds type with this host's object in slot 0 to every enabled host's state, in list order.
    void Announce(AIEvent type);
    void Unregister() noexcept;
    [[nodiscard]] static KitRef<StateHost> FindHost(const ObjectRef& sceneObject);

    static inline std::unordered_map<const platform::Object*, AIController*> _map;
    static inline std::vector<AIController*> _all;

    // The brain's name in scene data; resolved at creation, and again when the catalogue replaced
    // a brain since (a file reloaded).
    std::string m_brainName;
    std::uint64_t m_brainGeneration = 0;
};

} // namespace kestrel::ai
