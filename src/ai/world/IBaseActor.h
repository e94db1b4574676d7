#pragma once
// IBaseActor: what the AI reads of any character it can see, target or drive — the readings of the
// BaseActor component (team side, alive and alerted flags, heights, health, cover) and the
// character's placement. Pure interface, header-only (no .cpp), so the AI run time includes it
// without a link dependency; BaseActor implements it. Held through KitRef<IBaseActor>, which
// reads as none once the character is destroyed.
//
// Inherit it virtually: the kit's AI-driven character is both a BaseActor and an Actor (Actor.h).

#include "ai/model/Value.h"
#include "ai/world/KitRef.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class Cover;

class IBaseActor {
public:
    virtual ~IBaseActor() = default;

    // The character's scene object.
    [[nodiscard]] virtual ObjectRef SceneObject() const = 0;
    // World position and facing (unit, horizontal for an upright character).
    [[nodiscard]] virtual glm::vec3 Position() const = 0;
    [[nodiscard]] virtual glm::vec3 Forward() const = 0;

    // Team number: equal sides are friends, different sides enemies.
    [[nodiscard]] virtual int Side() const = 0;
    [[nodiscard]] virtual bool IsAlive() const = 0;
    [[nodiscard]] virtual bool IsAlerted() const = 0;
    // The cover the character is in; none when out of cover.
    [[nodiscard]] virtual KitRef<ai::Cover> Cover() const = 0;
    // Head point in the current pose (own position + up x current height), and as an offset.
    [[nodiscard]] virtual glm::vec3 TopPosition() const = 0;
    [[nodiscard]] virtual glm::vec3 RelativeTopPosition() const = 0;
    // Head point when standing (the reported standing height, else the current one).
    [[nodiscard]] virtual glm::vec3 StandingTopPosition() const = 0;
    [[nodiscard]] virtual glm::vec3 RelativeStandingTopPosition() const = 0;
    // Health / MaxHealth; 1 without a health component.
    [[nodiscard]] virtual float HealthFraction() const = 0;
    // 1e9 without a health component.
    [[nodiscard]] virtual float Health() const = 0;

protected:
    IBaseActor() = default;
    IBaseActor(const IBaseActor&) = default;
    IBaseActor& operator=(const IBaseActor&) = default;
};

} // namespace kestrel::ai
