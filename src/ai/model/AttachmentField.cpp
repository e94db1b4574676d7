/*
 * Treats the value and value-array fields of an attachment as one flat run of numbered slots for
 * reading and writing, and finds or clears references by id across its fields. Slot access goes
 * through a single lookup that returns a pointer into the attachment itself, so a write changes
 * the object in place. The id operations walk the field list directly and do not depend on slot
 * numbers.
 */
#include "ai/model/AttachmentField.h"

namespace kestrel::ai {

namespace {

// The value behind slot index, or nullptr when there is no such slot. Shared by the reader and the
// writer so both number slots the same way.
Value* FindSlot(Attachment* attachment, std::int32_t index) {
    if (attachment == nullptr || index < 0) {
        return nullptr;
    }
    // With a value field, a three-element array and another value field, index 4 drops to 3, then
    // to 0, and lands on the last field.
    std::size_t remaining = static_cast<std::size_t>(index);
    for (const FieldDescriptor& field : attachment->Fields()) {
        if (field.Kind == FieldKind::Value) {
            if (remaining == 0) {
                return &field.ValueIn(*attachment);
            }
            --remaining;
        } else if (field.Kind == FieldKind::ValueArray) {
            ValueVector& elements = field.ValueArrayIn(*attachment);
            // An empty array takes no slot: no index is below its size of zero, and nothing is
            // subtracted.
            if (remaining < elements.size()) {
                return &elements[remaining];
            }
            remaining -= elements.size();
        }
    }
    return nullptr;
}

void ClearReference(Value& value, std::int32_t id) {
    if (value.ID == id) {
        value.ID = 0;
    }
}

// The value itself, then the elements of its array (one level: their own arrays are not visited).
void ClearWithElements(Value& value, std::int32_t id) {
    ClearReference(value, id);
    if (value.Array != nullptr) {
        for (Value& element : *value.Array) {
            ClearReference(element, id);
        }
    }
}

} // namespace

void SetValue(Attachment* attachment, std::int32_t index, const Value& value) {
    if (Value* slot = FindSlot(attachment, index)) {
        *slot = value;
    }
}

Value GetValue(const Attachment* attachment, std::int32_t index) {
    // Reading only: the slot is not written through.
    const Value* slot = FindSlot(const_cast<Attachment*>(attachment), index);
    return slot != nullptr ? *slot : Value();
}

bool IsUsingVariable(const Attachment* attachment, std::int32_t id) {
    if (attachment == nullptr) {
        return false;
    }
    for (const FieldDescriptor& field : attachment->Fields()) {
        // The kind is tested before the accessor runs, because the accessor asserts it and the
        // member pointers of other kinds are null.
        if (field.Kind == FieldKind::Value && field.ValueIn(*attachment).ID == id) {
            return true;
        }
        if (field.Kind == FieldKind::VariableReference && field.VariableReferenceIn(*attachment).ID == id) {
            return true;
        }
    }
    return false;
}

void ClearValue(Attachment* attachment, std::int32_t id) {
    if (attachment == nullptr) {
        return;
    }
    for (const FieldDescriptor& field : attachment->Fields()) {
        switch (field.Kind) {
        case FieldKind::Value:
            ClearWithElements(field.ValueIn(*attachment), id);
            break;
        case FieldKind::ValueArray:
            for (Value& element : field.ValueArrayIn(*attachment)) {
                ClearWithElements(element, id);
            }
            break;
        case FieldKind::VariableReference:
            if (field.VariableReferenceIn(*attachment).ID == id) {
                field.VariableReferenceIn(*attachment).ID = 0;
            }
            break;
        case FieldKind::TriggerReference:
            if (field.TriggerReferenceIn(*attachment).ID == id) {
                field.TriggerReferenceIn(*attachment).ID = 0;
            }
            break;
        // An event field holds an event kind rather than an id, so there is nothing to clear.
        case FieldKind::Event:
            break;
        }
    }
}

} // namespace kestrel::ai
