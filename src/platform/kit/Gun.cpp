/*
 * Turns a request to shoot into spent ammunition, notifications, an alert and scattered rays that
 * deliver hits. AtCreation first brings the configured figures into the ranges the other methods
 * count on. Fire asks CanFire, then updates the ammunition and the shot time before it tells the
 * listeners, broadcasts the alert and casts the pellets, so whoever is notified sees the gun as it
 * is after the shot. Aiming error is tagged with a frame number and so lapses by itself.
 */
#include "platform/kit/Gun.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AlertBroadcast.h"
#include "platform/kit/GunListener.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace kestrel::platform {

namespace {

// A direction within halfAngle degrees of direction (unit), uniform over the cone's cross-section.
glm::vec3 Scatter(glm::vec3 direction, float halfAngle, Random& random) {
    // Written as a negation so that NaN also means no scatter.
    if (!(halfAngle > 0.0f)) {
        return direction;
    }
    // The cross product with the y axis vanishes for a vertical direction, so a nearly vertical
    // one uses the x axis instead.
    const glm::vec3 helper = std::abs(direction.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, direction));
    const glm::vec3 up = glm::cross(direction, side);
    // The square root evens out the density over the disc: a draw of 0.25 gives half the full
    // radius, so a quarter of the shots land in the inner half, which has a quarter of the area.
    // The cap at 80 degrees keeps the tangent away from its pole at 90.
    const float radius = std::tan(glm::radians(std::min(halfAngle, 80.0f))) * std::sqrt(random.Value());
    const float turn = glm::two_pi<float>() * random.Value();
    return glm::normalize(direction + side * (radius * std::cos(turn)) + up * (radius * std::sin(turn)));
}

} // namespace

void Gun::AtCreation() {
    const auto warn = [&](std::string_view field, auto value, auto used) {
        GetEngine().GetLog().Warning(fmt::format("Gun on \"{}\": {} {} is out of range; {} is used",
                                                 GetSceneObject().GetName(), field, value, used));
    };
    if (magazineSize < 1) {
        warn("magazineSize", magazineSize, 1);
        magazineSize = 1;
    }
    if (pellets < 1) {
        warn("pellets", pellets, 1);
        pellets = 1;
    }
    if (totalBullets < 0) {
        warn("totalBullets", totalBullets, 0);
        totalBullets = 0;
    }
    // Also catches NaN; CanFire divides by this value.
    if (!(fireRate > 0.0f)) {
        warn("fireRate", fireRate, 1);
        fireRate = 1.0f;
    }
    reloadTime = std::max(reloadTime, 0.0f);
    // Must come after the checks above, as the upper limit has to be at least 0 here. With a
    // magazine of 12 and 5 bullets in total, 12 loaded bullets become 5.
    loadedBullets = std::clamp(loadedBullets, 0, std::min(magazineSize, totalBullets));
}

bool Gun::CanLoad() const noexcept {
    return loadedBullets < magazineSize && totalBullets > loadedBullets;
}

void Gun::AddErrorThisFrame(float degrees) noexcept {
    if (!HasOwner() || !std::isfinite(degrees)) {
        return;
    }
    // Between frames (a scenario, a test) the error is meant for the coming frame.
    Engine& engine = GetEngine();
    const std::uint64_t frame = engine.GetTime().FrameCount() + (engine.IsInFrame() ? 0u : 1u);
    // The first call for a new frame drops the old sum; further calls for the same frame add up.
    if (frame != m_errorFrame) {
        m_errorFrame = frame;
        m_errorThisFrame = 0.0f;
    }
    m_errorThisFrame += degrees;
}

float Gun::CurrentSpread() const noexcept {
    float error = 0.0f;
    // Uses the same frame number as AddErrorThisFrame, so an error left from an earlier frame
    // counts as zero.
    if (HasOwner() && m_errorFrame == GetEngine().GetTime().FrameCount() + (GetEngine().IsInFrame() ? 0u : 1u)) {
        error = m_errorThisFrame;
    }
    return std::max(0.0f, spread + error);
}

bool Gun::CanFire(double now) const noexcept {
    // At a fire rate of 4, shots must be 0.25 seconds apart, less a small slack for rounding. The
    // far negative start value of m_lastShot lets the first shot through.
    return loadedBullets > 0 && now - m_lastShot >= 1.0 / static_cast<double>(fireRate) - Time::kWaitSlack;
}

bool Gun::Fire(SceneObject& shooter, glm::vec3 origin, glm::vec3 direction) {
    Engine& engine = GetEngine();
    const double now = engine.GetTime().GameTime();
    if (glm::length(direction) < 1e-5f) {
        return false;
    }
    if (!CanFire(now)) {
        // Only an empty magazine is reported; a shot that comes too soon fails silently.
        if (loadedBullets <= 0) {
            TellListeners([](GunListener& listener) { listener.OnGunFiredEmpty(); });
        }
        return false;
    }
    direction = glm::normalize(direction);
    m_lastShot = now;
    // Both counts drop because the total includes the magazine: 12 of 120 becomes 11 of 119.
    --loadedBullets;
    --totalBullets;
    TellListeners([&](GunListener& listener) {
        listener.OnGunFired(origin, direction);
        listener.OnGunEjected();
    });

    GeneratedAlert alert;
    alert.Position = origin;
    alert.Type = AlertType::Shot;
    alert.Object = &shooter;
    alert.Actor = &shooter;
    AlertBroadcast::Send(engine, alert);

    PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
    // The shot still counts without physics: the bullet is spent and the listeners and the alert
    // have been served.
    if (physics == nullptr) {
        return true;
    }
    const float cone = CurrentSpread();
    // Every pellet has its own ray and deals the full damage, while the whole shot costs one
    // bullet. With 8 pellets at 25 damage, one target can receive 200.
    for (int pellet = 0; pellet < pellets; ++pellet) {
        const glm::vec3 way = Scatter(direction, cone, engine.GetRandom());
        const auto hit = detail::RaycastIgnoring(*physics, origin, way, range, KitLayers::kShootable, &shooter);
        if (!hit.has_value()) {
            continue;
        }
        SceneObject& struck = hit->Collider->GetSceneObject();
        // A hit on part of a character goes to the character's root object; anything else receives
        // the hit itself.
        SceneObject* target = detail::CharacterRoot(struck);
        if (target == nullptr) {
            target = &struck;
        }
        Hit record;
        record.Position = hit->Point;
        record.Normal = hit->Normal;
        record.Attacker = &shooter;
        record.Damage = damage;
        detail::DeliverHit(*target, record);
    }
    return true;
}

template <class Notify> void Gun::TellListeners(const Notify& notify) {
    // Effects never add or remove components of the gun, so the list can be walked as it is.
    for (const auto& component : GetSceneObject().Components()) {
        if (auto* listener = dynamic_cast<GunListener*>(component.get())) {
            notify(*listener);
        }
    }
}

void Gun::Load() noexcept {
    // The total stays as it is, since loading only moves bullets within it: 3 loaded of 30 with a
    // magazine of 12 becomes 12 loaded of 30.
    loadedBullets = std::min(magazineSize, totalBullets);
}

} // namespace kestrel::platform
