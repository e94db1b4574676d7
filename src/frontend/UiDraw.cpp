/*
 * Paints a laid-out list of UI items with ImGui and finds which of them a click hits. DrawUi
 * paints in list order, so later items cover earlier ones, and ClickUi searches from the back to
 * match. Both take a slider's track from TrackOf, so a click sets the value at the place where the
 * track is seen. DrawUi must run inside an ImGui frame.
 */
#include "frontend/UiDraw.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <imgui.h>

namespace kestrel::frontend {

namespace {

// The part of a slider row that is its track; the name stands left of it.
constexpr float kTrackShare = 0.6f;
constexpr float kTextPadding = 8.0f;

ImU32 ToImGui(const glm::vec4& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

ImVec2 ToImGui(glm::vec2 point) {
    return {point.x, point.y};
}

UiRect TrackOf(const UiRect& row) {
    // The track sits at the row's right end: a row at (100, 50) of 200 x 40 gives a track at (180,
    // 64) of 120 x 12.
    const float width = row.Size.x * kTrackShare;
    return {{row.Min.x + row.Size.x - width, row.Min.y + row.Size.y * 0.35f}, {width, row.Size.y * 0.3f}};
}

void DrawText(ImDrawList& list, const UiItem& item, bool centred) {
    const ImVec2 size = ImGui::CalcTextSize(item.Label.c_str());
    // Nothing is clipped: a centred label wider than its item sticks out equally on both sides.
    const float x = centred ? item.Rect.Centre().x - size.x * 0.5f : item.Rect.Min.x + kTextPadding;
    const float y = item.Rect.Centre().y - size.y * 0.5f;
    list.AddText(ImVec2(x, y), ToImGui(item.TextColor), item.Label.c_str());
}

} // namespace

void DrawUi(const std::vector<UiItem>& items) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiItem& item : items) {
        const ImVec2 min = ToImGui(item.Rect.Min);
        const ImVec2 max = ToImGui(item.Rect.Min + item.Rect.Size);
        switch (item.Kind) {
        case UiKind::Button: {
            glm::vec4 color = item.Color;
            if (!item.Enabled) {
                // Halving and adding 0.25 pulls a disabled button towards mid grey, 1.0 becoming
                // 0.75 and 0.0 becoming 0.25; alpha is kept.
                color = glm::vec4(glm::vec3(color) * 0.5f + 0.25f, color.a);
            }
            list.AddRectFilled(min, max, ToImGui(color), 6.0f);
            DrawText(list, item, true);
            if (item.Icon) {
                // The icon is half as high as the button and leaves half its own side free at the
                // right: 20 wide with a gap of 10 on a button 40 high.
                const float side = item.Rect.Size.y * 0.5f;
                const ImVec2 at(max.x - side * 1.5f, item.Rect.Centre().y - side * 0.5f);
                list.AddRectFilled(at, ImVec2(at.x + side, at.y + side), ToImGui(*item.Icon), 3.0f);
                list.AddRect(at, ImVec2(at.x + side, at.y + side), IM_COL32(0, 0, 0, 160), 3.0f);
            }
            break;
        }
        case UiKind::Slider: {
            DrawText(list, item, false);
            const UiRect track = TrackOf(item.Rect);
            list.AddRectFilled(ToImGui(track.Min), ToImGui(track.Min + track.Size), ToImGui(item.Color), 3.0f);
            // The clamp keeps the bar and its knob on the track when Fill is outside 0..1.
            const float filled = track.Size.x * std::clamp(item.Fill, 0.0f, 1.0f);
            list.AddRectFilled(ToImGui(track.Min), ToImGui(track.Min + glm::vec2(filled, track.Size.y)),
                               ToImGui(UiLayoutMetrics::kButtonColor), 3.0f);
            list.AddCircleFilled(ImVec2(track.Min.x + filled, track.Min.y + track.Size.y * 0.5f), track.Size.y,
                                 ToImGui(glm::vec4(1.0f)));
            break;
        }
        case UiKind::Text:
            DrawText(list, item, true);
            break;
        case UiKind::Image: {
            const float filled = item.Rect.Size.x * std::clamp(item.Fill, 0.0f, 1.0f);
            list.AddRectFilled(min, ImVec2(min.x + filled, max.y), ToImGui(item.Color));
            break;
        }
        }
    }
}

bool ClickUi(const std::vector<UiItem>& items, glm::vec2 pointer) {
    // The last item drawn is on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UiItem& item = *it;
        // Text and images let a click through to what lies under them. A disabled button or slider
        // does not: it does nothing but still ends the search with true.
        if ((item.Kind != UiKind::Button && item.Kind != UiKind::Slider) || !item.Rect.Contains(pointer)) {
            continue;
        }
        if (item.Enabled && item.Button != nullptr) {
            static_cast<void>(item.Button->Click()); // a failed binding is logged by the button
        } else if (item.Enabled && item.Slider != nullptr) {
            const UiRect track = TrackOf(item.Rect);
            // A click on the name, left of the track, clamps to 0 and sets the minimum. On a track
            // from 180 to 300, x = 210 gives 0.25, which is 2.5 in a range of 0 to 10.
            const float along = std::clamp((pointer.x - track.Min.x) / track.Size.x, 0.0f, 1.0f);
            item.Slider->SetValue(item.Slider->GetMinValue() +
                                  along * (item.Slider->GetMaxValue() - item.Slider->GetMinValue()));
        }
        return true;
    }
    return false;
}

} // namespace kestrel::frontend
