#pragma once
// BaseActor: the component every character that the AI can see, target or drive carries — its
// team side, whether it is alive and alerted, its standing and current heights, its health, the
// cover it has taken and the cover it is heading for (with its claim on that cover). The kit's
// AI-driven character (kit::Actor) derives from it; the player carries it as it is.
//
// The character kit reports to it through CharacterListener (heights, death, resurrection, cover,
// alerts). On enable it joins the engine's character registry (kit::Actors of the ActorKit), on
// disable and destruction it leaves it; with no ActorKit installed it stays unlisted. Its cover
// look-ups and the AI driving it query the World of that same ActorKit (World()).
//
// Scene data: "Side", "IsAggressive". Owned by its scene object.

#include "ai/world/Cover.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"
#include "ai/world/World.h"
#include "platform/core/Component.h"
#include "platform/kit/CharacterListener.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::platform {
class CharacterHealth;
class Collider;
class ComponentRegistry;
class RigidBody;
} // namespace kestrel::platform

namespace kestrel::ai {

namespace kit {
class ActorKit;
} // namespace kit

class BaseActor : public platform::Component, public platform::CharacterListener, public virtual IBaseActor {
public:
    static constexpr std::string_view kTypeName = "BaseActor";

    // A sphere of this radius around a point finds the cover standing there.
    static constexpr float kFutureCoverRadius = 0.5f;
    // A check point that moved less than this keeps the cover found there.
    static constexpr float kFutureCoverRecheckDistance = 1.0f;

    BaseActor() = default;
    // A copy from a template takes the designer's fields only; it starts alive, unalerted,
    // out of cover and unregistered.
    BaseActor(const BaseActor& other);
    BaseActor& operator=(const BaseActor&) = delete;
    ~BaseActor() override;

    // Set by the level designer for the kit. This kit does not act on it yet: it is kept so that
    // scene data and game scripts can read it.
    bool IsAggressive = true;

    // The team number (scene data "Side"). The field is kept as m_side because Side() is the
    // reading of the actor interface.
    void SetSide(int side) noexcept { m_side = side; }

    // --- IBaseActor.
    [[nodiscard]] ObjectRef SceneObject() const override;
    [[nodiscard]] glm::vec3 Position() const override;
    [[nodiscard]] glm::vec3 Forward() const override;
    [[nodiscard]] int Side() const override { return m_side; }
    [[nodiscard]] bool IsAlive() const override { return _isAlive; }
    [[nodiscard]] bool IsAlerted() const override { return _isAlerted; }
    [[nodiscard]] KitRef<ai::Cover> Cover() const override { return _takenCover; }
    [[nodiscard]] glm::vec3 TopPosition() const override;
    [[nodiscard]] glm::vec3 RelativeTopPosition() const override;
    [[nodiscard]] glm::vec3 StandingTopPosition() const override;
    [[nodiscard]] glm::vec3 RelativeStandingTopPosition() const override;
    [[nodiscard]] float HealthFraction() const override;
    [[nodiscard]] float Health() const override;

    // The character's collider and rigid body found at creation (nullptr when it has none).
    [[nodiscard]] platform::Collider* Collider() const noexcept;
    [[nodiscard]] platform::RigidBody* Body() const noexcept;
    // The cover this character is registered on as a user (none when it claims no cover), and the
    // cover found at the point it is going to.
    [[nodiscard]] const KitRef<ai::Cover>& RegisteredCover() const noexcept { return _registeredCover; }
    [[nodiscard]] const KitRef<ai::Cover>& PotentialFutureCover() const noexcept { return _potentialFutureCover; }
    // This character seen through the actor interface.
    [[nodiscard]] KitRef<IBaseActor> Ref() noexcept { return KitRef<IBaseActor>(this); }
    // The kit queries of this character's engine: those of its ActorKit, the quiet world without.
    [[nodiscard]] const ai::World& World() const noexcept;

    // --- Hooks the kit calls (in this order of slots).
    void OnStandingHeight(float value) override;
    void OnCurrentHeight(float value) override;
    void OnDead() override;
    void OnResurrect() override;
    // Takes cover (none leaves it) and refreshes the claim at the character's position.
    virtual void OnEnterCover(KitRef<ai::Cover> cover);
    void OnLeaveCover() override;
    virtual void OnAlerted();

    // The kit's notifications in its own terms, turned into the hooks above.
    void OnEnterCover(const platform::CoverPlacement& cover) override;
    void OnAlert(const platform::GeneratedAlert& alert) override;

    // Looks for a cover at position (within kFutureCoverRadius) unless force is false and the
    // last look was made within kFutureCoverRecheckDistance of it.
    void updatePotentialFutureCover(glm::vec3 position, bool force);
    // Claims position on the taken cover, else on the potential future cover; leaves the cover
    // registered before when that changed.
    void updateRegisteredCover(glm::vec3 position);

protected:
    void AtCreation() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Fields in the order the actor base declares them.
    int m_side = 0;
    bool _hasStandingHeight = false;
    float _standingHeight = 0.0f;
    float _height = 0.0f;
    bool _isAlive = true;
    KitRef<ai::Cover> _takenCover;
    KitRef<ai::Cover> _potentialFutureCover;
    glm::vec3 _potentialFutureCoverCheckPosition{0.0f};
    KitRef<ai::Cover> _registeredCover;
    platform::Ref<platform::Collider> _collider;
    platform::Ref<platform::RigidBody> _body;
    platform::Ref<platform::CharacterHealth> _health;
    bool _isAlerted = false;

private:
    // No look has been made yet: the first one is never skipped for being near the (unset) check
    // position.
    bool m_hasCheckedFutureCover = false;

    friend void RegisterActorComponents(platform::ComponentRegistry& registry);

    void RefreshHeight() noexcept;
    void LeaveRegistry() noexcept;
    // The ActorKit of the character's engine, or nullptr; kept once found (an engine's systems
    // outlive its scene objects).
    [[nodiscard]] kit::ActorKit* Kit() const noexcept;

    mutable kit::ActorKit* m_kit = nullptr;
};

} // namespace kestrel::ai
