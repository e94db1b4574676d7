// The cover expressions over the cover judgements of the actions.

#include "ai/expressions/CoverJudgements.h"

#include "ai/actions/AICoverUtil.h"
#include "ai/expressions/ExpressionFixtures.h"

namespace kestrel::ai::test {
namespace {

// Checks when a cover counts as free and when it counts as valid against an enemy. The fixture
// maps one scene object to a scripted cover, so an expression given that object ends up at Wall.
// Free and Valid build a new expression for each question, while claims registered on Wall stay
// until they are removed, so the order of claims and questions within a test matters.
class CoverJudgementsTest : public ExpressionTest {
public:
    // The base fixture makes and owns the object; it is fully built before this member is set.
    testing::TestSceneObject& CoverObject = AddObject({0, 0, 0});
    testing::TestCover Wall;

    CoverJudgementsTest() { Covers.Covers = {{Object(CoverObject).SceneObject(), &Wall}}; }

    bool Free(Value cover, glm::vec3 at, Value threshold) {
        auto expression = std::make_unique<IsCoverFree>();
        expression->Cover = std::move(cover);
        expression->PositionInCover = V3(at.x, at.y, at.z);
        expression->Threshold = std::move(threshold);
        return Evaluate(std::move(expression)).Bool();
    }
    bool Valid(Value enemy, glm::vec3 at = {0, 0, -1}) {
        auto expression = std::make_unique<IsCoverValidAgainst>();
        expression->Cover = Constant(Object(CoverObject));
        expression->PositionInCover = V3(at.x, at.y, at.z);
        expression->Enemy = std::move(enemy);
        return Evaluate(std::move(expression)).Bool();
    }
};

TEST_F(CoverJudgementsTest, IsCoverFreeSeesOtherClaimsWithinTheThreshold) {
    auto& other = AddCharacter({5, 0, 0}, 0);
    Wall.RegisterUser(other.BaseRef(), {1, 0, -1});
    // The claim lies 1 from the asked position: inside a threshold of 2, outside one of 0.5.
    EXPECT_FALSE(Free(Object(CoverObject), {0, 0, -1}, Value(2.0f)));
    EXPECT_TRUE(Free(Object(CoverObject), {0, 0, -1}, Constant(Value(0.5f)))); // a wired threshold is followed
    Wall.UnregisterUser(other.BaseRef());
    Wall.RegisterUser(Self.BaseRef(), {0, 0, -1}); // the own claim never blocks
    EXPECT_TRUE(Free(Object(CoverObject), {0, 0, -1}, Value(2.0f)));
    // This object is not listed in Covers, so the search answers an empty reference, which counts
    // as not free.
    EXPECT_FALSE(Free(Object(AddObject({})), {0, 0, -1}, Value(2.0f))); // no cover
    EXPECT_FALSE(Free(Value(), {0, 0, -1}, Value(2.0f)));
}

TEST_F(CoverJudgementsTest, IsCoverValidAgainstBoundsTheDistanceThenJudges) {
    const glm::vec3 ground{0, 0, -1};
    // One distance below the range of 4 to 30.5, two inside it and one above.
    for (const float distance : {3.0f, 10.0f, 30.4f, 31.0f}) {
        const glm::vec3 enemy = ground + glm::vec3(0, 0, distance);
        const bool judged = AICoverUtil::IsValidCoverAgainst(Wall, ground, enemy, Queries);
        const bool inRange = distance >= 4.0f && distance <= 30.5f;
        // The expected judgement comes from AICoverUtil itself, so this pins the range and the
        // delegation, not the outcome of the judgement.
        EXPECT_EQ(Valid(V3(enemy.x, enemy.y, enemy.z), ground), inRange && judged) << distance;
    }
    // A character as the enemy is judged at its position.
    auto& enemy = AddCharacter(ground + glm::vec3(0, 0, 10), 1);
    EXPECT_EQ(Valid(Object(enemy), ground), Valid(V3(0, 0, 9), ground));
    EXPECT_EQ(Valid(Object(enemy), ground), AICoverUtil::IsValidCoverAgainst(Wall, ground, {0, 0, 9}, Queries));
    // Taken within a metre by another character: not valid.
    ASSERT_TRUE(Valid(V3(0, 0, 9), ground));
    auto& other = AddCharacter({5, 0, 0}, 0);
    // 0.9 from the asked position. The same question was answered with true just before, so the
    // claim is what changes it.
    Wall.RegisterUser(other.BaseRef(), ground + glm::vec3(0.9f, 0, 0));
    EXPECT_FALSE(Valid(V3(0, 0, 9), ground));
}

} // namespace
} // namespace kestrel::ai::test
