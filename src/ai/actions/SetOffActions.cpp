/*
 * Two actions that each send the character's own state one event carrying a position and finish in
 * the same update. They differ in the event alone and keep nothing in the scratch record. Whatever
 * follows from the event is up to the state's Feed; neither action waits for it or reports on it.
 */
#include "ai/actions/SetOffActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& SetOffInvestigate::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Position", &SetOffInvestigate::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass{.Name = "SetOffInvestigate",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetOffInvestigate>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Set Off"}};
    return kClass;
}

AIResult SetOffInvestigate::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Position may be given as an object or a vector. GetPosition resolves it here, so the event
    // carries the place as it was at this update, not a reference to the object.
    state.Feed(AIEvent::Investigate, VectorValue(state.GetPosition(Position)), false);
    return AIResult::Finish();
}

const ClassDescriptor& SetOffSearch::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &SetOffSearch::Position, {.Types = kObjectOrVector})};
    static constexpr ClassDescriptor kClass{.Name = "SetOffSearch",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetOffSearch>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Set Off"}};
    return kClass;
}

// Works like SetOffInvestigate with the Search event. The result does not depend on what Feed did,
// and the descriptor accordingly names no failure.
AIResult SetOffSearch::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.Feed(AIEvent::Search, VectorValue(state.GetPosition(Position)), false);
    return AIResult::Finish();
}

} // namespace kestrel::ai
