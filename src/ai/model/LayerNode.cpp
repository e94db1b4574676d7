/*
 * Keeps a node's attachment and field list in step and translates the attachment to and from its
 * stored form. SetAttachment sets both members, and the value-slot methods hand the attachment to
 * free functions of the same names. Storing goes over the fields by position and writes each into
 * the array of its kind; loading first creates the object, then finds each field's stored position
 * by name.
 */
#include "ai/model/LayerNode.h"

#include "ai/model/ClassDescriptor.h"
#include "ai/model/ClassRegistry.h"

#include <utility>

namespace kestrel::ai {

namespace {

// An array of exactly count elements: one of that length is kept with its elements.
template <class T> void Resize(std::optional<std::vector<T>>& array, std::size_t count) {
    // On a length mismatch nothing is carried over: an array of 3 elements needed at length 4
    // becomes 4 fresh elements, because the old positions may belong to other fields.
    if (!array.has_value() || array->size() != count) {
        array.emplace(count);
    }
}

// The index of the first stored name equal to name.
std::optional<std::size_t> FindStored(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (names[j] == name) {
            return j;
        }
    }
    return std::nullopt;
}

// Null when the array is absent or shorter than the name list; the caller then leaves the field as
// the new object had it.
template <class T> const T* StoredAt(const std::optional<std::vector<T>>& array, std::size_t j) {
    return array.has_value() && j < array->size() ? &(*array)[j] : nullptr;
}

} // namespace

LayerNode::LayerNode(std::unique_ptr<Attachment> attachment) {
    SetAttachment(std::move(attachment));
}

void LayerNode::SetAttachment(std::unique_ptr<Attachment> attachment) {
    _attachment = std::move(attachment);
    // The list must change together with the object: the descriptors reach into the attachment, so
    // a list left from another class would be applied to the wrong object.
    _fields = _attachment != nullptr ? _attachment->Fields() : std::span<const FieldDescriptor>{};
}

bool LayerNode::IsUsingVariable(std::int32_t id) const {
    // The ai:: is needed: inside the class the plain name finds this member and hides the free
    // function.
    return ai::IsUsingVariable(_attachment.get(), id);
}

void LayerNode::ClearValue(std::int32_t id) {
    ai::ClearValue(_attachment.get(), id);
}

void LayerNode::SetValue(std::int32_t index, const Value& value) {
    ai::SetValue(_attachment.get(), index, value);
}

Value LayerNode::GetValue(std::int32_t index) const {
    return ai::GetValue(_attachment.get(), index);
}

} // namespace kestrel::ai

namespace kestrel::ai {

void LayerNode::OnBeforeSerialize() {
    if (_attachment == nullptr) {
        _type.reset();
        _fieldNames.reset();
        _serializedValues.reset();
        _serializedVariableReferences.reset();
        return;
    }
    _type = ClassRegistry::QualifiedName(_attachment->Descriptor());
    const std::size_t count = _fields.size();
    Resize(_fieldNames, count);
    Resize(_serializedValues, count);
    Resize(_serializedVariableReferences, count);
    Resize(_serializedTriggerReferences, count);
    Resize(_serializedEvents, count);
    // One array serves the whole node and has no position per field, so it is emptied here and
    // filled only if a value-array field turns up below.
    _serializedValueArray.reset();
    for (std::size_t i = 0; i < count; ++i) {
        const FieldDescriptor& field = _fields[i];
        (*_fieldNames)[i] = std::string(field.Name);
        switch (field.Kind) {
        case FieldKind::Value:
            (*_serializedValues)[i] = field.ValueIn(*_attachment);
            break;
        case FieldKind::ValueArray:
            _serializedValueArray = field.ValueArrayIn(*_attachment);
            break;
        case FieldKind::VariableReference:
            (*_serializedVariableReferences)[i].ID = field.VariableReferenceIn(*_attachment).ID;
            break;
        case FieldKind::TriggerReference:
            (*_serializedTriggerReferences)[i].ID = field.TriggerReferenceIn(*_attachment).ID;
            break;
        case FieldKind::Event:
            (*_serializedEvents)[i] = field.EventIn(*_attachment);
            break;
        }
    }
}

void LayerNode::OnAfterDeserialize(const ClassRegistry& registry) {
    if (!_type.has_value() || _type->empty()) {
        return;
    }
    std::unique_ptr<Attachment> attachment = registry.Create(*_type);
    if (attachment == nullptr) {
        // Forget a previous attachment too: the node holds what the stored form says.
        SetAttachment(nullptr);
        return;
    }
    // Must come before the loop below, which goes over the _fields of the new object.
    SetAttachment(std::move(attachment));
    if (!_fieldNames.has_value()) {
        return;
    }
    for (const FieldDescriptor& field : _fields) {
        // Matching by name lets a class gain, lose or reorder fields. With stored names A, B and
        // current fields B, C, field B reads position 1 and C keeps the value it was created with.
        const std::optional<std::size_t> j = FindStored(*_fieldNames, field.Name);
        if (!j.has_value()) {
            continue;
        }
        switch (field.Kind) {
        case FieldKind::Value:
            if (const Value* stored = StoredAt(_serializedValues, *j)) {
                field.ValueIn(*_attachment) = *stored;
            }
            break;
        case FieldKind::ValueArray:
            // Position j is not used, as the node stores a single value array. An absent one
            // empties the field, whereas the other kinds keep their created value when nothing is
            // stored.
            field.ValueArrayIn(*_attachment) = _serializedValueArray.value_or(ValueVector{});
            break;
        case FieldKind::VariableReference:
            if (const VariableReference* stored = StoredAt(_serializedVariableReferences, *j)) {
                field.VariableReferenceIn(*_attachment) = VariableReference(stored->ID);
            }
            break;
        case FieldKind::TriggerReference:
            if (const TriggerReference* stored = StoredAt(_serializedTriggerReferences, *j)) {
                field.TriggerReferenceIn(*_attachment) = TriggerReference(stored->ID);
            }
            break;
        case FieldKind::Event:
            if (const AIEvent* stored = StoredAt(_serializedEvents, *j)) {
                field.EventIn(*_attachment) = *stored;
            }
            break;
        }
    }
}

} // namespace kestrel::ai
