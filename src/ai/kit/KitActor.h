#pragma once
// kit::Actor: the kit's AI-driven character — a BaseActor that carries out the actor interface's
// commands through the character's CharacterMotor and answers its queries from the motor, the
// inventory, the patrol route and the animator on the same object.
//
// Commands are for the current frame and are passed to the motor as they come (it acts on them
// in its AfterUpdate). Each frame the character looks for a cover at its move target (or where it
// stands) and claims it; a new move target is looked at and claimed at once (so friends choosing
// their covers later in the same frame see the claim), and the own position is looked at when the
// motor drops an unrenewed target. The motor's friend test holds fire while a living character of
// the same Side is in the line of fire; its cover requests are answered with the
// nearest cover whose standing line passes within kTakeCoverDistance of the character, on the
// standing side of it (a character on the threat side is never moved through the cover).
//
// Needs a CharacterMotor on its object (found at creation); without one, commands do nothing and
// queries give neutral answers. Scene data: the BaseActor fields.

#include "ai/kit/AdapterCache.h"
#include "ai/kit/BaseActor.h"
#include "ai/kit/GunAdapter.h"
#include "ai/kit/MeleeAdapter.h"
#include "ai/world/Actor.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/CoverProvider.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrel::ai::kit {

class Actor final : public BaseActor, public ai::Actor, public platform::CoverProvider {
public:
    static constexpr std::string_view kTypeName = "Actor";

    // How far from the character a cover's standing line may pass to be taken on request. [m]
    static constexpr float kTakeCoverDistance = 1.0f;
    // The standing point in a taken cover: inset from its ends and set back from its face. [m]
    static constexpr float kCoverSideInset = 0.1f;
    static constexpr float kCoverFrontOffset = 0.1f;

    Actor() = default;
    Actor(const Actor& other);
    Actor& operator=(const Actor&) = delete;
    ~Actor() override;

    [[nodiscard]] platform::CharacterMotor* Motor() const noexcept;
    // This character seen through the AI's actor interface.
    [[nodiscard]] KitRef<ai::Actor> ActorRef() noexcept { return KitRef<ai::Actor>(this); }

    // --- Commands.
    void InputMoveTo(glm::vec3 target, float speed) override;
    void InputMovement(const CharacterMovement& movement) override;
    void InputLook(glm::vec3 position) override;
    void InputAim(glm::vec3 position) override;
    void InputFireAvoidFriendly(glm::vec3 position) override;
    void InputFireAvoidFriendly() override;
    void InputReload() override;
    void InputEquip() override;
    void InputEquip(const WeaponDescription& weapon) override;
    void InputUnequip() override;
    void InputCrouch() override;
    void InputRoll(float angle) override;
    void InputThrowGrenade(glm::vec3 target) override;
    void InputTakeCover() override;
    void InputLeaveCover() override;
    void InputMelee() override;
    void InputBlock() override;
    void InputCustomAction(std::string_view name) override;

    // --- Queries.
    [[nodiscard]] glm::vec3 MoveDirection() const override;
    [[nodiscard]] WeaponDescription Weapon() const override;
    [[nodiscard]] bool IsEquipped() const override;
    [[nodiscard]] bool IsUnequipped() const override;
    [[nodiscard]] bool IsReloading() const override;
    [[nodiscard]] bool IsRolling() const override;
    [[nodiscard]] bool IsThrowing() const override;
    [[nodiscard]] bool IsPerformingCustomAction() const override;
    [[nodiscard]] glm::vec3 BodyLookTarget() const override;
    [[nodiscard]] glm::vec3 HeadDirection() const override;
    [[nodiscard]] float MovePathLength() const override;
    [[nodiscard]] bool CanMoveTo(glm::vec3 target) const override;
    [[nodiscard]] bool CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const override;
    [[nodiscard]] float GetViewDistance(float viewDistance, bool isAlerted) const override;
    [[nodiscard]] ObjectRef Animator() const override;
    [[nodiscard]] std::span<const WeaponDescription> Weapons() const override;
    [[nodiscard]] std::span<const platform::Waypoint> Waypoints() const override;
    [[nodiscard]] bool HasPotentialGrenade() const override;
    int CalculateThrowPath(glm::vec3 target, std::span<glm::vec3> points) const override;
    [[nodiscard]] std::unique_ptr<platform::Object>& SearchStateSlot() noexcept override { return m_searchState; }

    // --- The world: that of the character's engine (BaseActor::World).
    [[nodiscard]] const ai::World& World() const noexcept override { return BaseActor::World(); }

    // --- CoverProvider (the motor's take-cover request).
    bool FindCover(const platform::CharacterMotor& motor, platform::CoverPlacement& out) override;

    // The point the character's cover claim is made at: its move target, else its position.
    [[nodiscard]] glm::vec3 CoverCheckPoint() const;

protected:
    void AtCreation() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Gives this frame's command to the motor; nothing without one.
    template <class F> void Command(F&& command) {
        if (platform::CharacterMotor* motor = Motor()) {
            command(*motor);
        }
    }
    // The motor's answer, or fallback without a motor.
    template <class R, class F> [[nodiscard]] R Ask(R fallback, F&& query) const {
        const platform::CharacterMotor* motor = Motor();
        return motor != nullptr ? query(*motor) : fallback;
    }

    // The AI's view of a kit weapon entry (adapters made on first use).
    [[nodiscard]] WeaponDescription Describe(const platform::WeaponDescription& weapon) const;
    // True when other is a living character of this character's side.
    [[nodiscard]] bool IsFriend(const platform::SceneObject& other) const;
    void Connect();

    platform::Ref<platform::CharacterMotor> m_motor;
    // The search behaviour's memory of this character (made on its first search).
    std::unique_ptr<platform::Object> m_searchState;
    std::optional<glm::vec3> m_lastMoveTarget;
    mutable AdapterCache<GunAdapter, platform::Gun> m_guns;
    mutable AdapterCache<MeleeAdapter, platform::Melee> m_melees;
    mutable std::vector<WeaponDescription> m_weapons;
};

} // namespace kestrel::ai::kit
