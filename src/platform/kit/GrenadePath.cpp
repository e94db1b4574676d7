#include "platform/kit/GrenadePath.h"

#include "platform/core/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitQueries.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace kestrel::platform {

using detail::CompassVector;

namespace {

// Throws are computed with at least this much gravity, so a designer's 0 cannot make a throw fly
// for ever.
constexpr float kMinGravity = 0.1f;
// Height above the head and distance to the side and ahead where the grenade leaves the hand.
constexpr float kAboveHead = 0.1f;
constexpr float kToTheRight = 0.3f;
constexpr float kAhead = 0.3f;

float GravityOf(const GrenadeDescription& description) {
    return std::isfinite(description.Gravity) ? std::max(description.Gravity, kMinGravity) : kMinGravity;
}

} // namespace

glm::vec3 GrenadePath::Origin(const CharacterMotor& motor, float lookAngle) {
    const glm::vec3 position = motor.GetTransform().GetPosition();
    return position + glm::vec3(0.0f, motor.CurrentHeight() + kAboveHead, 0.0f) +
           CompassVector(lookAngle + 90.0f) * kToTheRight + CompassVector(lookAngle) * kAhead;
}

glm::vec3 GrenadePath::LaunchVelocity(glm::vec3 start, glm::vec3 target, float maxVelocity,
                                      const GrenadeDescription& description) {
    const float g = GravityOf(description);
    const float speed = std::max(maxVelocity, 0.0f);
    glm::vec3 across = target - start;
    const float rise = across.y;
    across.y = 0.0f;
    const float distance = glm::length(across);
    if (distance < 1e-4f) {
        // Straight up (or dropped): enough to reach the target's height when it is above.
        return {0.0f, std::min(speed, std::sqrt(2.0f * g * std::max(rise, 0.0f))), 0.0f};
    }
    const glm::vec3 way = across / distance;
    // The 45 degree lob: tan = 1 gives v² = g d² / (d - rise).
    if (distance > rise) {
        const float lobSquared = g * distance * distance / (distance - rise);
        if (lobSquared <= speed * speed) {
            const float component = std::sqrt(lobSquared * 0.5f);
            return way * component + glm::vec3(0.0f, component, 0.0f);
        }
    }
    // The lower arc at full speed, when the target is within reach.
    const float v2 = speed * speed;
    const float discriminant = v2 * v2 - g * (g * distance * distance + 2.0f * rise * v2);
    float angle = glm::radians(45.0f);
    if (discriminant >= 0.0f && speed > 0.0f) {
        angle = std::atan((v2 - std::sqrt(discriminant)) / (g * distance));
    }
    return way * (speed * std::cos(angle)) + glm::vec3(0.0f, speed * std::sin(angle), 0.0f);
}

int GrenadePath::Calculate(glm::vec3 start, glm::vec3 target, float maxVelocity, const GrenadeDescription& description,
                           std::span<glm::vec3> buffer, float step) {
    if (buffer.empty() || !(step > 0.0f)) {
        return 0;
    }
    const float g = GravityOf(description);
    const glm::vec3 velocity = LaunchVelocity(start, target, maxVelocity, description);
    const auto at = [&](float t) { return start + velocity * t + glm::vec3(0.0f, -0.5f * g * t * t, 0.0f); };
    // The moment it comes down to the target's height, else to MaxDrop below it.
    float floorY = target.y;
    float discriminant = velocity.y * velocity.y + 2.0f * g * (start.y - floorY);
    if (discriminant < 0.0f) {
        floorY = target.y - std::max(description.MaxDrop, 0.0f);
        discriminant = std::max(0.0f, velocity.y * velocity.y + 2.0f * g * (start.y - floorY));
    }
    const float landing = std::max(0.0f, (velocity.y + std::sqrt(discriminant)) / g);

    std::size_t written = 0;
    for (float t = 0.0f; t < landing && written < buffer.size(); t = step * static_cast<float>(written)) {
        buffer[written++] = at(t);
    }
    if (written < buffer.size()) {
        buffer[written++] = at(landing);
    }
    return static_cast<int>(written);
}

} // namespace kestrel::platform
