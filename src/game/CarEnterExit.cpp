#include "game/CarEnterExit.h"

#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

namespace {

using detail::SetShown;

// Puts a shot's actor where its position object stands.
void MoveTo(const platform::Ref<platform::SceneObject>& actor, const platform::Ref<platform::SceneObject>& place) {
    platform::SceneObject* who = actor.Get();
    const platform::SceneObject* where = place.Get();
    if (who == nullptr || where == nullptr) {
        return;
    }
    who->GetTransform().SetPosition(where->GetTransform().GetPosition());
    who->GetTransform().SetRotation(where->GetTransform().GetRotation());
}

// With keepWorld true the player stays where it stands in the world and its placement relative to
// the car is worked out from that; with false the relative placement is kept and the world
// position follows from the car.
void CarryPlayer(const platform::Ref<platform::SceneObject>& player, const platform::Ref<platform::SceneObject>& car,
                 bool keepWorld) {
    platform::SceneObject* who = player.Get();
    platform::SceneObject* carrier = car.Get();
    if (who != nullptr && carrier != nullptr) {
        who->GetTransform().SetParent(&carrier->GetTransform(), keepWorld);
    }
}

void SetKinematic(const platform::Ref<platform::RigidBody>& body, bool kinematic) {
    if (platform::RigidBody* car = body.Get()) {
        car->kinematic = kinematic;
    }
}

} // namespace

void CarEnterExit::Start() {
    carRigidbody = GetSceneObject().FindComponent<platform::RigidBody>();
}

void CarEnterExit::CarEnter() {
    SetShown(touchControlsPanel, false);
    SetShown(mainCamera, false);
    // Attached at the moment of entering, so the placement relative to the car is fixed before the
    // car can drive off; ExitShot relies on it.
    CarryPlayer(Player, carTransform, true);
    SetShown(Player, false);
    SetShown(EnterPlayer, true);
    SetShown(AnimationCamera, true);
    StartRoutine(EntryShot());
    // The routine begins with its wait, so the figure is in position well before the shot ends.
    MoveTo(EnterPlayer, Position1);
    GetEngine().GetPrefs().SetInt(keys::kCarEnter, 1);
    SetKinematic(carRigidbody, false);
    SetShown(arrow, true);
}

platform::Routine CarEnterExit::EntryShot() {
    co_await platform::WaitGameSeconds{1.0f};
    SetShown(AnimationCamera, false);
    SetShown(carCamera, true);
    SetShown(carCanvas, true);
}

void CarEnterExit::CarExit() {
    SetShown(carCamera, false);
    SetShown(carCanvas, false);
    // EntryShot leaves this figure shown, so it stays visible during the drive and is hidden only
    // here.
    SetShown(EnterPlayer, false);
    SetShown(ExitPlayer, true);
    SetShown(AnimationCamera, true);
    StartRoutine(ExitShot());
    MoveTo(ExitPlayer, Position2);
    GetEngine().GetPrefs().SetInt(keys::kCarEnter, 0);
    // A kinematic body does not respond to forces, so the parked car is not pushed away; CarEnter
    // clears the flag to let it drive.
    SetKinematic(carRigidbody, true);
    SetShown(arrow, false);
}

platform::Routine CarEnterExit::ExitShot() {
    co_await platform::WaitGameSeconds{1.0f};
    SetShown(AnimationCamera, false);
    SetShown(touchControlsPanel, true);
    SetShown(mainCamera, true);
    SetShown(Player, true);
    SetShown(ExitPlayer, false);
    // Still a child of the car since entering: keeping its local placement puts it back beside
    // the car where it got in, wherever the car has gone.
    CarryPlayer(Player, carTransform, false);
    SetShown(AnimationCamera, false);
}

} // namespace kestrel::game
