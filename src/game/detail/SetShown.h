#pragma once
// Showing and hiding designer-assigned objects that may be missing: a field left empty, or an
// object destroyed since, is skipped quietly.

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace kestrel::game::detail {

inline void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* target = object.Get()) {
        target->SetShown(shown);
    }
}

} // namespace kestrel::game::detail
