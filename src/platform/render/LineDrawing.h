#pragma once
// A line through a list of points (a route, a laser beam), drawn with its material. The points
// are in world coordinates when useWorldSpace is set, otherwise relative to the object. Headless
// nothing is drawn; the points are kept for tests and a later window.
//
// A LineDrawing is a Renderer: lookups for "a renderer" on the object find it.

#include "platform/render/Renderer.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class LineDrawing final : public Renderer {
public:
    static constexpr std::string_view kTypeName = "LineDrawing";

    bool useWorldSpace = true;
    // Widths at the first and the last point, in world units.
    float startWidth = 0.1f;
    float endWidth = 0.1f;

    [[nodiscard]] std::size_t GetPositionCount() const noexcept { return m_positions.size(); }
    // New points start at the origin; dropped points are gone.
    void SetPositionCount(std::size_t count) { m_positions.resize(count); }
    // An index outside the line logs an error naming the object and changes nothing.
    void SetPosition(std::size_t index, const glm::vec3& position);
    // The point, or the origin for an index outside the line.
    [[nodiscard]] glm::vec3 GetPosition(std::size_t index) const noexcept;
    // Replaces the whole line: afterwards it has exactly these points.
    void SetPositions(std::span<const glm::vec3> positions) { m_positions.assign(positions.begin(), positions.end()); }
    [[nodiscard]] const std::vector<glm::vec3>& GetPositions() const noexcept { return m_positions; }

    static void Register(ComponentRegistry& registry);

private:
    std::vector<glm::vec3> m_positions;
};

} // namespace kestrel::platform
