#pragma once
// The actions outside the folders that raise events and set off custom triggers: for the
// character itself (GenerateEvent, SetOff), for given characters (SendEventTo, SetOffFor) and for
// the AI characters of a team in an area (SendEventInArea, SetOffInArea).

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Trigger.h"
#include "ai/model/Value.h"
#include "ai/runtime/EventDesc.h"

namespace kestrel::ai {

// The four payload inputs every event action carries, resolved through the state when it runs.
class EventPayloadAction : public BaseAction {
public:
    Value Value0;
    Value Value1;
    Value Value2;
    Value Value3;

protected:
    using BaseAction::BaseAction;
    // An event of type carrying the resolved payload.
    [[nodiscard]] EventDesc PayloadEvent(State& state, AIEvent type) const;
};

// The area the in-area actions reach: the AI characters of Team within Radius of Center.
class AreaEventAction : public EventPayloadAction {
public:
    Value Center = Value::Builtin(BuiltinValue::SelfPosition);
    Value Radius{10.0f};
    Value Team{ActorTeam::Friendly};
    Value IncludeDead{false};
    Value IncludeSelf{false};

protected:
    using EventPayloadAction::EventPayloadAction;
    // Delivers desc to every character of the area; finishes when one got it, else fails.
    [[nodiscard]] AIResult DeliverInArea(State& state, const EventDesc& desc) const;
};

// Feeds the character an event of kind Event.
class GenerateEvent final : public EventPayloadAction {
public:
    AIEvent Event = AIEvent::Investigate;

    GenerateEvent() : EventPayloadAction(StaticClass()) {}
    explicit GenerateEvent(AIEvent event) : EventPayloadAction(StaticClass()), Event(event) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIEvent GetEvent(const Brain& brain) const override;
};

// Delivers an event of kind Event to the AI state of Target (an object, or each of an array).
class SendEventTo final : public EventPayloadAction {
public:
    Value Target;
    AIEvent Event = AIEvent::Investigate;

    SendEventTo() : EventPayloadAction(StaticClass()) {}
    explicit SendEventTo(AIEvent event) : EventPayloadAction(StaticClass()), Event(event) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIEvent GetEvent(const Brain& brain) const override;
};

// Delivers an event of kind Event to every AI character of Team within Radius of Center.
class SendEventInArea final : public AreaEventAction {
public:
    AIEvent Event = AIEvent::Investigate;

    SendEventInArea() : AreaEventAction(StaticClass()) {}
    explicit SendEventInArea(AIEvent event) : AreaEventAction(StaticClass()), Event(event) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIEvent GetEvent(const Brain& brain) const override;
};

// Sets off the brain's custom trigger Trigger in the character (matched by its id).
class SetOff final : public EventPayloadAction {
public:
    TriggerReference Trigger;

    SetOff() : EventPayloadAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] const ai::Trigger* GetTrigger(const Brain& brain) const override;
};

// Sets off the trigger of that name in the AI state of Target (an object, or each of an array).
class SetOffFor final : public EventPayloadAction {
public:
    Value Target;
    TriggerReference Trigger;

    SetOffFor() : EventPayloadAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] const ai::Trigger* GetTrigger(const Brain& brain) const override;
};

// Sets off the trigger of that name in every AI character of Team within Radius of Center.
class SetOffInArea final : public AreaEventAction {
public:
    TriggerReference Trigger;

    SetOffInArea() : AreaEventAction(StaticClass()) {}
    // Sets Trigger, and gives Value0 to Value3 the types of the trigger's first four payload slots.
    SetOffInArea(const Brain& brain, std::int32_t trigger);
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] const ai::Trigger* GetTrigger(const Brain& brain) const override;
};

} // namespace kestrel::ai
