/*
 * Turns held throttle, steering and brake values into wheel forces for a vehicle in the physics
 * world. Start builds that vehicle from the object's box collider and keeps its number; where it
 * could not, m_vehicle stays 0 and Update does nothing. The setters just store values, so an input
 * takes effect at the next Update, which reads the speed back from physics to choose between
 * engine and brake.
 */
#include "platform/vehicles/Car.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/KitLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace kestrel::platform {

void Car::SetDriveInput(float throttle, float steering) noexcept {
    // std::clamp hands a NaN straight through, so non-finite input is turned into 0 before it can
    // reach the wheel forces.
    m_throttle = std::isfinite(throttle) ? std::clamp(throttle, -1.0f, 1.0f) : 0.0f;
    m_steering = std::isfinite(steering) ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
}

PhysicsSystem* Car::Physics() const noexcept {
    return GetEngine().GetSystem<PhysicsSystem>();
}

void Car::Start() {
    PhysicsSystem* physics = Physics();
    const auto* box = GetSceneObject().FindComponent<BoxCollider>();
    if (physics == nullptr || box == nullptr || !box->Id().IsValid()) {
        return; // a car without physics or a chassis stands as scenery
    }
    const glm::vec3 half = box->size * 0.5f;
    VehicleDef def;
    def.WheelRadius = wheelRadius;
    // Wheels stand 0.2 m in from the sides and 0.6 m in from the ends. A 2 x 1 x 4 m box gives
    // side 0.8, axle 1.4 and height -0.4; the 0.1 floor keeps left and right apart on a narrow
    // box.
    const float side = std::max(half.x - 0.2f, 0.1f);
    const float axle = std::max(half.z - 0.6f, 0.1f);
    const float height = -half.y + 0.1f;
    def.Wheels = {glm::vec3(-side, height, axle), glm::vec3(side, height, axle), glm::vec3(-side, height, -axle),
                  glm::vec3(side, height, -axle)};
    def.Ground = KitLayers::kGeometry & ~LayerBit(kCarLayer);
    m_chassis = box->Id();
    m_vehicle = physics->World().AddVehicle(m_chassis, def);
}

void Car::Update() {
    PhysicsSystem* physics = Physics();
    if (physics == nullptr || m_vehicle == 0) {
        return;
    }
    VehicleControls controls;
    const float speed = ForwardSpeed();
    // Zero counts as pushing on, so a standing car can start either way. Throttle -1 at 10 m/s
    // gives -10 and brakes.
    const bool pushingOn = m_throttle * speed >= 0.0f;
    if (m_braking) {
        controls.Brake = brakePower;
    } else if (!pushingOn) {
        // Throttle against the motion brakes first, then drives the other way.
        controls.Brake = brakePower * std::fabs(m_throttle);
        // Under 0.5 m/s the engine joins the brake to carry the car through standstill, after
        // which throttle and speed agree in sign.
        controls.EngineForce = std::fabs(speed) < 0.5f ? enginePower * m_throttle : 0.0f;
    } else if (std::fabs(speed) < maxSpeed) {
        controls.EngineForce = enginePower * m_throttle;
    }
    if (m_throttle == 0.0f && !m_braking) {
        controls.Brake = brakePower * 0.05f; // rolling resistance: a released car comes to rest
    }
    controls.Steering = glm::radians(maxSteerAngle) * m_steering;
    physics->World().DriveVehicle(m_vehicle, controls);
}

void Car::OnDestroy() {
    // A chassis destroyed first took its wheels with it, and the number may be another car's now.
    if (PhysicsSystem* physics = Physics();
        physics != nullptr && m_vehicle != 0 && physics->World().IsAlive(m_chassis)) {
        physics->World().RemoveVehicle(m_vehicle);
    }
    m_vehicle = 0;
}

float Car::ForwardSpeed() const noexcept {
    PhysicsSystem* physics = Physics();
    return physics != nullptr ? physics->World().ReadVehicle(m_vehicle).ForwardSpeed : 0.0f;
}

int Car::WheelsOnGround() const noexcept {
    PhysicsSystem* physics = Physics();
    return physics != nullptr ? physics->World().ReadVehicle(m_vehicle).WheelsOnGround : 0;
}

void Car::Register(ComponentRegistry& registry) {
    registry.Register<Car>()
        .Field("enginePower", &Car::enginePower)
        .Field("brakePower", &Car::brakePower)
        .Field("maxSteerAngle", &Car::maxSteerAngle)
        .Field("maxSpeed", &Car::maxSpeed)
        .Field("wheelRadius", &Car::wheelRadius);
}

} // namespace kestrel::platform
