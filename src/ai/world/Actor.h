#pragma once
// Actor: the AI-driven character of the character kit, as the AI commands and queries it. Pure
// interface, header-only (no .cpp), so the AI run time (State) includes it without a link
// dependency on the kit; the world kit's character implements it together with BaseActor (both
// inherit IBaseActor virtually). Held through KitRef<Actor>.
//
// Commands act for the current frame only: the AI repeats a command on every update in which it
// wants it, and a move target is dropped at the end of any frame without InputMoveTo. Vectors are
// world vectors, angles degrees, speeds the magnitudes 0.5 (walk), 1 (run) and 2 (sprint).
//
// Patrol points are the kit's own records (platform::Waypoint, plain values). Weapons are the AI's
// view (WeaponDescription): the kit's weapon components behind interfaces that tests script.

#include "ai/model/Value.h"
#include "ai/world/CharacterMovement.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/WeaponDescription.h"
#include "platform/kit/Waypoint.h"

#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string_view>

namespace kestrel::ai {

struct World;

class Actor : public virtual IBaseActor {
public:
    // --- Commands.

    // Walks or runs toward target along a navigation-mesh path.
    virtual void InputMoveTo(glm::vec3 target, float speed) = 0;
    // Moves in a straight direction this frame.
    virtual void InputMovement(const CharacterMovement& movement) = 0;
    // Turns the body to look at position.
    virtual void InputLook(glm::vec3 position) = 0;
    // Aims the weapon at position (also turns the body).
    virtual void InputAim(glm::vec3 position) = 0;
    // Fires at position (or at the current aim target) unless a friend is in the line of fire.
    virtual void InputFireAvoidFriendly(glm::vec3 position) = 0;
    virtual void InputFireAvoidFriendly() = 0;
    virtual void InputReload() = 0;
    // Arms the currently selected weapon, or selects and arms weapon.
    virtual void InputEquip() = 0;
    virtual void InputEquip(const WeaponDescription& weapon) = 0;
    virtual void InputUnequip() = 0;
    virtual void InputCrouch() = 0;
    // Rolls toward a horizontal compass angle.
    virtual void InputRoll(float angle) = 0;
    // Takes out a grenade and throws it at target (the throw follows after a short delay).
    virtual void InputThrowGrenade(glm::vec3 target) = 0;
    // Searches for cover at once and takes it.
    virtual void InputTakeCover() = 0;
    virtual void InputLeaveCover() = 0;
    virtual void InputMelee() = 0;
    virtual void InputBlock() = 0;
    // Starts the custom animation action of that name.
    virtual void InputCustomAction(std::string_view name) = 0;

    // --- Queries.

    // The direction the character is moving in (the forward of facing inputs).
    [[nodiscard]] virtual glm::vec3 MoveDirection() const = 0;
    // The selected weapon (may be the empty description).
    [[nodiscard]] virtual WeaponDescription Weapon() const = 0;
    // The selected weapon is armed / no weapon is armed.
    [[nodiscard]] virtual bool IsEquipped() const = 0;
    [[nodiscard]] virtual bool IsUnequipped() const = 0;
    [[nodiscard]] virtual bool IsReloading() const = 0;
    [[nodiscard]] virtual bool IsRolling() const = 0;
    [[nodiscard]] virtual bool IsThrowing() const = 0;
    [[nodiscard]] virtual bool IsPerformingCustomAction() const = 0;
    // The point the body is turned to.
    [[nodiscard]] virtual glm::vec3 BodyLookTarget() const = 0;
    // The direction the head faces.
    [[nodiscard]] virtual glm::vec3 HeadDirection() const = 0;
    // Remaining length of the current navigation path (position, remaining corners, end).
    [[nodiscard]] virtual float MovePathLength() const = 0;
    // A complete navigation path exists to target (staying distance away from avoidTarget).
    [[nodiscard]] virtual bool CanMoveTo(glm::vec3 target) const = 0;
    [[nodiscard]] virtual bool CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const = 0;
    // The effective view distance for a base distance (darkness, light and grass zones, alertness).
    [[nodiscard]] virtual float GetViewDistance(float viewDistance, bool isAlerted) const = 0;
    // The character's animation component, none when it has none.
    [[nodiscard]] virtual ObjectRef Animator() const = 0;
    // The character's weapons in inventory order (CharacterInventory.Weapons).
    [[nodiscard]] virtual std::span<const WeaponDescription> Weapons() const = 0;
    // The patrol route authored on the character (Waypoints.Points); empty without one.
    [[nodiscard]] virtual std::span<const platform::Waypoint> Waypoints() const = 0;
    // The character's motor holds a grenade it would throw (CharacterMotor.PotentialGrenade).
    [[nodiscard]] virtual bool HasPotentialGrenade() const = 0;
    // The arc of a throw of that grenade toward target, from where the throw starts at the
    // character's current look angle (GrenadePath.Origin and GrenadePath.Calculate), written to
    // points; returns how many were written (0 without a potential grenade).
    virtual int CalculateThrowPath(glm::vec3 target, std::span<glm::vec3> points) const = 0;

    // The character's search memory: empty until the search behaviour puts its state there on
    // first use, then kept as long as the character.
    [[nodiscard]] virtual std::unique_ptr<platform::Object>& SearchStateSlot() = 0;

    // --- The world.

    // The kit queries of the character's own engine (the quiet world when it has no kit); they
    // live as long as that engine.
    [[nodiscard]] virtual const ai::World& World() const = 0;

protected:
    Actor() = default;
    Actor(const Actor&) = default;
    Actor& operator=(const Actor&) = default;
};

} // namespace kestrel::ai
