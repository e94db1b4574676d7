#pragma once
// Base of the data the game loads by resource path ("material/path_mat", "audio/theme"). Assets
// are owned by Assets and live as long as the engine; fields hold Ref<T> to them.

#include "platform/core/FieldSource.h"
#include "platform/core/Object.h"

#include <string>

namespace kestrel::platform {

class Asset : public Object {
public:
    Asset(ObjectKind kind, std::string path) : Object(kind), m_path(std::move(path)) {}

    // The resource path it was loaded from, which is also its name.
    [[nodiscard]] const std::string& GetPath() const noexcept { return m_path; }

private:
    std::string m_path;
};

} // namespace kestrel::platform
