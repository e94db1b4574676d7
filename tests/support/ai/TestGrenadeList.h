/*
 * Serves live grenades to AI code by index, each reporting the position, timer and radius the test
 * gave it. Time does not run here: a test lowers Seconds or clears Activated itself to move a
 * grenade along.
 */
#pragma once
// TestGrenade and TestGrenadeList: scripted live grenades for AI tests. A test hands the list to
// the AI through its character's world (TestActor::Surroundings.Grenades).

#include "ai/world/GrenadeList.h"
#include "platform/core/Object.h"
#include "support/ai/TestSceneObject.h"

#include <memory>
#include <vector>

namespace kestrel::testing {

class TestGrenade final : public platform::Object, public ai::Grenade {
public:
    explicit TestGrenade(glm::vec3 position, float secondsLeft = 1.0f, float radius = 5.0f)
        : platform::Object(platform::ObjectKind::Component), Body(position), Seconds(secondsLeft), Radius(radius) {}

    TestSceneObject Body;
    bool Activated = true;
    float Seconds;
    float Radius;

    [[nodiscard]] ai::ObjectRef SceneObject() const override {
        return ai::ObjectRef(const_cast<TestSceneObject*>(&Body));
    }
    [[nodiscard]] glm::vec3 Position() const override { return Body.Position; }
    [[nodiscard]] bool IsActivated() const override { return Activated; }
    [[nodiscard]] float SecondsLeft() const override { return Seconds; }
    [[nodiscard]] float ExplosionRadius() const override { return Radius; }
};

class TestGrenadeList final : public ai::GrenadeList {
public:
    // Held by pointer so that the reference Add returns stays valid when the vector grows. Erasing
    // an entry destroys its grenade and shifts the later indices down.
    std::vector<std::unique_ptr<TestGrenade>> Grenades;

    TestGrenade& Add(glm::vec3 position, float secondsLeft = 1.0f, float radius = 5.0f) {
        return *Grenades.emplace_back(std::make_unique<TestGrenade>(position, secondsLeft, radius));
    }
    [[nodiscard]] int Count() const override { return static_cast<int>(Grenades.size()); }
    [[nodiscard]] ai::KitRef<ai::Grenade> Get(int index) const override {
        // The range check comes before the cast, which would turn -1 into a huge index. With two
        // grenades, 0 and 1 answer, while -1 and 2 give an empty reference.
        return index >= 0 && index < Count() ? ai::KitRef<ai::Grenade>(Grenades[static_cast<std::size_t>(index)].get())
                                             : ai::KitRef<ai::Grenade>();
    }
};

} // namespace kestrel::testing
