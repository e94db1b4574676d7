#include "ai/expressions/CoverJudgements.h"

#include "ai/actions/AICoverUtil.h"
#include "ai/world/World.h"

#include <array>
#include <glm/geometric.hpp>

namespace kestrel::ai {
namespace {

// The distance within which another character's claim makes a point taken.
constexpr float kClaimThreshold = 1.0f;
// How far past MaxDistance an enemy still counts as within it.
constexpr float kMaxDistanceMargin = 0.5f;

// The cover of the scene object value holds; none when it holds no object or no cover.
KitRef<Cover> CoverOf(State& state, const Value& value) {
    const ObjectRef object = state.Dereference(value).SceneObject();
    return object ? state.World().Covers->GetCover(object) : KitRef<Cover>();
}

} // namespace

const ClassDescriptor& IsCoverFree::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Cover", &IsCoverFree::Cover),
        ValueField("PositionInCover", &IsCoverFree::PositionInCover),
        ValueField("Threshold", &IsCoverFree::Threshold),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IsCoverFree>("IsCoverFree", kFields, "Cover");
    return kClass;
}

ai::Value IsCoverFree::Evaluate(std::int32_t /*id*/, State& state) const {
    const KitRef<ai::Cover> cover = CoverOf(state, Cover);
    if (!cover) {
        return ai::Value(false);
    }
    const glm::vec3 position = state.GetPosition(PositionInCover);
    const float threshold = FloatOf(state, Threshold);
    return ai::Value(AICoverUtil::IsCoverPositionFree(*cover.Get(), position, threshold, OwnCharacter(state)));
}

std::string IsCoverFree::GetText(const ValueNamer& brain) const {
    return CallText("IsCoverFree", Cover, brain);
}

const ClassDescriptor& IsCoverValidAgainst::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 5> kFields{
        ValueField("Cover", &IsCoverValidAgainst::Cover),
        ValueField("PositionInCover", &IsCoverValidAgainst::PositionInCover),
        ValueField("Enemy", &IsCoverValidAgainst::Enemy),
        ValueField("MinDistance", &IsCoverValidAgainst::MinDistance),
        ValueField("MaxDistance", &IsCoverValidAgainst::MaxDistance),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsCoverValidAgainst>("IsCoverValidAgainst", kFields, "Cover");
    return kClass;
}

ai::Value IsCoverValidAgainst::Evaluate(std::int32_t /*id*/, State& state) const {
    const KitRef<ai::Cover> cover = CoverOf(state, Cover);
    if (!cover) {
        return ai::Value(false);
    }
    const glm::vec3 position = state.GetPosition(PositionInCover);
    // A character as the enemy is judged at its position, as every other position operand is.
    const glm::vec3 enemy = state.GetPosition(Enemy);
    const float distance = glm::distance(position, enemy);
    return ai::Value(distance >= FloatOf(state, MinDistance) &&
                     distance <= FloatOf(state, MaxDistance) + kMaxDistanceMargin &&
                     AICoverUtil::IsCoverPositionFree(*cover.Get(), position, kClaimThreshold, OwnCharacter(state)) &&
                     AICoverUtil::IsValidCoverAgainst(*cover.Get(), position, enemy, *state.World().Queries));
}

std::string IsCoverValidAgainst::GetText(const ValueNamer& brain) const {
    return "IsCoverValidAgainst(" + Cover.GetText(brain) + ", " + Enemy.GetText(brain) + ")";
}

} // namespace kestrel::ai
