/*
 * Actions that change or share the target kept in the character's State. Each does its work in a
 * single Update and returns a final result at once, leaving the scratch record untouched. Setting,
 * placing and forgetting a target end with Finish whatever the State made of the call; sharing it
 * is the one that can fail. The target lives in the State, so it outlasts the action that set it.
 */
#include "ai/actions/TargetActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// Builds the descriptor for the actions that cannot fail: it names no failure and marks them
// immediate. Being constexpr, it lets each StaticClass keep its descriptor as a compile-time
// constant.
constexpr ClassDescriptor TargetClass(std::string_view name, AttachmentFactory create,
                                      std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = create,
            .Fields = fields,
            .Success = SuccessAttribute{"Done"},
            .Immediate = ImmediateAttribute{},
            .Folder = FolderAttribute{"Target"}};
}

} // namespace

const ClassDescriptor& SetTarget::StaticClass() {
    static constexpr std::array kFields{ValueField("Object", &SetTarget::Object, {.Types = kSceneObjectType})};
    static constexpr ClassDescriptor kClass = TargetClass("SetTarget", &CreateAttachment<SetTarget>, kFields);
    return kClass;
}

AIResult SetTarget::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // The resolved value is handed over whole; what an empty one means is left to the State.
    state.SetTarget(state.Dereference(Object));
    return AIResult::Finish();
}

const ClassDescriptor& SetTargetAt::StaticClass() {
    static constexpr std::array kFields{ValueField("Object", &SetTargetAt::Object, {.Types = kSceneObjectType}),
                                        ValueField("Position", &SetTargetAt::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass = TargetClass("SetTargetAt", &CreateAttachment<SetTargetAt>, kFields);
    return kClass;
}

AIResult SetTargetAt::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Both fields are resolved at this update. Position may name an object other than the target,
    // and later movement of that object does not alter the position passed here.
    state.SetTargetAt(state.Dereference(Object), state.GetPosition(Position));
    return AIResult::Finish();
}

const ClassDescriptor& SetTargetPosition::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Position", &SetTargetPosition::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass =
        TargetClass("SetTargetPosition", &CreateAttachment<SetTargetPosition>, kFields);
    return kClass;
}

AIResult SetTargetPosition::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Writes the field directly instead of going through a State method, so nothing else happens
    // here.
    state.TargetPosition = state.GetPosition(Position);
    return AIResult::Finish();
}

const ClassDescriptor& UnsetTarget::StaticClass() {
    // The action has no fields, hence the empty list.
    static constexpr ClassDescriptor kClass = TargetClass("UnsetTarget", &CreateAttachment<UnsetTarget>, {});
    return kClass;
}

AIResult UnsetTarget::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.UnsetTarget();
    return AIResult::Finish();
}

const ClassDescriptor& SpreadTargetToFriends::StaticClass() {
    static constexpr std::array kFields{ValueField("Distance", &SpreadTargetToFriends::Distance, {.Types = kFloatType}),
                                        ValueField("Team", &SpreadTargetToFriends::Team, {.Types = kTeamType})};
    // Written out in full because TargetClass offers no failure label and its success label is
    // "Done".
    static constexpr ClassDescriptor kClass{.Name = "SpreadTargetToFriends",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SpreadTargetToFriends>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Success"},
                                            .Failure = FailureAttribute{"Nobody/no target"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Target"}};
    return kClass;
}

AIResult SpreadTargetToFriends::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Resolves the field and drops the result on purpose.
    static_cast<void>(state.Dereference(Distance));
    // The State's answer alone decides: true gives "Success", false gives "Nobody/no target".
    return state.SpreadTargetToFriends() ? AIResult::Success() : AIResult::Failure();
}

} // namespace kestrel::ai
