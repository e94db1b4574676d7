#pragma once
// Car: a drivable car on the physics world's raycast vehicle. It sits on an object with a
// RigidBody and a BoxCollider (the chassis); four wheels are put under the box's corners at start.
// Whoever drives it — the player's controls (CarUserControl) or an AI driver (CarAIControl) —
// sets its throttle, steering and brake; the wheels act while the body is not kinematic, so a car
// left kinematic stands still whatever it is told.
// Scene data: "enginePower", "brakePower", "maxSteerAngle", "maxSpeed", "wheelRadius".

#include "platform/core/Component.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/LayerMask.h"

#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;
class PhysicsSystem;

class Car final : public Component {
public:
    static constexpr std::string_view kTypeName = "Car";
    // Layer of car bodies; wheels stand on everything solid but characters, cover, zones and cars.
    static constexpr int kCarLayer = 12;

    // Force of each rear wheel at full throttle. [Units: N]
    float enginePower = 2500.0f;
    // Brake of each wheel when braking. [Units: N]
    float brakePower = 60.0f;
    // [Units: degrees]
    float maxSteerAngle = 30.0f;
    // The engine stops pushing above this speed. [Units: m/s]
    float maxSpeed = 25.0f;
    // [Units: m]
    float wheelRadius = 0.4f;

    // Throttle -1 (full reverse) to 1 (full ahead) and steering -1 (left) to 1 (right), clamped;
    // they hold until changed. Braking holds the brakes and cuts the engine until released.
    void SetDriveInput(float throttle, float steering) noexcept;
    void SetBraking(bool braking) noexcept { m_braking = braking; }
    [[nodiscard]] float Throttle() const noexcept { return m_throttle; }
    [[nodiscard]] float Steering() const noexcept { return m_steering; }
    [[nodiscard]] bool IsBraking() const noexcept { return m_braking; }

    // Speed along the car's forward axis, negative backwards (the HUD shows SpeedKmh). [Units: m/s]
    [[nodiscard]] float ForwardSpeed() const noexcept;
    [[nodiscard]] float SpeedKmh() const noexcept { return ForwardSpeed() * 3.6f; }
    // Wheels on the ground at the last physics step (0 to 4).
    [[nodiscard]] int WheelsOnGround() const noexcept;

    static void Register(ComponentRegistry& registry);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] PhysicsSystem* Physics() const noexcept;

    ColliderId m_chassis;
    int m_vehicle = 0;
    float m_throttle = 0.0f;
    float m_steering = 0.0f;
    bool m_braking = false;
};

} // namespace kestrel::platform
