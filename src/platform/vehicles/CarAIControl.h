#pragma once
// CarAIControl: an AI driver for a Car of the same object (a police car). It follows its route of
// waypoints, or chases the player's car — the first shown car driven by a CarUserControl — on the
// navigation mesh of the scene, replanning twice a second. A chaser that touches the chased car
// backs off for backOffTime seconds and charges again (police ram the player's car); one that
// pushes without moving for 1.5 s (against a wall) backs out the same way.
//
// The mode comes from the progress store: the player's car records "CarEnter" (1 while the player
// drives). At start an AI car stores "CarEnter" = 0 (a mission starts on foot); every frame it
// reads it (default 0): 1 chases, 0 follows the waypoints, any other value keeps the mode.
// Scene data: "waypoints" (route), "cruiseSpeed", "chaseSpeed", "reachDistance", "backOffTime".

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kit/Waypoint.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/vehicles/CarAIMode.h"

#include <string_view>
#include <vector>

namespace kestrel::platform {

class Car;
class Collider;
class ComponentRegistry;
class Transform;

class CarAIControl final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarAIControl";
    // The store key that tells whether the player drives.
    static constexpr std::string_view kCarEnterKey = "CarEnter";

    std::vector<Waypoint> waypoints;
    // [Units: m/s]
    float cruiseSpeed = 8.0f;
    // [Units: m/s]
    float chaseSpeed = 16.0f;
    // A waypoint or path corner this close counts as reached. [Units: m]
    float reachDistance = 5.0f;
    // [Units: s]
    float backOffTime = 1.0f;

    [[nodiscard]] CarAIMode Mode() const noexcept { return m_mode; }
    // The car being chased, or none (found again while chasing when it is gone).
    [[nodiscard]] const Ref<Car>& ChaseTarget() const noexcept { return m_target; }
    [[nodiscard]] std::size_t CurrentWaypoint() const noexcept { return m_waypoint; }

    static void Register(ComponentRegistry& registry);

protected:
    void Start() override;
    void Update() override;
    void OnContactBegin(Collider& other) override;

private:
    [[nodiscard]] glm::vec3 NextPointOfRoute(glm::vec3 from);
    [[nodiscard]] glm::vec3 NextPointOfChase(glm::vec3 from, glm::vec3 target);
    void Steer(Car& car, glm::vec3 toward, float speed);
    // Reverses for backOffTime seconds, wheels turned against steering.
    void BackOff(float steering);

    [[nodiscard]] Car* OwnCar();

    CarAIMode m_mode = CarAIMode::FollowWaypoints;
    // The car it drives, on its own object, looked up every frame.
    CachedComponent<Car> m_ownCar;
    Ref<Car> m_target;
    std::size_t m_waypoint = 0;
    NavMeshPath m_path{64, 512};
    std::size_t m_corner = 0;
    double m_nextPlan = 0.0;
    double m_backOffUntil = -1.0;
    float m_backOffSteering = 0.0f;
    double m_stuckSince = 0.0;
};

} // namespace kestrel::platform
