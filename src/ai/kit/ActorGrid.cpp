#include "ai/kit/ActorGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::ai::kit {

namespace {

// Positions beyond this many metres from the origin share the border cells: a character thrown far
// away by bad data is still found, and a cell number always fits its integer.
constexpr float kReach = 1.0e7f;

} // namespace

std::int32_t ActorGrid::CellOf(float coordinate) noexcept {
    const float clamped = std::isnan(coordinate) ? 0.0f : std::clamp(coordinate, -kReach, kReach);
    return static_cast<std::int32_t>(std::floor(clamped / kCellSize));
}

std::int64_t ActorGrid::KeyOf(std::int32_t column, std::int32_t row) noexcept {
    return static_cast<std::int64_t>(column) * (std::int64_t{1} << 32) + static_cast<std::int64_t>(row);
}

void ActorGrid::Make(std::span<const Placed> placed) {
    m_items.clear();
    for (const Placed& p : placed) {
        m_items.push_back(
            Item{KeyOf(CellOf(p.Position.x), CellOf(p.Position.z)), glm::vec2(p.Position.x, p.Position.z), p.Object});
    }
    // Stable, so that objects of one cell keep the order they were given in.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.Cell < b.Cell; });
}

void ActorGrid::Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) const {
    if (!(radius >= 0.0f)) {
        return;
    }
    const glm::vec2 centre(position.x, position.z);
    const auto within = [&](const Item& item) {
        const glm::vec2 d = item.At - centre;
        return glm::dot(d, d) <= radius * radius;
    };
    const std::int32_t left = CellOf(position.x - radius);
    const std::int32_t right = CellOf(position.x + radius);
    const std::int32_t bottom = CellOf(position.z - radius);
    const std::int32_t top = CellOf(position.z + radius);
    // A radius as wide as the level (or infinite): the cells are no help.
    const std::int64_t columns = std::int64_t{right} - left + 1;
    if (columns * 2 > static_cast<std::int64_t>(m_items.size())) {
        for (const Item& item : m_items) {
            if (within(item)) {
                out.push_back(item.Object);
            }
        }
        return;
    }
    for (std::int32_t column = left; column <= right; ++column) {
        const std::int64_t last = KeyOf(column, top);
        auto at = std::lower_bound(m_items.begin(), m_items.end(), KeyOf(column, bottom),
                                   [](const Item& item, std::int64_t key) { return item.Cell < key; });
        for (; at != m_items.end() && at->Cell <= last; ++at) {
            if (within(*at)) {
                out.push_back(at->Object);
            }
        }
    }
}

} // namespace kestrel::ai::kit
