/*
 * Turns a node's aiming inputs into look and aim commands for the character, resolving them anew
 * on each update. The three turning actions reduce their input to a direction and share TurnAlong,
 * which both tests for the end and gives the look command; Aim only gives an aim command and
 * holds. None of them keeps anything in the scratch values, so an update depends only on the
 * inputs and on where the actor stands and looks.
 */
#include "ai/actions/AimActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {
namespace {

using namespace actions;

// The body counts as looking along a direction above this cosine (about 8 degrees).
constexpr float kFacingCosine = 0.99f;

// Succeeds once the body looks along direction, else looks that way and holds. The direction is
// made unit first: one of length 2 would otherwise pass at 60 degrees off.
AIResult TurnAlong(Actor& actor, glm::vec3 direction) {
    const glm::vec3 unit = DirectionOf(direction);
    const glm::vec3 position = actor.Position();
    // The look target is a point, so the position is subtracted to get a direction. Between unit
    // vectors the dot product is the cosine of the angle: 5 degrees off gives about 0.996 and
    // passes, 10 degrees gives about 0.985 and does not. A zero direction gives 0, so the turn
    // goes on holding.
    if (glm::dot(unit, DirectionOf(actor.BodyLookTarget() - position)) > kFacingCosine) {
        return AIResult::SuccessOrHold();
    }
    // The command takes a point, not a direction. From (5, 0, 0) along (1, 0, 0) the point is
    // (105, 0, 0), and it is worked out again each update because the actor may be moving.
    actor.InputLook(position + unit * kFacingReach);
    return AIResult::Hold(0.0f);
}

} // namespace

// No success is declared because Update never finishes. The field array is static because the
// constexpr class descriptor refers to it.
const ClassDescriptor& Aim::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &Aim::Target, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass{.Name = "Aim",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Aim>,
                                            .Fields = kFields,
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Aim"}};
    return kClass;
}

AIResult Aim::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.Actor()->InputAim(state.GetPosition(Target));
    return AIResult::Hold(0.0f);
}

// The allow list admits move and crouch extensions but no aim extension, which would give look
// commands of its own beside this action's.
const ClassDescriptor& Turn::StaticClass() {
    static constexpr std::array kFields{ValueField("Direction", &Turn::Direction, {.Types = kDirectionTypes})};
    static constexpr ClassDescriptor kClass{.Name = "Turn",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Turn>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Aim"}};
    return kClass;
}

// The direction may have any length, since TurnAlong makes it unit.
AIResult Turn::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return TurnAlong(*state.Actor(), state.GetDirection(Direction));
}

const ClassDescriptor& TurnFrom::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &TurnFrom::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass{.Name = "TurnFrom",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<TurnFrom>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Aim"}};
    return kClass;
}

AIResult TurnFrom::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // Own position minus the given one points away from it: at (3, 0, 0) with Position (1, 0, 0)
    // the result is (2, 0, 0).
    return TurnAlong(actor, actor.Position() - state.GetPosition(Position));
}

const ClassDescriptor& TurnTowards::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &TurnTowards::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass{.Name = "TurnTowards",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<TurnTowards>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllowMC,
                                            .Folder = FolderAttribute{"Aim"}};
    return kClass;
}

AIResult TurnTowards::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // The operands are the reverse of those in TurnFrom, so the direction points at the position.
    return TurnAlong(actor, state.GetPosition(Position) - actor.Position());
}

} // namespace kestrel::ai
