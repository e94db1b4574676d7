#pragma once
// Attachment: the common base of everything a layer node can hold (actions, expressions,
// extensions). It ties an object to its class descriptor, through which the node finds the class's
// persisted fields and metadata. Attachments are owned by their node (std::unique_ptr) and shared
// read-only by every character that runs the brain.

#include <span>

namespace kestrel::ai {

struct ClassDescriptor;
struct FieldDescriptor;

class Attachment {
public:
    virtual ~Attachment() = default;

    // The static descriptor of the object's own class.
    [[nodiscard]] const ClassDescriptor& Descriptor() const noexcept { return *m_descriptor; }
    // The persisted fields of the object's class, in declaration order (see AttachmentField.h).
    [[nodiscard]] std::span<const FieldDescriptor> Fields() const noexcept;

protected:
    // Every concrete class passes its own descriptor (a base constructor cannot see the derived type).
    explicit Attachment(const ClassDescriptor& descriptor) noexcept : m_descriptor(&descriptor) {}
    Attachment(const Attachment&) = default;
    Attachment& operator=(const Attachment&) = default;

private:
    const ClassDescriptor* m_descriptor;
};

} // namespace kestrel::ai
