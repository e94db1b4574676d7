/*
 * Merges player input and queued orders into one set of motor commands per update. Update first
 * settles fire orders against the motor's shot count, then sends equipment, posture, movement, aim
 * and action commands, and handles firing last. Move and aim orders take precedence over the
 * matching player input. Orders persist across frames and are sent again until they are done,
 * replaced or cancelled, while key presses act once.
 */
#include "platform/kit/ThirdPersonController.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitQueries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <string_view>

namespace kestrel::platform {

using detail::CompassAngle;
using detail::CompassVector;

namespace {

// A move order is done when this little of its path is left. [m]
constexpr float kArrived = 0.05f;
// The keys that equip inventory entries 0 to 8, named without making a string every frame.
constexpr std::array<std::string_view, 9> kWeaponKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

CharacterMotor* ThirdPersonController::Motor() const noexcept {
    return m_motor.Get(GetSceneObject(), [&] { return GetSceneObject().FindComponent<CharacterMotor>(); });
}

void ThirdPersonController::MoveTo(float x, float y, float z) {
    m_moveOrder = glm::vec3(x, y, z);
}

void ThirdPersonController::AimAt(float x, float y, float z) {
    m_aimOrder = glm::vec3(x, y, z);
}

void ThirdPersonController::Fire() {
    ++m_fireOrders;
}

void ThirdPersonController::Equip(int index) {
    const auto* inventory = GetSceneObject().FindComponent<CharacterInventory>();
    // The index is checked when the order is given, so the warning appears at the faulty call; a
    // refused order leaves an earlier pending one in place.
    if (inventory == nullptr || index < 0 || static_cast<std::size_t>(index) >= inventory->Weapons.size()) {
        GetEngine().GetLog().Warning(fmt::format("ThirdPersonController on \"{}\": no inventory entry {} to equip",
                                                 GetSceneObject().GetName(), index));
        return;
    }
    m_equipOrder = index;
}

// A pending equip order, the held fire input and the crouch toggle are left as they are.
void ThirdPersonController::Stop() {
    m_moveOrder.reset();
    m_aimOrder.reset();
    m_fireOrders = 0;
}

void ThirdPersonController::Update() {
    CharacterMotor* motor = Motor();
    if (motor == nullptr) {
        return;
    }
    const Input& input = GetEngine().GetInput();

    // Shots the motor fired since the last update carry out fire orders.
    const std::uint64_t shots = motor->ShotCount();
    if (shots > m_shotsSeen) {
        // With 3 orders pending and the count going from 10 to 12, 1 order remains. Shots from
        // held fire count as well, and the clamp keeps any surplus from going below zero.
        m_fireOrders = std::max(0, m_fireOrders - static_cast<int>(shots - m_shotsSeen));
    }
    m_shotsSeen = shots;

    if (m_equipOrder.has_value()) {
        motor->InputEquip(*m_equipOrder);
        m_equipOrder.reset();
    }
    for (std::size_t entry = 0; entry < kWeaponKeys.size(); ++entry) {
        if (input.KeyWentDown(kWeaponKeys[entry])) {
            motor->InputEquip(static_cast<int>(entry));
        }
    }
    if (input.KeyWentDown("r")) {
        motor->InputReload();
    }
    if (input.KeyWentDown("c")) {
        m_crouchToggle = !m_crouchToggle;
    }
    // The motor's crouch command lasts one frame, so the toggle has to repeat it in every update.
    if (m_crouchToggle) {
        motor->InputCrouch();
    }

    // Movement: an order first, else the axes relative to the camera.
    glm::vec3 moveWay(0.0f);
    if (m_moveOrder.has_value()) {
        // The path length means something only once the motor has a target, so a fresh order first
        // goes through InputMoveTo below.
        if (motor->HasMoveTarget() && motor->MovePathLength() <= kArrived) {
            m_moveOrder.reset();
        } else {
            motor->InputMoveTo(*m_moveOrder, moveMagnitude);
        }
    } else if (const float amount = std::min(1.0f, glm::length(m_axes)); amount > 0.0f) {
        // At cameraYaw 0, axis x moves along +x and axis y along +z. The sum is normalized because
        // amount already carries the strength: axes of length 0.5 halve moveMagnitude, and (1, 1)
        // is cut to full strength.
        moveWay = glm::normalize(CompassVector(cameraYaw + 90.0f) * m_axes.x + CompassVector(cameraYaw) * m_axes.y);
        motor->InputMovement(moveWay, moveMagnitude * amount);
    }

    const std::optional<glm::vec3> aim = m_aimOrder.has_value() ? m_aimOrder : m_aimInput;
    if (aim.has_value()) {
        motor->InputAim(*aim);
    }
    if (input.KeyWentDown("space")) {
        // moveWay is set only by the axes, so a roll during a move order goes the way the
        // character faces.
        const glm::vec3 way = glm::length(moveWay) > 0.0f ? moveWay : GetTransform().Forward();
        motor->InputRoll(CompassAngle(way));
    }
    if (input.KeyWentDown("g")) {
        // Without an aim point the throw targets a spot 10 m straight ahead.
        motor->InputThrowGrenade(aim.value_or(GetTransform().GetPosition() + GetTransform().Forward() * 10.0f));
    }
    if (input.KeyWentDown("e")) {
        motor->InputMelee();
    }

    if (m_fireOrders > 0 || m_fireHeld) {
        const Gun* gun = motor->Weapon().Gun.Get();
        // Nothing loaded and nothing to load means no shot can follow, so pending orders are
        // dropped rather than retried forever. Held fire alone gives no warning, which would
        // otherwise repeat every frame.
        if (gun == nullptr || (gun->LoadedBulletsLeft() == 0 && !gun->CanLoad())) {
            if (m_fireOrders > 0) {
                GetEngine().GetLog().Warning(fmt::format("ThirdPersonController on \"{}\": cannot fire: {}",
                                                         GetSceneObject().GetName(),
                                                         gun == nullptr ? "no gun selected" : "no bullets left"));
                m_fireOrders = 0;
            }
        } else if (!motor->IsEquipped()) {
            // Arming, reloading and firing are separate steps, one command per update; the order
            // stays pending and reaches the next step once the motor's state allows it.
            motor->InputEquip();
        } else if (gun->LoadedBulletsLeft() == 0) {
            motor->InputReload();
        } else {
            // The order is not counted down here. Only a rise in ShotCount does that, so the
            // command repeats until a shot has really left the gun.
            motor->InputFire();
        }
    }
}

} // namespace kestrel::platform
