/*
 * Edits a list held in one of the character's variables, in a single update per action. Each
 * action reads the variable through the state, resolves its Value operand, works on a local copy
 * of the variable's value and stores that back under the same ID. Both finish whether or not
 * anything changed, so a graph cannot tell from the outcome that a removal found nothing.
 */
#include "ai/actions/ArrayActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& AddTo::StaticClass() {
    // The field table has to be static because the descriptor below only refers to it.
    static constexpr std::array kFields{VariableReferenceField("Variable", &AddTo::Variable),
                                        ValueField("Value", &AddTo::Value)};
    static constexpr ClassDescriptor kClass{.Name = "AddTo",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<AddTo>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Array"}};
    return kClass;
}

AIResult AddTo::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // IDs below 1 name no variable, so there is nothing to store into and the action just
    // finishes.
    if (Variable.ID >= 1) {
        const ai::Value current = state.GetValue(Variable.ID);
        ArrayRef array = current.Type == ValueType::Array ? current.Array : nullptr;
        std::int32_t count = array != nullptr ? current.Count() : 0;
        const ai::Value appended = state.Dereference(Value);
        ai::Value::Add(array, count, appended);
        // The new count, and an array started from null, exist only in locals until this store.
        state.Values[Variable.ID] = ai::Value(std::move(array), count, appended.Type);
    }
    return AIResult::Finish();
}

const ClassDescriptor& RemoveFrom::StaticClass() {
    static constexpr std::array kFields{VariableReferenceField("Variable", &RemoveFrom::Variable),
                                        ValueField("Value", &RemoveFrom::Value)};
    static constexpr ClassDescriptor kClass{.Name = "RemoveFrom",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<RemoveFrom>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Array"}};
    return kClass;
}

AIResult RemoveFrom::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    ai::Value current = state.GetValue(Variable.ID);
    if (Variable.ID >= 1 && current.Type == ValueType::Array && current.Array != nullptr) {
        const ai::Value removed = state.Dereference(Value);
        std::vector<ai::Value>& elements = *current.Array;
        std::int32_t count = static_cast<std::int32_t>(current.Elements().size());
        // Walking from the end means that whatever slides into slot i has already been tested, so
        // adjacent matches are not skipped. Removing 5 from 5, 7, 5, 9: i = 2 matches and leaves
        // 5, 7, 9 with count 3; i = 0 matches and leaves 7, 9 with count 2.
        for (std::int32_t i = count - 1; i >= 0; --i) {
            if (elements[static_cast<std::size_t>(i)].Equals(removed)) {
                for (std::int32_t j = i; j + 1 < count; ++j) {
                    elements[static_cast<std::size_t>(j)] = elements[static_cast<std::size_t>(j + 1)];
                }
                --count;
            }
        }
        // The vector itself is not shortened: slots past the count keep old elements, so readers
        // must go by the count and not by the vector's size.
        current.SetCount(count);
        state.Values[Variable.ID] = current;
    }
    return AIResult::Finish();
}

} // namespace kestrel::ai
