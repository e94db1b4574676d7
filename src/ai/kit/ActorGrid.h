#pragma once
// ActorGrid: the registered characters' scene objects sorted into square cells of the ground
// plane, so a question about the characters near a point looks at the cells around it rather than
// at every character of the level. Made anew from the characters' positions (once per frame, by
// kit::Actors); its storage is kept, so making it again does not touch the heap once it has grown.

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace kestrel::platform {
class Object;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class ActorGrid {
public:
    // Side of a cell, in metres: about half a view distance, so a query looks at a few columns.
    static constexpr float kCellSize = 16.0f;

    struct Placed {
        const platform::Object* Object = nullptr;
        glm::vec3 Position{0.0f};
    };

    // Replaces the content with these objects at these positions.
    void Make(std::span<const Placed> placed);

    // Appends to out every object placed within radius of position across the ground.
    void Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) const;

    [[nodiscard]] std::size_t size() const noexcept { return m_items.size(); }

private:
    struct Item {
        std::int64_t Cell = 0;
        glm::vec2 At{0.0f};
        const platform::Object* Object = nullptr;
    };

    [[nodiscard]] static std::int32_t CellOf(float coordinate) noexcept;
    [[nodiscard]] static std::int64_t KeyOf(std::int32_t column, std::int32_t row) noexcept;

    // Sorted by cell: a column's cells are one run, rows in increasing order.
    std::vector<Item> m_items;
};

} // namespace kestrel::ai::kit
