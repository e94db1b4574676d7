#pragma once
// ThirdPersonController: the player's control of a CharacterMotor on the same object. Turns the
// player's input into the motor's per-frame commands in its Update, so the player character moves,
// aims and fires exactly like an AI-driven one.
//
// Input it reads: movement axes and the look point from a touch-controls panel or a window
// (SetMoveInput, SetAimInput, SetFireHeld — they stay until changed), and these keys: "r" reload,
// "c" crouch on/off, "space" roll in the movement direction (else forward), "g" throw a grenade at
// the aim point, "e" melee, "1" to "9" equip inventory entry 0 to 8.
//
// Orders for tests and level designers (scenario commands `move-to`, `aim`, `fire`, `equip N`, also
// button handlers "MoveTo", "AimAt", "Fire", "Equip", "Stop"): each is carried out over the next
// frames until done — a move order until the target is reached (or cannot be come nearer), an aim
// order until another one or Stop, a fire order until one shot left the gun (arming the selected
// weapon first and reloading an empty magazine when needed; dropped with a warning when the
// selected weapon is no gun or has no bullets left), an equip order at the next update (the weapon
// shop's in-mission panel uses it).
//
// Scene data: "moveMagnitude" (0.5 walk, 1 run, 2 sprint), "cameraYaw" (degrees; the movement
// axes are relative to it).

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace kestrel::platform {

class CharacterMotor;

class ThirdPersonController final : public Component {
public:
    static constexpr std::string_view kTypeName = "ThirdPersonController";

    float moveMagnitude = 1.0f;
    // The compass angle the camera looks along; axes (0, 1) move that way.
    float cameraYaw = 0.0f;

    // Movement axes: x right, y forward, each -1..1 (a longer vector is cut to length 1).
    void SetMoveInput(glm::vec2 axes) noexcept { m_axes = axes; }
    // The point the player aims at; none to stop aiming.
    void SetAimInput(std::optional<glm::vec3> point) noexcept { m_aimInput = point; }
    void SetFireHeld(bool held) noexcept { m_fireHeld = held; }

    // Orders.
    void MoveTo(float x, float y, float z);
    void AimAt(float x, float y, float z);
    void Fire();
    // Equips inventory entry index at the next update (an index outside the inventory is ignored
    // with a warning).
    void Equip(int index);
    // Cancels the move, aim and fire orders.
    void Stop();

    [[nodiscard]] bool HasMoveOrder() const noexcept { return m_moveOrder.has_value(); }
    // Fire orders not yet carried out.
    [[nodiscard]] int PendingShots() const noexcept { return m_fireOrders; }
    [[nodiscard]] CharacterMotor* Motor() const noexcept;

protected:
    void Update() override;

private:
    std::optional<glm::vec3> m_moveOrder;
    std::optional<glm::vec3> m_aimOrder;
    std::optional<glm::vec3> m_aimInput;
    std::optional<int> m_equipOrder;
    int m_fireOrders = 0;
    std::uint64_t m_shotsSeen = 0;
    glm::vec2 m_axes{0.0f};
    bool m_fireHeld = false;
    bool m_crouchToggle = false;

    // The motor, asked for in every update.
    mutable CachedComponent<CharacterMotor> m_motor;
};

} // namespace kestrel::platform
