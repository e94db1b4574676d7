#pragma once
// A UI image: the texture it shows, a tint colour and how much of it is filled (for bars and
// radial timers). Shown while the component is enabled on an active object. Headless nothing is
// drawn; the state is kept for tests and a later window.

#include "platform/assets/Texture.h"
#include "platform/core/Component.h"

#include <glm/vec4.hpp>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;

class Image final : public Component {
public:
    static constexpr std::string_view kTypeName = "Image";

    // None shows a plain rectangle of the colour.
    Ref<Texture> sprite;
    glm::vec4 color{1.0f};

    // Filled part, 0 (empty) to 1 (full).
    [[nodiscard]] float GetFillAmount() const noexcept;
    // Values outside 0..1 are clamped; a value that is not a number is ignored.
    void SetFillAmount(float amount) noexcept;

    static void Register(ComponentRegistry& registry);

private:
    float m_fillAmount = 1.0f; // may hold an unclamped value read from scene data
};

} // namespace kestrel::platform
