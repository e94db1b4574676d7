/*
 * Builds events from up to four payload values and hands them to the character's own state or to
 * the AI states of other characters. Each Update resolves its inputs into an EventDesc first;
 * GenerateEvent and SetOff then pass it to State::Feed, while the other actions deliver it to
 * targets or an area and turn the number of receivers into success or failure. A custom trigger
 * travels as an AIEvent::Trigger event, marked by id within the character's own brain and by name
 * for other characters. Each StaticClass describes an action's fields and outcomes, and GetEvent
 * or GetTrigger tells which event or trigger the action refers to.
 */
#include "ai/actions/EventActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/model/Brain.h"
#include "ai/runtime/State.h"

#include <memory>

namespace kestrel::ai {

using namespace actions;

namespace {

// The event of a set-off trigger for other characters: it carries the trigger's name, by which
// each receiving brain matches its own custom triggers (the id is only meaningful in this brain).
void NameTrigger(EventDesc& desc, const Trigger& trigger) {
    // The name is copied into a shared string, so the event does not point into the trigger, and
    // copies of desc can share the one string instead of duplicating it.
    desc.Name = std::make_shared<const std::string>(trigger.Name);
}

// Looks the reference up in the brain the state is running. A state without a brain and an id the
// brain does not know both come back as null, so callers need a single check before they use the
// trigger.
[[nodiscard]] const Trigger* RunningTrigger(const State& state, TriggerReference trigger) {
    return state.Brain() != nullptr ? state.Brain()->GetTrigger(trigger.ID) : nullptr;
}

} // namespace

// All four inputs go through MakeEvent with the sender's state, so a reference among them is read
// from the sending character at the moment of the call, whoever receives the event later.
EventDesc EventPayloadAction::PayloadEvent(State& state, AIEvent type) const {
    return MakeEvent(state, type, Value0, Value1, Value2, Value3);
}

// The area inputs are resolved again on each call. With the default Center, the circle of 10 units
// therefore lies around wherever the character stands when the action runs.
AIResult AreaEventAction::DeliverInArea(State& state, const EventDesc& desc) const {
    // The actions:: qualifier is needed: inside this class the plain name finds the member
    // DeliverInArea, which hides the free function.
    const int delivered = actions::DeliverInArea(state, state.GetPosition(Center), state.Dereference(Radius).Float(),
                                                 state.Dereference(Team).Team(), state.Dereference(IncludeDead).Bool(),
                                                 state.Dereference(IncludeSelf).Bool(), desc);
    // One receiver is enough. An area with three matching characters finishes, and one that yields
    // a count of 0 fails, which gives the node a way to react to nobody being reached.
    return delivered > 0 ? AIResult::Finish() : AIResult::Failure();
}

// Both tables are static because the descriptor refers to kFields instead of holding the fields
// itself. There is only a success outcome, as Update has no path that fails.
const ClassDescriptor& GenerateEvent::StaticClass() {
    static constexpr std::array kFields{
        EventField("Event", &GenerateEvent::Event), ValueField("Value0", &GenerateEvent::Value0, kFirstPayloadHints),
        ValueField("Value1", &GenerateEvent::Value1), ValueField("Value2", &GenerateEvent::Value2),
        ValueField("Value3", &GenerateEvent::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "GenerateEvent",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<GenerateEvent>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// The event goes straight into the character's own state, so there is no count of receivers to
// check and the action finishes in the same update.
AIResult GenerateEvent::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.Feed(PayloadEvent(state, Event), false);
    return AIResult::Finish();
}

// The event kind is stored in the action itself, so the brain is not consulted, unlike in the
// GetTrigger overrides, which have to look an id up.
AIEvent GenerateEvent::GetEvent(const Brain& /*brain*/) const {
    return Event;
}

// Target accepts a scene object or an array of them. The failure outcome is there for the case
// where the event reaches none of them.
const ClassDescriptor& SendEventTo::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &SendEventTo::Target, {.Types = kSceneObjectOrArray}),
                                        EventField("Event", &SendEventTo::Event),
                                        ValueField("Value0", &SendEventTo::Value0, kFirstPayloadHints),
                                        ValueField("Value1", &SendEventTo::Value1),
                                        ValueField("Value2", &SendEventTo::Value2),
                                        ValueField("Value3", &SendEventTo::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "SendEventTo",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SendEventTo>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"Unable"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// The event is built once, before delivery, so every object of a Target array gets the same
// payload. Reaching one of several targets already counts as success; only a count of 0 fails.
AIResult SendEventTo::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const EventDesc desc = PayloadEvent(state, Event);
    return DeliverToTargets(state.Dereference(Target), desc) > 0 ? AIResult::Finish() : AIResult::Failure();
}

AIEvent SendEventTo::GetEvent(const Brain& /*brain*/) const {
    return Event;
}

// The inherited area and payload inputs are listed here because the two base classes have no
// descriptor of their own. An input added to AreaEventAction has to be entered both here and in
// SetOffInArea.
const ClassDescriptor& SendEventInArea::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Center", &SendEventInArea::Center, {.Types = kObjectOrVector}),
        ValueField("Radius", &SendEventInArea::Radius, {.Types = kFloatType}),
        ValueField("Team", &SendEventInArea::Team, {.Types = kTeamType}),
        ValueField("IncludeDead", &SendEventInArea::IncludeDead, {.Types = kBooleanType}),
        ValueField("IncludeSelf", &SendEventInArea::IncludeSelf, {.Types = kBooleanType}),
        EventField("Event", &SendEventInArea::Event),
        ValueField("Value0", &SendEventInArea::Value0, kFirstPayloadHints),
        ValueField("Value1", &SendEventInArea::Value1),
        ValueField("Value2", &SendEventInArea::Value2),
        ValueField("Value3", &SendEventInArea::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "SendEventInArea",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SendEventInArea>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"None"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

AIResult SendEventInArea::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const EventDesc desc = PayloadEvent(state, Event);
    // With two arguments this is the inherited member, which resolves the area and picks the
    // result.
    return DeliverInArea(state, desc);
}

AIEvent SendEventInArea::GetEvent(const Brain& /*brain*/) const {
    return Event;
}

const ClassDescriptor& SetOff::StaticClass() {
    static constexpr std::array kFields{TriggerReferenceField("Trigger", &SetOff::Trigger),
                                        ValueField("Value0", &SetOff::Value0, kFirstPayloadHints),
                                        ValueField("Value1", &SetOff::Value1), ValueField("Value2", &SetOff::Value2),
                                        ValueField("Value3", &SetOff::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "SetOff",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetOff>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// The event is fed to the same state whose brain the reference belongs to, so the id is enough to
// match the trigger and no name is attached. PayloadEvent knows only the event type, so the id is
// filled in afterwards.
AIResult SetOff::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    EventDesc desc = PayloadEvent(state, AIEvent::Trigger);
    desc.ID = Trigger.ID;
    state.Feed(desc, false);
    return AIResult::Finish();
}

// Resolves against the brain passed in, not a running state's, so it also works where no character
// is running.
const ai::Trigger* SetOff::GetTrigger(const Brain& brain) const {
    return brain.GetTrigger(Trigger.ID);
}

const ClassDescriptor& SetOffFor::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &SetOffFor::Target, {.Types = kSceneObjectType}),
                                        TriggerReferenceField("Trigger", &SetOffFor::Trigger),
                                        ValueField("Value0", &SetOffFor::Value0, kFirstPayloadHints),
                                        ValueField("Value1", &SetOffFor::Value1),
                                        ValueField("Value2", &SetOffFor::Value2),
                                        ValueField("Value3", &SetOffFor::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "SetOffFor",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetOffFor>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"Unable"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// The trigger is looked up before anything else, since its name is what the receivers match. If
// there is none, the action fails without resolving the payload or Target.
AIResult SetOffFor::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // The type has to be written ai::Trigger here, because the member Trigger hides the class
    // name.
    const ai::Trigger* trigger = RunningTrigger(state, Trigger);
    if (trigger == nullptr) {
        return AIResult::Failure();
    }
    EventDesc desc = PayloadEvent(state, AIEvent::Trigger);
    NameTrigger(desc, *trigger);
    return DeliverToTargets(state.Dereference(Target), desc) > 0 ? AIResult::Finish() : AIResult::Failure();
}

const ai::Trigger* SetOffFor::GetTrigger(const Brain& brain) const {
    return brain.GetTrigger(Trigger.ID);
}

// Only the types are taken over; the slots' contents stay as they were. If the brain has no such
// trigger, the id is still stored and the slots keep their default types.
SetOffInArea::SetOffInArea(const Brain& brain, std::int32_t trigger)
    : AreaEventAction(StaticClass()), Trigger(trigger) {
    if (const ai::Trigger* found = brain.GetTrigger(trigger)) {
        Value* slots[] = {&Value0, &Value1, &Value2, &Value3};
        // Both limits matter: a trigger with six values fills just the four slots, and one with
        // two values leaves Value2 and Value3 untouched.
        for (std::size_t i = 0; i < found->Values.size() && i < std::size(slots); ++i) {
            slots[i]->Type = found->Values[i].Type;
        }
    }
}

const ClassDescriptor& SetOffInArea::StaticClass() {
    static constexpr std::array kFields{ValueField("Center", &SetOffInArea::Center, {.Types = kObjectOrVector}),
                                        ValueField("Radius", &SetOffInArea::Radius, {.Types = kFloatType}),
                                        ValueField("Team", &SetOffInArea::Team, {.Types = kTeamType}),
                                        ValueField("IncludeDead", &SetOffInArea::IncludeDead, {.Types = kBooleanType}),
                                        ValueField("IncludeSelf", &SetOffInArea::IncludeSelf, {.Types = kBooleanType}),
                                        TriggerReferenceField("Trigger", &SetOffInArea::Trigger),
                                        ValueField("Value0", &SetOffInArea::Value0, kFirstPayloadHints),
                                        ValueField("Value1", &SetOffInArea::Value1),
                                        ValueField("Value2", &SetOffInArea::Value2),
                                        ValueField("Value3", &SetOffInArea::Value3)};
    static constexpr ClassDescriptor kClass{.Name = "SetOffInArea",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetOffInArea>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"None"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// Works like SetOffFor up to the delivery: a missing trigger fails early, otherwise the named
// event goes to the inherited DeliverInArea, which fails when nobody in the area received it.
AIResult SetOffInArea::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const ai::Trigger* trigger = RunningTrigger(state, Trigger);
    if (trigger == nullptr) {
        return AIResult::Failure();
    }
    EventDesc desc = PayloadEvent(state, AIEvent::Trigger);
    NameTrigger(desc, *trigger);
    return DeliverInArea(state, desc);
}

const ai::Trigger* SetOffInArea::GetTrigger(const Brain& brain) const {
    return brain.GetTrigger(Trigger.ID);
}

} // namespace kestrel::ai
