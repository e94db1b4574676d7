#pragma once
// The persisted-field model of attachments. Every action, expression and extension class lists its
// persisted fields in declaration order, each with its name and one of five kinds; a layer node
// stores and restores its attachment through this list, and addresses its values as "slots":
// walking the fields in order, a value field is one slot and a value-array field one slot per
// element. Other kinds have no slots.
//
// A field list is a static array of FieldDescriptor made with ValueField, ValueArrayField,
// VariableReferenceField, TriggerReferenceField and EventField from member pointers of the class:
//
//     static constexpr FieldDescriptor kFields[] = {
//         ValueField("Position", &MoveTo::Position),
//         ValueArrayField("Values", &MoveTo::Values),
//     };
//
// A value-array field is a ValueVector (std::vector<Value>); an absent stored array and an empty one
// are the same thing here, as nothing reads the difference.

#include "ai/model/AIEvent.h"
#include "ai/model/Attachment.h"
#include "ai/model/FieldHints.h"
#include "ai/model/Trigger.h"
#include "ai/model/Value.h"
#include "ai/model/Variable.h"

#include <cassert>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrel::ai {

using ValueVector = std::vector<Value>;

// The five stored kinds of field; numbers are the order of the stored arrays.
enum class FieldKind : std::int32_t {
    Value = 0,
    ValueArray = 1,
    VariableReference = 2,
    TriggerReference = 3,
    Event = 4
};

// One persisted field: its name, kind, where it lives in the object, and its editor hints. Exactly
// the member pointer of its kind is set.
struct FieldDescriptor {
    std::string_view Name;
    FieldKind Kind = FieldKind::Value;
    ai::Value Attachment::*ValueMember = nullptr;
    ai::ValueVector Attachment::*ValueArrayMember = nullptr;
    ai::VariableReference Attachment::*VariableReferenceMember = nullptr;
    ai::TriggerReference Attachment::*TriggerReferenceMember = nullptr;
    AIEvent Attachment::*EventMember = nullptr;
    FieldHints Hints;

    // The field inside an object of the declaring class; the kind must match.
    [[nodiscard]] ai::Value& ValueIn(Attachment& object) const noexcept {
        assert(Kind == FieldKind::Value && "field is not a value");
        return object.*ValueMember;
    }
    [[nodiscard]] const ai::Value& ValueIn(const Attachment& object) const noexcept {
        assert(Kind == FieldKind::Value && "field is not a value");
        return object.*ValueMember;
    }
    [[nodiscard]] ai::ValueVector& ValueArrayIn(Attachment& object) const noexcept {
        assert(Kind == FieldKind::ValueArray && "field is not a value array");
        return object.*ValueArrayMember;
    }
    [[nodiscard]] const ai::ValueVector& ValueArrayIn(const Attachment& object) const noexcept {
        assert(Kind == FieldKind::ValueArray && "field is not a value array");
        return object.*ValueArrayMember;
    }
    [[nodiscard]] ai::VariableReference& VariableReferenceIn(Attachment& object) const noexcept {
        assert(Kind == FieldKind::VariableReference && "field is not a variable reference");
        return object.*VariableReferenceMember;
    }
    [[nodiscard]] const ai::VariableReference& VariableReferenceIn(const Attachment& object) const noexcept {
        assert(Kind == FieldKind::VariableReference && "field is not a variable reference");
        return object.*VariableReferenceMember;
    }
    [[nodiscard]] ai::TriggerReference& TriggerReferenceIn(Attachment& object) const noexcept {
        assert(Kind == FieldKind::TriggerReference && "field is not a trigger reference");
        return object.*TriggerReferenceMember;
    }
    [[nodiscard]] const ai::TriggerReference& TriggerReferenceIn(const Attachment& object) const noexcept {
        assert(Kind == FieldKind::TriggerReference && "field is not a trigger reference");
        return object.*TriggerReferenceMember;
    }
    [[nodiscard]] AIEvent& EventIn(Attachment& object) const noexcept {
        assert(Kind == FieldKind::Event && "field is not an event");
        return object.*EventMember;
    }
    [[nodiscard]] AIEvent EventIn(const Attachment& object) const noexcept {
        assert(Kind == FieldKind::Event && "field is not an event");
        return object.*EventMember;
    }
};

namespace detail {
template <auto Member, class T, class C>
[[nodiscard]] constexpr FieldDescriptor MakeField(std::string_view name, FieldKind kind, T C::*member,
                                                  FieldHints hints) {
    static_assert(std::is_base_of_v<Attachment, C>, "fields belong to attachment classes");
    FieldDescriptor field{.Name = name, .Kind = kind, .Hints = hints};
    field.*Member = static_cast<T Attachment::*>(member);
    return field;
}
} // namespace detail

// Field makers; C is the declaring class, which must derive from Attachment (single, non-virtual).
template <class C>
[[nodiscard]] constexpr FieldDescriptor ValueField(std::string_view name, ai::Value C::*member, FieldHints hints = {}) {
    return detail::MakeField<&FieldDescriptor::ValueMember>(name, FieldKind::Value, member, hints);
}
template <class C>
[[nodiscard]] constexpr FieldDescriptor ValueArrayField(std::string_view name, ai::ValueVector C::*member,
                                                        FieldHints hints = {}) {
    return detail::MakeField<&FieldDescriptor::ValueArrayMember>(name, FieldKind::ValueArray, member, hints);
}
template <class C>
[[nodiscard]] constexpr FieldDescriptor VariableReferenceField(std::string_view name, ai::VariableReference C::*member,
                                                               FieldHints hints = {}) {
    return detail::MakeField<&FieldDescriptor::VariableReferenceMember>(name, FieldKind::VariableReference, member,
                                                                        hints);
}
template <class C>
[[nodiscard]] constexpr FieldDescriptor TriggerReferenceField(std::string_view name, ai::TriggerReference C::*member,
                                                              FieldHints hints = {}) {
    return detail::MakeField<&FieldDescriptor::TriggerReferenceMember>(name, FieldKind::TriggerReference, member,
                                                                       hints);
}
template <class C>
[[nodiscard]] constexpr FieldDescriptor EventField(std::string_view name, AIEvent C::*member, FieldHints hints = {}) {
    return detail::MakeField<&FieldDescriptor::EventMember>(name, FieldKind::Event, member, hints);
}

// Slot operations a layer node performs on its attachment. Every one accepts none (nullptr) and
// then does nothing or gives the neutral result.

// Writes value slot index: a value field is replaced, an array element replaced in place. A
// negative index or one past the last slot changes nothing.
void SetValue(Attachment* attachment, std::int32_t index, const Value& value);
// Reads value slot index; the all-zero value past the last slot, for a negative index or for none.
[[nodiscard]] Value GetValue(const Attachment* attachment, std::int32_t index);
// True when a value field's ID or a variable-reference field's ID is id. Value-array elements and
// trigger references are not examined.
[[nodiscard]] bool IsUsingVariable(const Attachment* attachment, std::int32_t id);
// Turns every reference to id into a constant (ID 0, type and payload kept): value fields and the
// elements of their arrays, value-array elements and the elements of their arrays (one level deep),
// and variable and trigger references whose ID is id.
void ClearValue(Attachment* attachment, std::int32_t id);

} // namespace kestrel::ai
