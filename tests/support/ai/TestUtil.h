#pragma once
// TestUtil: the kit's scene queries for AI tests: positions of TestSceneObjects, scripted cover
// overlaps and static hits. A test hands it to the AI through its character's world
// (TestActor::Surroundings.Scene).

#include "ai/world/Util.h"
#include "platform/core/Random.h"
#include "support/ai/TestSceneObject.h"

#include <vector>

namespace kestrel::testing {

class TestUtil final : public ai::Util {
public:
    // Colliders (their scene objects) that the next cover overlap reports.
    std::vector<ai::ObjectRef> CoverColliders;
    // What GetClosestStaticHit answers; the target when unset.
    bool HasStaticHit = false;
    glm::vec3 StaticHit{0.0f};

    [[nodiscard]] glm::vec3 GetPosition(const platform::Object& sceneObject) const override {
        const auto* object = dynamic_cast<const TestSceneObject*>(&sceneObject);
        return object != nullptr ? object->Position : glm::vec3(0.0f);
    }
    glm::vec3 GetClosestStaticHit(glm::vec3, glm::vec3 target, float, const ai::ObjectRef&) override {
        return HasStaticHit ? StaticHit : target;
    }
    int OverlapCovers(glm::vec3, float) override {
        m_found = CoverColliders;
        return static_cast<int>(m_found.size());
    }
    [[nodiscard]] std::span<const ai::ObjectRef> Colliders() const override { return m_found; }
    // Random draws come from the seeded generator (Seed sets it).
    platform::Random Draws{1};
    float RandomRange(float min, float max) override { return Draws.Range(min, max); }
    int RandomRange(int min, int maxExclusive) override { return Draws.Range(min, maxExclusive); }

private:
    std::vector<ai::ObjectRef> m_found;
};

} // namespace kestrel::testing
