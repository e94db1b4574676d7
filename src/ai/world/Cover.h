#pragma once
// Cover: a cover object of the character kit as the AI relies on it. Pure interface, header-only
// (no .cpp), so that the AI run time can include it without a link dependency on the kit; the world
// kit implements it on its physics. Held through KitRef<Cover>.
//
// Angles are compass degrees about the vertical axis; vectors are world vectors. The side of the
// cover opposite Forward is where a character in this cover stands.

#include "ai/world/CoverUser.h"
#include "ai/world/KitRef.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <span>

namespace kestrel::ai {

class IBaseActor;

class Cover {
public:
    // Covers taller than this (top minus bottom, metres) hide a standing character.
    static constexpr float TallThreshold = 1.2f;

    virtual ~Cover() = default;

    // The direction a character in this cover faces; threats are expected along it.
    [[nodiscard]] virtual glm::vec3 Forward() const = 0;
    // Unit horizontal directions along the cover; Left is -Right.
    [[nodiscard]] virtual glm::vec3 Right() const = 0;
    [[nodiscard]] virtual glm::vec3 Left() const = 0;
    // Compass heading of the cover.
    [[nodiscard]] virtual float Angle() const = 0;
    // Height of the cover's base.
    [[nodiscard]] virtual float Bottom() const = 0;
    // Top minus bottom exceeds TallThreshold.
    [[nodiscard]] virtual bool IsTall() const = 0;
    // Authored: a character may step out at that end.
    [[nodiscard]] virtual bool OpenLeft() const = 0;
    [[nodiscard]] virtual bool OpenRight() const = 0;
    // The neighbouring cover joined at that end, or none.
    [[nodiscard]] virtual KitRef<Cover> LeftAdjacent() const = 0;
    [[nodiscard]] virtual KitRef<Cover> RightAdjacent() const = 0;
    // The cover's left (right) end with its height replaced by y, moved offset further along Left
    // (Right); a negative offset moves it inward.
    [[nodiscard]] virtual glm::vec3 LeftCorner(float y, float offset) const = 0;
    [[nodiscard]] virtual glm::vec3 RightCorner(float y, float offset) const = 0;
    // The point nearest to point on the standing line (at point's height, inset by sideRadius at
    // both ends), moved frontRadius further against Forward.
    [[nodiscard]] virtual glm::vec3 ClosestPointTo(glm::vec3 point, float sideRadius, float frontRadius) const = 0;
    // The observer stands on the cover's standing side, nearly square to its face (dot with Forward
    // at least 0.95, 0.85 when isOld); false when the observer is on the standing line.
    [[nodiscard]] virtual bool IsInFront(glm::vec3 observer, bool isOld) const = 0;
    // The characters registered on the cover with their claimed points.
    [[nodiscard]] virtual std::span<const CoverUser> Users() const = 0;
    // Records or replaces actor's claim at position.
    virtual void RegisterUser(const KitRef<IBaseActor>& actor, glm::vec3 position) = 0;
    virtual void UnregisterUser(const KitRef<IBaseActor>& actor) = 0;

    // With d = (Angle - angle) wrapped into (-180, 180]: margin <= d <= 180 - margin.
    [[nodiscard]] bool IsLeft(float angle, float margin) const {
        const float d = WrapAngle(Angle() - angle);
        return margin <= d && d <= 180.0f - margin;
    }
    // With the same d: margin - 180 <= d <= -margin.
    [[nodiscard]] bool IsRight(float angle, float margin) const {
        const float d = WrapAngle(Angle() - angle);
        return margin - 180.0f <= d && d <= -margin;
    }

    // degrees wrapped into (-180, 180].
    [[nodiscard]] static float WrapAngle(float degrees) noexcept {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped > 180.0f) {
            wrapped -= 360.0f;
        } else if (wrapped <= -180.0f) {
            wrapped += 360.0f;
        }
        return wrapped;
    }

protected:
    Cover() = default;
    Cover(const Cover&) = default;
    Cover& operator=(const Cover&) = default;
};

} // namespace kestrel::ai
