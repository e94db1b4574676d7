#pragma once
// Attachment classes made for the brain-file tests: a probe with one field of every stored kind
// (Position value, Values array, Radius value, a variable and a trigger reference, an event), and
// two actions sharing one stored name whose success outcomes differ, to stand for a class whose
// outcome changed between storing and loading.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <array>

namespace kestrel::ai::test {

class Probe final : public BaseAction {
public:
    Value Position;
    ValueVector Values;
    Value Radius{2.0f};
    VariableReference Output;
    TriggerReference Raised;
    AIEvent Event = AIEvent::Investigate;

    Probe() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<FieldDescriptor, 6> kFields{
            ValueField("Position", &Probe::Position),
            ValueArrayField("Values", &Probe::Values),
            ValueField("Radius", &Probe::Radius),
            VariableReferenceField("Output", &Probe::Output),
            TriggerReferenceField("Raised", &Probe::Raised),
            EventField("Event", &Probe::Event),
        };
        static constexpr ClassDescriptor kClass{.Name = "Probe",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<Probe>,
                                                .Fields = kFields,
                                                .Success = SuccessAttribute{"Done"}};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

// "Finder" as stored: succeeds with "Done" and no parameters.
class OldFinder final : public BaseAction {
public:
    OldFinder() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{.Name = "Finder",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<OldFinder>,
                                                .Success = SuccessAttribute{"Done"}};
        return kClass;
    }
    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

// "Finder" as the class is now: succeeds with "Found" handing over a point and its distance.
class NewFinder final : public BaseAction {
public:
    NewFinder() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<SuccessParameterAttribute, 2> kFound{
            SuccessParameterAttribute{"Point", ValueType::Vector3},
            SuccessParameterAttribute{"Distance", ValueType::Float}};
        static constexpr ClassDescriptor kClass{.Name = "Finder",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<NewFinder>,
                                                .Success = SuccessAttribute{"Found"},
                                                .SuccessParameters = kFound};
        return kClass;
    }
    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

} // namespace kestrel::ai::test
