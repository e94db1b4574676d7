#pragma once
// Showing and hiding designer-assigned objects that may be missing: a field left empty, or an
// object destroyed since, is skipped quietly.

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace kestrel::game::detail {

inline void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

} // namespace kestrel::game::detail
