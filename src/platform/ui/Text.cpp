/*
 * Registers the label's fields and its SetText handler under the names scene data and bindings
 * use.
 */
#include "platform/ui/Text.h"

#include "platform/core/ComponentRegistry.h"

namespace kestrel::platform {

void Text::Register(ComponentRegistry& registry) {
    registry.Register<Text>()
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Handler("SetText", &Text::SetText);
}

} // namespace kestrel::platform
