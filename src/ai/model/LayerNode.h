#pragma once
// LayerNode: the base of every node drawn on a layer (action, expression, extension and comment
// nodes, and the entry, any, exit and fail nodes).
//
// A node may hold an attachment — the action, expression or extension object it runs — which it
// owns. The attachment's persisted fields (declaration order) are what the value-slot operations
// and the brain's reference sweep work on. Nodes are owned by the brain's maps, or by the layer or
// super action that holds them.

#include "ai/model/Attachment.h"
#include "ai/model/AttachmentField.h"
#include "ai/model/Editable.h"
#include "ai/model/Value.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrel::ai {

class ClassRegistry;

class LayerNode : public Editable {
public:
    LayerNode() = default;
    // Holds attachment (none is allowed) together with its field list.
    explicit LayerNode(std::unique_ptr<Attachment> attachment);
    LayerNode(LayerNode&&) = default;
    LayerNode& operator=(LayerNode&&) = default;
    ~LayerNode() override = default;

    // A value field or variable-reference field of the attachment refers to id (value-array
    // elements are not looked at); false without attachment.
    [[nodiscard]] virtual bool IsUsingVariable(std::int32_t id) const;
    // Turns the attachment's references to id into constants.
    virtual void ClearValue(std::int32_t id);

    // Writes value slot index of the attachment; a bad index changes nothing.
    void SetValue(std::int32_t index, const Value& value);
    // Reads value slot index; the all-zero value for a bad index or without attachment.
    [[nodiscard]] Value GetValue(std::int32_t index) const;

    // The held object, or none.
    [[nodiscard]] const Attachment* GetAttachment() const noexcept { return _attachment.get(); }
    [[nodiscard]] Attachment* GetAttachment() noexcept { return _attachment.get(); }
    // Replaces the held object (none is allowed) and its field list; used when a brain is loaded.
    void SetAttachment(std::unique_ptr<Attachment> attachment);
    // The attachment's persisted fields in declaration order; empty without attachment.
    [[nodiscard]] std::span<const FieldDescriptor> GetFields() const noexcept { return _fields; }

    // Fills the stored form below from the attachment. Arrays of the right length are reused with
    // their old elements, so the slots of other kinds keep what was loaded and a loaded brain
    // stores back the same.
    void OnBeforeSerialize();
    // Rebuilds the attachment from the stored form: a fresh object of the class _type names,
    // then its fields by name. An absent or unknown class leaves the node without attachment.
    void OnAfterDeserialize(const ClassRegistry& registry);

    std::int32_t Parent = 0;
    glm::vec2 EditorPosition{0.0F};
    float EditorWidth = 100.0F;
    float EditorHeight = 100.0F;
    bool HasEditorTopConnection = false;
    bool HasEditorLeftConnection = false;
    bool HasEditorRightConnection = false;
    bool HasEditorBottomConnection = false;

    // The class-neutral stored form of the attachment: the class's stored name, the field names
    // and one array per field kind, parallel to the names (only the element of a field's own kind
    // means anything). Meaningful only right after storing or loading; absent is nullopt.
    std::optional<std::string> _type;
    std::optional<std::vector<std::string>> _fieldNames;
    std::optional<std::vector<Value>> _serializedValues;
    std::optional<std::vector<Value>> _serializedValueArray;
    std::optional<std::vector<VariableReference>> _serializedVariableReferences;
    std::optional<std::vector<TriggerReference>> _serializedTriggerReferences;
    std::optional<std::vector<AIEvent>> _serializedEvents;

protected:
    // The held object seen as T (an action, expression or extension), or none.
    template <class T> [[nodiscard]] const T* AttachmentAs() const noexcept {
        return dynamic_cast<const T*>(_attachment.get());
    }
    template <class T> [[nodiscard]] T* AttachmentAs() noexcept { return dynamic_cast<T*>(_attachment.get()); }

private:
    std::unique_ptr<Attachment> _attachment;
    std::span<const FieldDescriptor> _fields;
};

} // namespace kestrel::ai
