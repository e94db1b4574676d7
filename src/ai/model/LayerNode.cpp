#include "ai/model/LayerNode.h"

#include <utility>

namespace kestrel::ai {

LayerNode::LayerNode(std::unique_ptr<Attachment> attachment) {
    SetAttachment(std::move(attachment));
}

void LayerNode::SetAttachment(std::unique_ptr<Attachment> attachment) {
    _attachment = std::move(attachment);
    _fields = _attachment != nullptr ? _attachment->Fields() : std::span<const FieldDescriptor>{};
}

bool LayerNode::IsUsingVariable(std::int32_t id) const {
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
