/*
 * Fights for the player on foot, one step per Update: with an enemy in range it aims and fires,
 * otherwise it checks whether the magazine should be refilled. The enemy is chosen again each
 * time, so the aim moves on when the nearest one changes or dies. The ActionState carries what
 * must survive between updates; the action itself holds only its settings.
 */
#include "ai/autopilot/ShootEnemies.h"

#include "ai/autopilot/MissionView.h"
#include "ai/runtime/State.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/ThirdPersonController.h"

#include <array>

namespace kestrel::ai {

namespace {

// After a reload key the next look waits this long, so one reload gets one press. [Units: s]
constexpr float kReloadLookSeconds = 0.5f;

} // namespace

const ClassDescriptor& ShootEnemies::StaticClass() {
    static constexpr std::array<FieldDescriptor, 4> kFields{
        ValueField("Missions", &ShootEnemies::Missions), ValueField("Range", &ShootEnemies::Range),
        ValueField("AimHeight", &ShootEnemies::AimHeight), ValueField("ReloadBelow", &ShootEnemies::ReloadBelow)};
    static constexpr ClassDescriptor kClass{.Name = "ShootEnemies",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<ShootEnemies>,
                                            .Fields = kFields,
                                            .Folder = FolderAttribute{"Autopilot"}};
    return kClass;
}

AIResult ShootEnemies::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    platform::SceneObject* self = autopilot::Self(state);
    auto* controller = self != nullptr ? self->FindComponent<platform::ThirdPersonController>() : nullptr;
    if (controller == nullptr || !self->IsShownInHierarchy()) {
        return AIResult(AIResultType::Nothing); // in the car, or not a player
    }
    std::string scratch;
    platform::SceneObject* mission =
        autopilot::ActiveMission(self->GetEngine(), autopilot::TextOf(state, Missions, scratch));
    platform::SceneObject* enemy =
        mission != nullptr ? autopilot::NearestEnemy(*mission, *self, autopilot::FloatOf(state, Range)) : nullptr;
    if (enemy == nullptr) {
        // Between fights the player reloads a magazine that ran low, as it would with its key.
        const platform::CharacterMotor* motor = controller->Motor();
        const platform::Gun* gun = motor != nullptr ? motor->Weapon().Gun.Get() : nullptr;
        // With ReloadBelow 0.5 and a magazine of 30, 14 bullets left lead to a reload and 15 do
        // not. The IsReloading check keeps the key from being queued again during a reload.
        if (gun != nullptr && !motor->IsReloading() && gun->CanLoad() &&
            static_cast<float>(gun->LoadedBulletsLeft()) <
                autopilot::FloatOf(state, ReloadBelow) * static_cast<float>(gun->magazineSize)) {
            self->GetEngine().GetInput().QueueKeyDown("r");
            AIResult result(AIResultType::Hold);
            result.Time = kReloadLookSeconds;
            return result;
        }
        return AIResult(AIResultType::Nothing);
    }
    // Nothing here clears the flag, so a later fight with the same ActionState does not equip
    // again.
    if (!values.HasStarted) {
        values.HasStarted = true;
        controller->Equip(0);
    }
    // The offset is added to the object's own position: an enemy at height 2 is aimed at 3.2 with
    // the default AimHeight.
    const glm::vec3 aim = autopilot::PositionOf(*enemy) + glm::vec3(0.0f, autopilot::FloatOf(state, AimHeight), 0.0f);
    controller->AimAt(aim.x, aim.y, aim.z);
    // Update runs again while a shot is still pending; without this check the fire orders would
    // pile up.
    if (controller->PendingShots() == 0) {
        controller->Fire();
    }
    return AIResult(AIResultType::Nothing);
}

} // namespace kestrel::ai
