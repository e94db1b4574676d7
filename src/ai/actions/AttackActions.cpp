/*
 * Drives the selected gun and the grenade throw through per-frame input requests on the actor.
 * Each Update looks at the actor's present condition, issues at most a few inputs and returns Hold
 * until an outcome is reached, so the work is spread over many calls. The gun actions look up the
 * gun again on each update and fail once there is none. What must survive between updates sits in
 * the ActionState, since the action objects are const here and keep only their configured
 * operands.
 */
#include "ai/actions/AttackActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& BurstFire::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &BurstFire::Target, {.Types = kVectorOrObject}),
                                        ValueField("Count", &BurstFire::Count, {.Types = kFloatType}),
                                        ValueField("Wait", &BurstFire::Wait, {.Types = kFloatType}),
                                        ValueField("Duration", &BurstFire::Duration, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass{.Name = "BurstFire",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<BurstFire>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"Can't"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Attack"}};
    return kClass;
}

// Aiming comes first, so the actor turns to the target during pauses as well as bursts, and even
// on the update that then fails. The gun check is repeated each time, so a burst under way ends in
// failure as soon as CanFire turns false.
AIResult BurstFire::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    actor.InputAim(state.GetPosition(Target));
    const BaseGun* gun = SelectedGun(actor);
    if (gun == nullptr || !CanFire(actor, *gun)) {
        return AIResult::Failure();
    }
    // Time and Count are handed over as the running phase state, and the completion test below
    // reads Count after this step.
    StepBurst(state, actor, *gun, state.Dereference(Wait).Float(), state.Dereference(Duration).Float(), values.Time,
              values.Count);
    // Two phases, a pause and a burst, make one round, hence the integer halving. With Count at 3,
    // a counter of 7 halves to 3 and the action holds; at 8 it halves to 4, which exceeds 3, and
    // the action finishes.
    if (state.Dereference(Count).Float() < static_cast<float>(values.Count / 2)) {
        return AIResult::Finish();
    }
    return AIResult::Hold(0.0f);
}

// No success outcome is declared: Update returns either Hold or Failure, so a graph leaves this
// node by failure or by some other transition.
const ClassDescriptor& Fire::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &Fire::Target, {.Types = kVectorOrObject}),
                                        ValueField("AutoReload", &Fire::AutoReload, {.Types = kBooleanType})};
    static constexpr ClassDescriptor kClass{.Name = "Fire",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Fire>,
                                            .Fields = kFields,
                                            .Failure = FailureAttribute{"Can't"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Attack"}};
    return kClass;
}

AIResult Fire::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const BaseGun* gun = SelectedGun(actor);
    if (gun == nullptr) {
        return AIResult::Failure();
    }
    // During a reload neither branch runs: no shot is requested, and the reload is not asked for a
    // second time.
    if (!actor.IsReloading()) {
        if (gun->LoadedBulletsLeft() <= 0) {
            // With nothing left to load a reload never starts, and asking for one every frame
            // would hold the node for ever: that is a failure too.
            if (!state.Dereference(AutoReload).Bool() || !gun->CanLoad()) {
                return AIResult::Failure();
            }
            actor.InputReload();
        } else {
            actor.InputFireAvoidFriendly(state.GetPosition(Target));
        }
    }
    return AIResult::Hold(0.0f);
}

const ClassDescriptor& Reload::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "Reload",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Reload>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"Can't"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Attack"}};
    return kClass;
}

// The order of the tests matters. A reload in progress holds first, so bullets that appear in the
// magazine before it ends do not report success early. After that, one loaded bullet is enough: a
// partly filled magazine succeeds at once without a reload being requested.
AIResult Reload::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const BaseGun* gun = SelectedGun(actor);
    if (gun == nullptr) {
        return AIResult::Failure();
    }
    if (actor.IsReloading()) {
        return AIResult::Hold(0.0f);
    }
    if (gun->LoadedBulletsLeft() <= 0) {
        // An empty gun with nothing to load would ask for a reload that never starts, for ever.
        if (!gun->CanLoad()) {
            return AIResult::Failure();
        }
        actor.InputReload();
        return AIResult::Hold(0.0f);
    }
    return AIResult::Success();
}

const ClassDescriptor& ThrowGrenade::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &ThrowGrenade::Target, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass{.Name = "ThrowGrenade",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<ThrowGrenade>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Attack"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Attack"}};
    return kClass;
}

// Runs in two steps. The first update requests the throw and always holds, which gives the actor
// until the next update to begin; later updates poll the actor. Without that first Hold, the poll
// could see a throw that has not started yet and report success too soon.
AIResult ThrowGrenade::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    if (!values.IsThrowing) {
        actor.InputThrowGrenade(state.GetPosition(Target));
        // This scratch flag records that the request was made, so the grenade is asked for once.
        // It must be false when the node is entered.
        values.IsThrowing = true;
        return AIResult::Hold(0.0f);
    }
    return actor.IsThrowing() ? AIResult::Hold(0.0f) : AIResult::Success();
}

} // namespace kestrel::ai
