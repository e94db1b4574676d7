#pragma once
// ShootEnemies: the player's fight, through the orders of its ThirdPersonController: while a living
// enemy of the shown mission is within Range, arms the first weapon of the inventory (once), aims
// at the nearest one's chest and keeps one fire order standing (the controller reloads an empty
// magazine itself). Never ends; with no enemy in range it watches, and reloads (the reload key)
// a magazine holding less than ReloadBelow of its size. Missions names the mission
// roots ("Levels" for "Levels0" to "Levels9").

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <string>

namespace kestrel::ai {

class ShootEnemies final : public BaseAction {
public:
    ai::Value Missions{std::string("Levels")};
    ai::Value Range{40.0f};
    // Height of the aim point above an enemy's feet. [Units: m]
    ai::Value AimHeight{1.2f};
    // The share of a full magazine below which the player reloads between fights.
    ai::Value ReloadBelow{0.5f};

    ShootEnemies() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
