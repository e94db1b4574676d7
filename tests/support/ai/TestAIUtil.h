#pragma once
// TestAIUtil and TestActors: the kit's character queries and character registry for AI tests, over
// TestActors the test lists. FindActors answers the listed characters within the radius in list
// order; the sight test holds for a point within the distance unless Sight says otherwise. A test
// hands both to the AI through its character's world (TestActor::Surroundings).

#include "ai/world/AIUtil.h"
#include "ai/world/Actors.h"
#include "support/ai/TestActor.h"

#include <functional>
#include <glm/geometric.hpp>
#include <vector>

namespace kestrel::testing {

class TestAIUtil final : public ai::AIUtil {
public:
    std::vector<TestActor*> Characters;
    // Whether a point within the distance is in sight (the viewer's position, the point).
    std::function<bool(glm::vec3, glm::vec3)> Sight = [](glm::vec3, glm::vec3) { return true; };
    int SightTests = 0;
    // Whether the navigation mesh is blocked between two points.
    std::function<bool(glm::vec3, glm::vec3)> NavigationBlocked = [](glm::vec3, glm::vec3) { return false; };
    // The obstacle-ignoring distance the last sight test was asked with.
    float LastObstacleIgnoreDistance = 0.0f;

    using ai::AIUtil::FindActors;
    [[nodiscard]] std::span<const ai::KitRef<ai::IBaseActor>> Actors() const override { return m_found; }
    int FindActors(glm::vec3 position, float radius, bool ignoreDead, const ai::IBaseActor* ignore) override {
        m_found.clear();
        for (TestActor* character : Characters) {
            if (character != ignore && (!ignoreDead || character->Alive) &&
                glm::distance(character->Position(), position) <= radius) {
                m_found.push_back(character->BaseRef());
            }
        }
        return static_cast<int>(m_found.size());
    }
    bool IsInSight(const ai::Actor& actor, glm::vec3 target, float maxDistance, float,
                   float obstacleObstructionDistance) override {
        ++SightTests;
        LastObstacleIgnoreDistance = obstacleObstructionDistance;
        return glm::distance(actor.Position(), target) <= maxDistance && Sight(actor.Position(), target);
    }
    bool IsObstructed(glm::vec3, glm::vec3, float) override { return false; }
    bool IsNavigationBlocked(glm::vec3 origin, glm::vec3 target) override { return NavigationBlocked(origin, target); }
    bool GetClosestStandablePosition(glm::vec3&) override { return false; }
    void Path(std::unique_ptr<ai::NavigationPath>&, glm::vec3, glm::vec3) override {}

private:
    std::vector<ai::KitRef<ai::IBaseActor>> m_found;
};

class TestActors final : public ai::Actors {
public:
    std::vector<TestActor*> Characters;
    // Whether Near answers (exactly, from the characters' positions) or leaves the caller to test
    // every object itself, as a registry without an index does.
    bool AnswersNear = false;

    bool Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) override {
        out.clear();
        for (TestActor* character : Characters) {
            const glm::vec3 d = character->Position() - position;
            if (AnswersNear && d.x * d.x + d.z * d.z <= radius * radius) {
                out.push_back(character->SceneObject().Get());
            }
        }
        return AnswersNear;
    }

    [[nodiscard]] ai::KitRef<ai::IBaseActor> Get(const ai::ObjectRef& sceneObject) const override {
        for (TestActor* character : Characters) {
            if (sceneObject && character->SceneObject() == sceneObject) {
                return character->BaseRef();
            }
        }
        return {};
    }
};

} // namespace kestrel::testing
