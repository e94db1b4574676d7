/*
 * Acts as a piece of cover whose answers a test sets one by one. Directions and corners are worked
 * out from ForwardDirection around the world origin, while angle, height, openness and neighbours
 * are reported as set. The user list is the part that calls through the interface change, by
 * RegisterUser and UnregisterUser.
 */
#pragma once
// TestCover: a scripted cover object for AI tests. Geometry answers come from the public fields;
// IsInFront answers InFront whatever the observer (tests that need the real geometry use the kit).

#include "ai/world/Cover.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <vector>

namespace kestrel::testing {

class TestCover final : public platform::Object, public ai::Cover {
public:
    TestCover() : platform::Object(platform::ObjectKind::Component) {}

    glm::vec3 ForwardDirection{0.0f, 0.0f, 1.0f};
    float Heading = 0.0f;
    float BaseHeight = 0.0f;
    bool Tall = false;
    bool IsOpenLeft = false;
    bool IsOpenRight = false;
    bool InFront = true;
    ai::KitRef<ai::Cover> LeftNeighbour;
    ai::KitRef<ai::Cover> RightNeighbour;
    std::vector<ai::CoverUser> Registered;

    [[nodiscard]] ai::KitRef<ai::Cover> Ref() { return ai::KitRef<ai::Cover>(this); }

    [[nodiscard]] glm::vec3 Forward() const override { return ForwardDirection; }
    // A quarter turn in the ground plane: forward (0, 0, 1) gives right (1, 0, 0). The length
    // carries over, so the corners are one metre out only if ForwardDirection is a horizontal unit
    // vector.
    [[nodiscard]] glm::vec3 Right() const override { return {ForwardDirection.z, 0.0f, -ForwardDirection.x}; }
    [[nodiscard]] glm::vec3 Left() const override { return -Right(); }
    [[nodiscard]] float Angle() const override { return Heading; }
    [[nodiscard]] float Bottom() const override { return BaseHeight; }
    [[nodiscard]] bool IsTall() const override { return Tall; }
    [[nodiscard]] bool OpenLeft() const override { return IsOpenLeft; }
    [[nodiscard]] bool OpenRight() const override { return IsOpenRight; }
    [[nodiscard]] ai::KitRef<ai::Cover> LeftAdjacent() const override { return LeftNeighbour; }
    [[nodiscard]] ai::KitRef<ai::Cover> RightAdjacent() const override { return RightNeighbour; }
    [[nodiscard]] glm::vec3 LeftCorner(float y, float offset) const override { return Corner(Left(), y, offset); }
    [[nodiscard]] glm::vec3 RightCorner(float y, float offset) const override { return Corner(Right(), y, offset); }
    [[nodiscard]] glm::vec3 ClosestPointTo(glm::vec3 point, float, float frontRadius) const override {
        // Steps back from the point itself without looking at the corners: by default (2, 0, 5)
        // with a front radius of 0.4 gives (2, 0, 4.6).
        return point - ForwardDirection * frontRadius;
    }
    [[nodiscard]] bool IsInFront(glm::vec3, bool) const override { return InFront; }
    [[nodiscard]] std::span<const ai::CoverUser> Users() const override { return Registered; }
    void RegisterUser(const ai::KitRef<ai::IBaseActor>& actor, glm::vec3 position) override {
        // Drops the old entry first, so registering again does not list the actor twice but moves
        // it to the end with its new position.
        UnregisterUser(actor);
        Registered.push_back({actor, position});
    }
    void UnregisterUser(const ai::KitRef<ai::IBaseActor>& actor) override {
        std::erase_if(Registered, [&](const ai::CoverUser& user) { return user.Actor == actor; });
    }

private:
    // A cover one metre long each way from the origin.
    [[nodiscard]] static glm::vec3 Corner(glm::vec3 side, float y, float offset) {
        // With the default forward, LeftCorner(0.5, 0.2) is (-1.2, 0.5, 0). The height replaces y
        // and is not added to BaseHeight.
        glm::vec3 end = side * (1.0f + offset);
        end.y = y;
        return end;
    }
};

} // namespace kestrel::testing
