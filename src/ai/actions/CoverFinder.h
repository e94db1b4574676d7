#pragma once
// CoverFinder: the common body of FindCoverAgainst and FindCoverFrom — the nearest cover point,
// within the distance bands to the character and to the enemy, that judges well against (or from)
// the enemy position and can be reached along the navigation mesh on a path that stays out of
// AvoidDistance of the enemy. One-shot; the outcome is that of FindClosestCover.
//
// The path object is reused by every character that runs the node (filled and read within one
// update, on the main thread), so a steady search allocates nothing.

#include "ai/actions/ActionSupport.h"
#include "ai/model/AttachmentField.h"
#include "ai/model/BaseAction.h"
#include "ai/model/Value.h"
#include "ai/world/NavigationPath.h"

#include <memory>

namespace kestrel::ai {

class CoverFinder : public BaseAction {
public:
    Value EnemyPosition;
    Value MinDistance{0.0f};
    Value MaxDistance{30.0f};
    Value MinEnemyDistance{5.0f};
    Value MaxEnemyDistance{30.0f};
    Value AvoidDistance{5.0f};
    Value TakenThreshold{2.0f};

    // Corners of the path that the avoid test reads at most.
    static constexpr int kMaxCorners = 32;

protected:
    CoverFinder(const ClassDescriptor& descriptor, float maxEnemyDistance) : BaseAction(descriptor) {
        MaxEnemyDistance = Value(maxEnemyDistance);
    }

    // isAgainst: the point must shield against the enemy; else it need only be turned toward it.
    [[nodiscard]] AIResult Find(State& state, bool isAgainst) const;

private:
    mutable std::unique_ptr<NavigationPath> _path;
};

// The persisted fields of both finders, in declared order.
inline constexpr FieldDescriptor kCoverFinderFields[] = {
    ValueField("EnemyPosition", &CoverFinder::EnemyPosition, {.Types = actions::kVectorOrObject}),
    ValueField("MinDistance", &CoverFinder::MinDistance, {.Types = actions::kFloatType}),
    ValueField("MaxDistance", &CoverFinder::MaxDistance, {.Types = actions::kFloatType}),
    ValueField("MinEnemyDistance", &CoverFinder::MinEnemyDistance, {.Types = actions::kFloatType}),
    ValueField("MaxEnemyDistance", &CoverFinder::MaxEnemyDistance, {.Types = actions::kFloatType}),
    ValueField("AvoidDistance", &CoverFinder::AvoidDistance, {.Types = actions::kFloatType}),
    ValueField("TakenThreshold", &CoverFinder::TakenThreshold, {.Types = actions::kFloatType}),
};

} // namespace kestrel::ai
