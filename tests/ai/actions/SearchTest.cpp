#include "ai/actions/Search.h"

#include "ActionWorld.h"
#include "ai/actions/AISearchState.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

constexpr float kStep = 1.0f / 30.0f;

// A character at the origin searching from a start point 10 ahead; the level's points lie around.
class SearchBehaviour : public ::testing::Test {
protected:
    ActionWorld m_world;
    Search m_search;
    ActionState m_values;

    SearchBehaviour() { m_search.InitialPosition = Value(glm::vec3(0.0f, 0.0f, 10.0f), ValueType::Vector3); }

    int AddPoint(glm::vec3 position, bool requiresReaching = false) {
        return m_world.SearchPoints.Points.Add(SearchPoint(position, requiresReaching));
    }
    [[nodiscard]] AISearchState& Memory() { return Search::SearchStateOf(m_world.Self); }

    // Runs the search, walking the character 3 m/s toward where it is told to go; answers the
    // number of frames until it finished, or -1.
    int RunUntilFinished(int maxFrames) {
        m_search.Enter(m_world.Ai(), 0, m_values);
        for (int frame = 0; frame < maxFrames; ++frame) {
            m_world.Frame(kStep);
            m_world.Self.Commands.clear();
            if (m_search.Update(m_world.Ai(), 0, m_values).Type == AIResultType::Finish) {
                return frame;
            }
            for (const testing::TestActorCommand& command : m_world.Self.Commands) {
                if (command.Name == "InputMoveTo") {
                    const glm::vec3 offset = command.Vector - m_world.Self.Position();
                    const float step = std::min(glm::length(offset), 3.0f * kStep);
                    if (step > 0.0f) {
                        m_world.Self.Body.Position += glm::normalize(offset) * step;
                    }
                }
            }
        }
        return -1;
    }
};

TEST_F(SearchBehaviour, StartPointJoinsACloseBlockOrFormsItsOwn) {
    m_world.SearchPoints.AddBlock({AddPoint({1.0f, 0.0f, 11.0f}), AddPoint({-1.0f, 0.0f, 11.0f})});
    m_world.SearchPoints.AddBlock({AddPoint({30.0f, 0.0f, 30.0f})});
    m_search.Enter(m_world.Ai(), 0, m_values);
    ASSERT_EQ(Memory()._blocks.size(), 2u);
    EXPECT_EQ(Memory()._blocks[0]->Count(), 3) << "the start point is in the close block";

    m_search.InitialPosition = Value(glm::vec3(-30.0f, 0.0f, 0.0f), ValueType::Vector3);
    m_search.Enter(m_world.Ai(), 0, m_values);
    ASSERT_EQ(Memory()._blocks.size(), 3u);
    EXPECT_EQ(Memory()._blocks[2]->Count(), 1) << "far from every block: one of its own";
}

TEST_F(SearchBehaviour, FinishesWhenEveryPointHasBeenSeen) {
    // Sight is blocked everywhere but close up, so each point is visited.
    const auto nearOnly = [](glm::vec3 viewer, glm::vec3 target) { return glm::distance(viewer, target) < 3.0f; };
    m_world.Queries.Sight = nearOnly;
    m_world.Queries.Obstructed = [nearOnly](glm::vec3 from, glm::vec3 to) { return !nearOnly(from, to); };
    m_world.SearchPoints.AddBlock({AddPoint({6.0f, 0.0f, 10.0f}), AddPoint({6.0f, 0.0f, 16.0f})});
    const int frames = RunUntilFinished(3000);
    ASSERT_GE(frames, 0);
    EXPECT_EQ(Memory()._investigated.size(), 3u);
    EXPECT_TRUE(Memory()._blocks.empty());
}

TEST_F(SearchBehaviour, PointsGlancedAtOnTheWayCountAsSeenAndTheirBlockIsNeverTaken) {
    // The character sees far; a second block lies in view beside the way to the start point.
    m_world.SearchPoints.AddBlock({AddPoint({8.0f, 0.0f, 3.0f}), AddPoint({9.0f, 0.0f, 4.0f})});
    m_search.Enter(m_world.Ai(), 0, m_values);
    m_world.Frame(kStep);
    EXPECT_EQ(m_search.Update(m_world.Ai(), 0, m_values).Type, AIResultType::Hold);
    // Left: the start point's own block (the current point is never glanced at).
    ASSERT_EQ(Memory()._blocks.size(), 1u);
    EXPECT_EQ(Memory()._blocks[0]->Count(), 1);
    EXPECT_EQ(Memory()._investigatedBlocks.size(), 1u) << "glanced empty, so never taken";
    // The two glanced points, and the start point, seen from where the character stands.
    EXPECT_EQ(Memory()._investigated.size(), 3u);
}

TEST_F(SearchBehaviour, PointOnItsOpenSideWithinReachNeedsNoSightTest) {
    SearchPoint point({0.0f, 0.0f, 1.4f}, false);
    EXPECT_TRUE(Memory().canBeInvestigated(m_world.Self, point, 16.0f, 0.7f, 90.0f));
    EXPECT_EQ(m_world.Queries.SightTests, 0);
    point.Position.z = 1.5f;
    EXPECT_TRUE(Memory().canBeInvestigated(m_world.Self, point, 16.0f, 0.7f, 90.0f));
    EXPECT_EQ(m_world.Queries.SightTests, 1);
    // From the closed side the reach is half a metre.
    point.HasNormal = true;
    point.Normal = {0.0f, 0.0f, 1.0f};
    point.Position.z = 0.6f;
    m_world.Queries.Sight = [](glm::vec3, glm::vec3) { return false; };
    EXPECT_FALSE(Memory().canBeInvestigated(m_world.Self, point, 16.0f, 0.7f, 90.0f));
}

TEST_F(SearchBehaviour, PointThatRequiresReachingCountsOnlyWithinHalfAMetre) {
    SearchPoint point({0.0f, 0.0f, 0.5f}, true);
    EXPECT_FALSE(Memory().canBeInvestigated(m_world.Self, point, 16.0f, 0.7f, 90.0f));
    point.Position.z = 0.49f;
    EXPECT_TRUE(Memory().canBeInvestigated(m_world.Self, point, 16.0f, 0.7f, 90.0f));
}

// A point seen from afar that must still be reached: the character used to stop at the verify
// distance and wait there for ever.
TEST_F(SearchBehaviour, PointThatRequiresReachingIsWalkedUpToAndFinishes) {
    m_world.SearchPoints.AddBlock({AddPoint({0.0f, 0.0f, 14.0f}, true)});
    const int frames = RunUntilFinished(3000);
    ASSERT_GE(frames, 0) << "the search never finished";
    EXPECT_LT(glm::distance(m_world.Self.Position(), glm::vec3(0.0f, 0.0f, 14.0f)), 0.5f);
}

TEST_F(SearchBehaviour, GlancesComeEveryQuarterSecondAndTheLastBlocksLeftoversAreNotVisited) {
    m_world.Queries.Sight = [](glm::vec3, glm::vec3) { return false; };
    m_world.SearchPoints.AddBlock({AddPoint({40.0f, 0.0f, 0.0f})});
    m_search.Enter(m_world.Ai(), 0, m_values);
    std::vector<int> tests;
    for (int frame = 0; frame < 16; ++frame) {
        m_world.Frame(kStep);
        const int before = m_world.Queries.SightTests;
        static_cast<void>(m_search.Update(m_world.Ai(), 0, m_values));
        tests.push_back(m_world.Queries.SightTests - before);
    }
    // One test of the current point every frame; a glance at the other block's point every
    // 0.25 s (7.5 frames at 30 per second).
    int glanceFrames = 0;
    for (const int count : tests) {
        glanceFrames += count == 2 ? 1 : 0;
    }
    EXPECT_EQ(glanceFrames, 2);
}

TEST_F(SearchBehaviour, RepeatedSearchesReuseThePooledBlocks) {
    m_world.SearchPoints.AddBlock({AddPoint({1.0f, 0.0f, 11.0f})});
    m_world.SearchPoints.AddBlock({AddPoint({30.0f, 0.0f, 30.0f})});
    m_search.Enter(m_world.Ai(), 0, m_values);
    const std::size_t pooled = Memory()._blockCache.Size();
    for (int i = 0; i < 5; ++i) {
        m_search.Enter(m_world.Ai(), 0, m_values);
    }
    EXPECT_EQ(Memory()._blockCache.Size(), pooled);
}

} // namespace
} // namespace kestrel::ai::test
