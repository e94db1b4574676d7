#pragma once
// Places the scene's shown UI on the screen. Scene data gives the UI no screen rectangles, so the
// window lays it out itself, in scene order: each shown Button, Slider, Text and Image becomes one
// row of a column (a column that runs out of height continues in the next one), centred over a
// menu and kept to the left edge over a scene seen through its camera. A button
// is labelled by the Text on its object or on its first child with one, coloured by the Image on
// its object, and shows a shown Image of a child (a lock) as an icon at its right end (nothing
// below a button is laid out of its own); an Image that holds other shown UI below it is a
// panel background and is left out. Objects of the active scene come first, then the persistent
// scene's.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::platform {
class Button;
class Engine;
class SceneObject;
class Slider;
} // namespace kestrel::platform

namespace kestrel::frontend {

enum class UiKind { Button, Slider, Text, Image };

struct UiRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Size{0.0f};
    [[nodiscard]] bool Contains(glm::vec2 point) const noexcept {
        return point.x >= Min.x && point.y >= Min.y && point.x < Min.x + Size.x && point.y < Min.y + Size.y;
    }
    [[nodiscard]] glm::vec2 Centre() const noexcept { return Min + Size * 0.5f; }
};

struct UiItem {
    UiKind Kind = UiKind::Text;
    UiRect Rect;
    std::string Label; // rich-text tags removed
    glm::vec4 Color{1.0f};
    glm::vec4 TextColor{0.0f, 0.0f, 0.0f, 1.0f};
    float Fill = 1.0f;             // image fill, slider position (0..1)
    bool Enabled = true;           // buttons and sliders that take clicks
    std::optional<glm::vec4> Icon; // a button's child image, by its colour
    platform::SceneObject* Object = nullptr;
    platform::Button* Button = nullptr;
    platform::Slider* Slider = nullptr;
};

struct UiLayoutMetrics {
    static constexpr float kColumnWidth = 360.0f;
    static constexpr float kColumnGap = 24.0f;
    static constexpr float kMargin = 24.0f;
    static constexpr float kSpacing = 8.0f;
    static constexpr float kButtonHeight = 44.0f;
    static constexpr float kRowHeight = 30.0f;
    // A button without a colour of its own.
    static constexpr glm::vec4 kButtonColor{0.16f, 0.42f, 0.86f, 1.0f};
};

[[nodiscard]] std::vector<UiItem> LayOutUi(platform::Engine& engine, glm::vec2 screenSize);

// The text without rich-text tags ("<b>Play</b>" shows "Play").
[[nodiscard]] std::string PlainText(const std::string& text);

} // namespace kestrel::frontend
