#pragma once
// A text label: the text it shows and its colour. Headless nothing is drawn; the label keeps its
// state for tests and a later window. Texts may carry rich-text tags, which are kept as written.

#include "platform/core/Component.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;

class Text final : public Component {
public:
    static constexpr std::string_view kTypeName = "Text";

    std::string text;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};

    // For button bindings: replaces the text.
    void SetText(const std::string& value) { text = value; }

    static void Register(ComponentRegistry& registry);
};

} // namespace kestrel::platform
