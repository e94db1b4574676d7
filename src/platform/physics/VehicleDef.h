#pragma once
// VehicleDef, VehicleControls, VehicleReading: a raycast vehicle of a PhysicsWorld — a dynamic
// chassis body carried by four wheels whose suspension rays find the ground.
//
// Axes are the chassis body's own (its collider's centre, y up, +z forward, +x right). Wheels 0
// and 1 are the front pair (they steer), 2 and 3 the rear pair (they drive); every wheel brakes.

#include "platform/physics/LayerMask.h"

#include <array>
#include <glm/vec3.hpp>

namespace kestrel::platform {

struct VehicleDef {
    // Where each wheel's suspension starts, in the chassis' axes. [Units: m]
    std::array<glm::vec3, 4> Wheels{glm::vec3(-0.8f, -0.3f, 1.3f), glm::vec3(0.8f, -0.3f, 1.3f),
                                    glm::vec3(-0.8f, -0.3f, -1.3f), glm::vec3(0.8f, -0.3f, -1.3f)};
    // [Units: m]
    float WheelRadius = 0.4f;
    // [Units: m]
    float SuspensionRestLength = 0.4f;
    float SuspensionStiffness = 20.0f;
    float DampingCompression = 4.4f;
    float DampingRelaxation = 2.3f;
    // Grip of the tyres; high values stop the car from sliding sideways.
    float FrictionSlip = 10.0f;
    // How much cornering forces roll the chassis (0 none, 1 full).
    float RollInfluence = 0.1f;
    // What the wheels stand on (triggers never count).
    LayerMask Ground = kAllLayers;
};

struct VehicleControls {
    // Force of each driving wheel, negative backwards. [Units: N]
    float EngineForce = 0.0f;
    // Brake of each wheel. [Units: N]
    float Brake = 0.0f;
    // Angle of the front wheels, positive to the right. [Units: radians]
    float Steering = 0.0f;
};

struct VehicleReading {
    // Speed along the chassis' forward axis, negative backwards. [Units: m/s]
    float ForwardSpeed = 0.0f;
    // Wheels whose ray found the ground at the last step.
    int WheelsOnGround = 0;
};

} // namespace kestrel::platform
