/*
 * Reads the field list through the descriptor pointer stored at construction.
 */
#include "ai/model/Attachment.h"

#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

std::span<const FieldDescriptor> Attachment::Fields() const noexcept {
    return m_descriptor->Fields;
}

} // namespace kestrel::ai
