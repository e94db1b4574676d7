/*
 * Shows, hides and copies scene objects through the world's SceneServices. Activate and Deactivate
 * share SetShown and differ only in the flag they pass; Instantiate and InstantiateAt resolve one
 * object and finish with its copy. All four descriptors come from ObjectClass, and each action
 * ends in a single update, either finishing or failing when there is no object to work on.
 */
#include "ai/actions/ObjectActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// Describes the one value that both copy actions pass to Finish; the entries here and the values
// there have to agree in number, order and type.
constexpr std::array kCopyParameters{SuccessParameterAttribute{.Name = "Object", .Type = ValueType::SceneObject}};

// Shows or hides a scene object or the objects of an array value. An array is walked up to its
// Count only: the elements after it are left over from earlier contents of a reused array (a
// detection array, an element taken out with RemoveFrom) and are no longer in the list.
AIResult SetShown(State& state, const Value& input, bool shown) {
    // Resolved before its type is looked at, because the input may refer to a value held
    // elsewhere.
    const Value object = state.Dereference(input);
    SceneServices& services = *state.World().Services;
    // Records whether at least one object was reached. For an array of [none, A], A is changed and
    // the action finishes; for an empty array or [none, none] it fails.
    bool any = false;
    if (object.Type == ValueType::SceneObject) {
        if (const ObjectRef target = object.SceneObject(); !target.IsNone()) {
            services.SetShown(target, shown);
            any = true;
        }
    } else if (object.Type == ValueType::Array) {
        for (const Value& element : object.Elements()) {
            // Empty entries are skipped rather than ending the loop, so objects after a gap are
            // still changed.
            if (const ObjectRef target = element.SceneObject(); !target.IsNone()) {
                services.SetShown(target, shown);
                any = true;
            }
        }
    }
    // An input that is neither a scene object nor an array also ends here with any still false,
    // and so fails.
    return any ? AIResult::Finish() : AIResult::Failure();
}

// The descriptor keeps the spans, not the elements, so callers must pass arrays with static
// storage. Actions without a result leave parameters at its empty default.
constexpr ClassDescriptor ObjectClass(std::string_view name, AttachmentFactory create,
                                      std::span<const FieldDescriptor> fields,
                                      std::span<const SuccessParameterAttribute> parameters = {}) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = create,
            .Fields = fields,
            .Success = SuccessAttribute{"Done"},
            .Failure = FailureAttribute{"Null"},
            .SuccessParameters = parameters,
            .Immediate = ImmediateAttribute{},
            .Folder = FolderAttribute{"Object"}};
}

} // namespace

const ClassDescriptor& Activate::StaticClass() {
    // Takes a single object or an array, the two cases SetShown tells apart.
    static constexpr std::array kFields{ValueField("Object", &Activate::Object, {.Types = kSceneObjectOrArray})};
    static constexpr ClassDescriptor kClass = ObjectClass("Activate", &CreateAttachment<Activate>, kFields);
    return kClass;
}

AIResult Activate::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return SetShown(state, Object, true);
}

const ClassDescriptor& Deactivate::StaticClass() {
    static constexpr std::array kFields{ValueField("Object", &Deactivate::Object, {.Types = kSceneObjectOrArray})};
    static constexpr ClassDescriptor kClass = ObjectClass("Deactivate", &CreateAttachment<Deactivate>, kFields);
    return kClass;
}

AIResult Deactivate::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return SetShown(state, Object, false);
}

const ClassDescriptor& Instantiate::StaticClass() {
    // Only a single object is accepted here, as Update reads the value directly as one and has no
    // array case.
    static constexpr std::array kFields{ValueField("Object", &Instantiate::Object, {.Types = kSceneObjectType})};
    static constexpr ClassDescriptor kClass =
        ObjectClass("Instantiate", &CreateAttachment<Instantiate>, kFields, kCopyParameters);
    return kClass;
}

AIResult Instantiate::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const ObjectRef original = state.Dereference(Object).SceneObject();
    // Tested before the copy, so Services is never asked to copy an empty reference.
    if (original.IsNone()) {
        return AIResult::Failure();
    }
    // The copy travels with the result as its success parameter; the action itself keeps no
    // reference to it.
    return AIResult::Finish({Value(state.World().Services->Copy(original))});
}

const ClassDescriptor& InstantiateAt::StaticClass() {
    static constexpr std::array kFields{ValueField("Object", &InstantiateAt::Object, {.Types = kSceneObjectType}),
                                        ValueField("Position", &InstantiateAt::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass =
        ObjectClass("InstantiateAt", &CreateAttachment<InstantiateAt>, kFields, kCopyParameters);
    return kClass;
}

AIResult InstantiateAt::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const ObjectRef original = state.Dereference(Object).SceneObject();
    // Position is resolved only after this test, so a missing object fails without reading it.
    if (original.IsNone()) {
        return AIResult::Failure();
    }
    return AIResult::Finish({Value(state.World().Services->CopyAt(original, state.GetPosition(Position)))});
}

} // namespace kestrel::ai
