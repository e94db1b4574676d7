#pragma once
// SearchCache: the kit's level-wide search points and their blocks, as the search behaviour copies
// them at the start of every search, with the view distance at a point and the level's clock.
// Pure interface, header-only.

#include "ai/world/SearchBlock.h"
#include "ai/world/SearchPointData.h"

#include <glm/vec3.hpp>
#include <span>

namespace kestrel::ai {

class SearchCache {
public:
    virtual ~SearchCache() = default;

    // The level's generated points, and the blocks that group them (over GeneratedPoints).
    [[nodiscard]] virtual const SearchPointData& GeneratedPoints() const = 0;
    [[nodiscard]] virtual std::span<const SearchBlock> GeneratedBlocks() const = 0;
    // The effective view distance at position for a base distance (the kit's darkness, light and
    // grass zones, alertness).
    [[nodiscard]] virtual float ViewDistanceAt(glm::vec3 position, float viewDistance, bool isAlerted) const = 0;
    // Seconds since the level loaded.
    [[nodiscard]] virtual float LevelTime() const = 0;

    // The stand-in of a world without a kit: no points, nothing changes a view distance, time 0.
    [[nodiscard]] static SearchCache& None();

protected:
    SearchCache() = default;
    SearchCache(const SearchCache&) = default;
    SearchCache& operator=(const SearchCache&) = default;
};

namespace detail {

class NoSearchCache final : public SearchCache {
public:
    [[nodiscard]] const SearchPointData& GeneratedPoints() const override { return m_points; }
    [[nodiscard]] std::span<const SearchBlock> GeneratedBlocks() const override { return {}; }
    [[nodiscard]] float ViewDistanceAt(glm::vec3, float viewDistance, bool) const override { return viewDistance; }
    [[nodiscard]] float LevelTime() const override { return 0.0f; }

private:
    SearchPointData m_points;
};

} // namespace detail

inline SearchCache& SearchCache::None() {
    static detail::NoSearchCache none;
    return none;
}

} // namespace kestrel::ai
