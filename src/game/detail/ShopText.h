#pragma once
// Writing numbers into designer-assigned text labels that may be missing.

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace kestrel::game::detail {

inline void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* target = label.Get()) {
        target->text = text;
    }
}

inline void SetLabel(const platform::Ref<platform::Text>& label, int number) {
    SetLabel(label, std::to_string(number));
}

} // namespace kestrel::game::detail
