/*
 * Turns the shown UI of the active and the persistent scene into a flat list of labelled, coloured
 * rectangles. LayOutUi walks both scenes with a Collector, which appends items in scene order, and
 * only then places them, since centring needs the final number of columns. The items keep raw
 * pointers to the scene's objects, buttons and sliders, so a list is good only while those live.
 */
#include "frontend/UiLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace kestrel::frontend {

namespace {

using Metrics = UiLayoutMetrics;

bool IsShown(const platform::SceneObject& object) noexcept {
    return !object.IsBeingDestroyed() && object.IsShownInHierarchy();
}

template <class T> T* EnabledOn(const platform::SceneObject& object) noexcept {
    T* found = object.FindComponent<T>();
    return found != nullptr && found->IsEnabled() ? found : nullptr;
}

// Looks strictly below the object, not at its own components. A hidden child hides its whole
// subtree, but a shown child without UI of its own is still searched, so a text two levels down
// makes an image a background.
bool HoldsShownUi(const platform::SceneObject& object) noexcept {
    for (const platform::Transform* child : object.GetTransform().Children()) {
        const platform::SceneObject& below = child->GetSceneObject();
        if (!IsShown(below)) {
            continue;
        }
        if (EnabledOn<platform::Button>(below) != nullptr || EnabledOn<platform::Slider>(below) != nullptr ||
            EnabledOn<platform::Text>(below) != nullptr || EnabledOn<platform::Image>(below) != nullptr ||
            HoldsShownUi(below)) {
            return true;
        }
    }
    return false;
}

class Collector {
public:
    // Depth first, parent before children, which gives the row order. An object yields at most one
    // item: Button wins over Slider, Slider over Text, Text over Image. Unlike a button, a slider
    // or a text does not end the walk, so shown UI below it gets rows too.
    void Visit(platform::SceneObject& object) {
        if (!IsShown(object)) {
            return;
        }
        platform::Text* text = EnabledOn<platform::Text>(object);
        if (auto* button = EnabledOn<platform::Button>(object)) {
            AddButton(object, *button);
            return; // what lies below a button (its label, a lock icon) is part of its look
        }
        if (auto* slider = EnabledOn<platform::Slider>(object)) {
            UiItem item;
            item.Kind = UiKind::Slider;
            item.Label = object.GetName();
            item.Color = {0.85f, 0.85f, 0.88f, 1.0f};
            const float range = slider->GetMaxValue() - slider->GetMinValue();
            // A slider from 10 to 20 at 15 gives 0.5; an empty range gives 0 instead of a division
            // by zero.
            item.Fill = range > 0.0f ? (slider->GetValue() - slider->GetMinValue()) / range : 0.0f;
            item.Enabled = slider->interactable;
            item.Object = &object;
            item.Slider = slider;
            Items.push_back(std::move(item));
        } else if (text != nullptr) {
            UiItem item;
            item.Kind = UiKind::Text;
            item.Label = PlainText(text->text);
            item.TextColor = text->color;
            item.Object = &object;
            Items.push_back(std::move(item));
        } else if (auto* image = EnabledOn<platform::Image>(object); image != nullptr && !HoldsShownUi(object)) {
            UiItem item;
            item.Kind = UiKind::Image;
            item.Color = image->color;
            item.Fill = image->GetFillAmount();
            item.Object = &object;
            Items.push_back(std::move(item));
        }
        for (platform::Transform* child : object.GetTransform().Children()) {
            Visit(child->GetSceneObject());
        }
    }

    std::vector<UiItem> Items;

private:
    // Folds the object and its direct children into one item, because Visit does not go below a
    // button.
    void AddButton(platform::SceneObject& object, platform::Button& button) {
        UiItem item;
        item.Kind = UiKind::Button;
        item.Color = Metrics::kButtonColor;
        item.TextColor = {1.0f, 1.0f, 1.0f, 1.0f};
        if (const auto* image = EnabledOn<platform::Image>(object)) {
            item.Color = image->color;
        }
        const platform::Text* label = EnabledOn<platform::Text>(object);
        for (const platform::Transform* child : object.GetTransform().Children()) {
            if (!IsShown(child->GetSceneObject())) {
                continue;
            }
            // The object's own Text wins; otherwise the first shown child with an enabled one,
            // which later children cannot replace.
            if (label == nullptr) {
                label = EnabledOn<platform::Text>(child->GetSceneObject());
            }
            if (const auto* icon = EnabledOn<platform::Image>(child->GetSceneObject()); icon != nullptr && !item.Icon) {
                item.Icon = icon->color;
            }
        }
        item.Label = label != nullptr && !label->text.empty() ? PlainText(label->text) : object.GetName();
        item.Enabled = button.interactable;
        item.Object = &object;
        item.Button = &button;
        Items.push_back(std::move(item));
    }
};

float RowHeight(UiKind kind) noexcept {
    return kind == UiKind::Button ? Metrics::kButtonHeight : Metrics::kRowHeight;
}

} // namespace

// Drops everything from a '<' to the next '>'; a '>' outside a tag is kept. If a tag is still open
// at the end, the whole input comes back unchanged, so "<b>HP < 5" keeps its "<b>" as well.
std::string PlainText(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain.push_back(c);
        }
    }
    return inTag ? text : plain; // a lone '<' is text, not a tag
}

std::vector<UiItem> LayOutUi(platform::Engine& engine, glm::vec2 screenSize) {
    Collector collector;
    for (platform::Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            // Only roots start a walk; Visit reaches the children, which would otherwise get a
            // second row.
            if (object->GetTransform().GetParent() == nullptr) {
                collector.Visit(*object);
            }
        }
    }
    std::vector<UiItem> items = std::move(collector.Items);
    // Rows top-down, columns left to right; then the columns are placed as a block.
    float x = 0.0f;
    float y = Metrics::kMargin;
    int columns = items.empty() ? 0 : 1;
    for (UiItem& item : items) {
        const float height = RowHeight(item.Kind);
        // At a height of 720 rows must end by 696. Buttons start every 52 pixels from 24, so the
        // 13th ends at 692 and the 14th opens a new column at x 384. The test on y keeps a row too
        // tall for the screen at the top of its column instead of leaving an empty column before
        // it.
        if (y + height > screenSize.y - Metrics::kMargin && y > Metrics::kMargin) {
            x += Metrics::kColumnWidth + Metrics::kColumnGap;
            y = Metrics::kMargin;
            ++columns;
        }
        item.Rect = {{x, y}, {Metrics::kColumnWidth, height}};
        y += height + Metrics::kSpacing;
    }
    const float blockWidth = static_cast<float>(columns) * Metrics::kColumnWidth +
                             static_cast<float>(std::max(columns - 1, 0)) * Metrics::kColumnGap;
    // Over a scene seen through its camera the column keeps to the left edge, so the middle of the
    // screen (the player, the street ahead) stays in view; a menu's column is centred.
    const bool overWorld = platform::Camera::Current(engine) != nullptr;
    // One column on a 1280 wide screen starts at 460. A block wider than the screen would start at
    // a negative x, so the margin is the least.
    const float left = overWorld ? Metrics::kMargin : std::max(Metrics::kMargin, (screenSize.x - blockWidth) * 0.5f);
    for (UiItem& item : items) {
        item.Rect.Min.x += left;
    }
    return items;
}

} // namespace kestrel::frontend
