/*
 * Picks a point to drive at and turns it into throttle, steering and brake for the car on the same
 * object. Update settles the mode from the store, then lets a running back-off, the stuck check,
 * the chase and the route decide in that order; the first that applies ends the frame. Route and
 * chase both end in Steer. BackOff issues no command itself: it sets times that later updates
 * compare with game time.
 */
#include "platform/vehicles/CarAIControl.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "platform/vehicles/Car.h"
#include "platform/vehicles/CarUserControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::platform {

namespace {
// Seconds between two plans of the chase path.
constexpr double kReplanInterval = 0.5;
// Turns sharper than this slow the car to half its speed. [Units: degrees]
constexpr float kSharpTurn = 45.0f;
// Below this speed for kStuckTime seconds while pushing, a car is stuck. [Units: m/s]
constexpr float kStuckSpeed = 0.5f;
constexpr double kStuckTime = 1.5;

// Drivers whose object has no Car are passed over, so the result may belong to a later driver;
// null when none has one.
Car* FindPlayerCar(const Engine& engine) {
    std::vector<CarUserControl*> drivers;
    engine.FindAllComponents(drivers);
    for (CarUserControl* driver : drivers) {
        if (Car* car = driver->GetSceneObject().FindComponent<Car>()) {
            return car;
        }
    }
    return nullptr;
}
} // namespace

void CarAIControl::Start() {
    GetEngine().GetPrefs().SetInt(kCarEnterKey, 0);
}

void CarAIControl::Update() {
    Engine& engine = GetEngine();
    const std::int32_t driving = engine.GetPrefs().GetInt(kCarEnterKey, 0);
    if (driving == 1) {
        // The plan time is cleared on the change of mode alone, so the chase plans in its first
        // frame. Clearing it every frame would defeat the replan interval.
        if (m_mode != CarAIMode::ChaseTarget) {
            m_mode = CarAIMode::ChaseTarget;
            m_nextPlan = 0.0;
        }
    } else if (driving == 0) {
        m_mode = CarAIMode::FollowWaypoints;
    }
    Car* car = OwnCar();
    if (car == nullptr) {
        return;
    }
    const glm::vec3 from = GetTransform().GetPosition();
    const double now = engine.GetTime().GameTime();
    if (now < m_backOffUntil) {
        car->SetBraking(false);
        car->SetDriveInput(-1.0f, -m_backOffSteering);
        return;
    }
    // Pushing without moving: against a wall or another car. Back out and try again.
    if (car->Throttle() > 0.0f && std::fabs(car->ForwardSpeed()) < kStuckSpeed) {
        if (now - m_stuckSince >= kStuckTime) {
            BackOff(car->Steering());
            return;
        }
    } else {
        m_stuckSince = now;
    }
    if (m_mode == CarAIMode::ChaseTarget) {
        if (m_target.IsNone()) {
            m_target = FindPlayerCar(engine);
        }
        // With no player car to be found, a chaser falls through to its route at cruise speed.
        if (const Car* target = m_target.Get()) {
            Steer(*car, NextPointOfChase(from, target->GetTransform().GetPosition()), chaseSpeed);
            return;
        }
    }
    if (waypoints.empty()) {
        car->SetDriveInput(0.0f, 0.0f);
        car->SetBraking(true);
        return;
    }
    Steer(*car, NextPointOfRoute(from), cruiseSpeed);
}

Car* CarAIControl::OwnCar() {
    return m_ownCar.Get(GetSceneObject(), [this] { return GetSceneObject().FindComponent<Car>(); });
}

void CarAIControl::OnContactBegin(Collider& other) {
    const Car* target = m_target.Get();
    if (m_mode == CarAIMode::ChaseTarget && target != nullptr &&
        other.GetSceneObject().FindComponentAbove<Car>() == target) {
        // Zero steering makes the car reverse straight away from the one it hit.
        BackOff(0.0f);
    }
}

void CarAIControl::BackOff(float steering) {
    const double now = GetEngine().GetTime().GameTime();
    m_backOffUntil = now + static_cast<double>(backOffTime);
    m_backOffSteering = steering;
    // Moving the stuck timer to the end of the back-off gives the car a full 1.5 s to get going
    // again: backing off from 10 to 11, it cannot count as stuck before 12.5.
    m_stuckSince = m_backOffUntil;
}

glm::vec3 CarAIControl::NextPointOfRoute(glm::vec3 from) {
    // The list is public and may have shrunk since the last call, so the index is wrapped first.
    // The caller must rule out an empty list, which would make this a modulo by zero.
    m_waypoint %= waypoints.size();
    glm::vec3 point = waypoints[m_waypoint].Position;
    // Distance is taken on the ground plane, so a waypoint set above or below the car can still be
    // reached.
    if (glm::length(glm::vec2(point.x - from.x, point.z - from.z)) < reachDistance) {
        m_waypoint = (m_waypoint + 1) % waypoints.size();
        point = waypoints[m_waypoint].Position;
    }
    return point;
}

glm::vec3 CarAIControl::NextPointOfChase(glm::vec3 from, glm::vec3 target) {
    Engine& engine = GetEngine();
    auto* navigation = engine.GetSystem<NavigationSystem>();
    if (navigation == nullptr || !navigation->Mesh().IsBuilt()) {
        return target;
    }
    const double now = engine.GetTime().GameTime();
    if (now >= m_nextPlan) {
        m_nextPlan = now + kReplanInterval;
        m_corner = 1;
        // A failed plan leaves no corners, so the car heads straight for the target until the next
        // try half a second later.
        if (!navigation->Mesh().CalculatePath(from, target, kAllNavAreas, m_path)) {
            m_path.Clear();
        }
    }
    const auto corners = m_path.Corners();
    // Writing m_corner + 1 instead of size() - 1 keeps the comparison right for an empty path,
    // where the subtraction would wrap round.
    while (m_corner + 1 < corners.size() &&
           glm::length(glm::vec2(corners[m_corner].x - from.x, corners[m_corner].z - from.z)) < reachDistance) {
        ++m_corner;
    }
    // The last corner is where the target stood at the plan; close to it, go for the car itself.
    return m_corner + 1 < corners.size() ? corners[m_corner] : target;
}

void CarAIControl::Steer(Car& car, glm::vec3 toward, float speed) {
    const Transform& own = GetTransform();
    const glm::vec3 local = own.InverseTransformDirection(toward - own.GetPosition());
    // Zero is dead ahead and positive is to the right. A point 10 m ahead and 10 m right gives 45
    // degrees; with maxSteerAngle 30 that is 1.5, clamped to full right.
    const float angle = glm::degrees(std::atan2(local.x, local.z));
    const float steering = std::clamp(angle / std::max(car.maxSteerAngle, 1.0f), -1.0f, 1.0f);
    const float wanted = std::fabs(angle) > kSharpTurn ? speed * 0.5f : speed;
    const float current = car.ForwardSpeed();
    // Between wanted and wanted + 3 the car coasts, which keeps it from flipping between engine
    // and brake. For 8 m/s it pushes below 8 and brakes above 11.
    car.SetBraking(current > wanted + 3.0f);
    car.SetDriveInput(current < wanted ? 1.0f : 0.0f, steering);
}

void CarAIControl::Register(ComponentRegistry& registry) {
    registry.Register<CarAIControl>()
        .Field("waypoints", &CarAIControl::waypoints)
        .Field("cruiseSpeed", &CarAIControl::cruiseSpeed)
        .Field("chaseSpeed", &CarAIControl::chaseSpeed)
        .Field("reachDistance", &CarAIControl::reachDistance)
        .Field("backOffTime", &CarAIControl::backOffTime);
}

} // namespace kestrel::platform
