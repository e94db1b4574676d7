#pragma once
// Draws laid-out UI items in screen space with Dear ImGui's draw lists (inside an ImGui frame),
// and carries out a click on them: a Button is clicked, a Slider takes the value under the pointer.

#include "frontend/UiLayout.h"

#include <glm/vec2.hpp>
#include <vector>

namespace kestrel::frontend {

void DrawUi(const std::vector<UiItem>& items);

// True when an item took the click (even a disabled one: the click does not go on to the world).
bool ClickUi(const std::vector<UiItem>& items, glm::vec2 pointer);

} // namespace kestrel::frontend
