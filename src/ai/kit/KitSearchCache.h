#pragma once
// kit::SearchCache: the level's search points and blocks behind ai::SearchCache, kept by the
// ActorKit of one engine. The level fills it (SetPoints) when it loads; every search copies from it.
// LevelTime is the engine's game time since the points were set.

#include "ai/world/SearchCache.h"

#include <vector>

namespace kestrel::platform {
class Engine;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class SearchCache final : public ai::SearchCache {
public:
    explicit SearchCache(platform::Engine& engine) noexcept : m_engine(&engine) {}
    SearchCache(const SearchCache&) = delete;
    SearchCache& operator=(const SearchCache&) = delete;

    // Replaces the points and groups them into blocks (each block's points within BlockThreshold
    // of another of its points and within BlockCenterThreshold of its centre); restarts the level clock.
    void SetPoints(std::span<const SearchPoint> points, float blockThreshold, float blockCenterThreshold);

    [[nodiscard]] const SearchPointData& GeneratedPoints() const override { return m_points; }
    [[nodiscard]] std::span<const SearchBlock> GeneratedBlocks() const override { return m_blocks; }
    [[nodiscard]] float ViewDistanceAt(glm::vec3, float viewDistance, bool) const override { return viewDistance; }
    [[nodiscard]] float LevelTime() const override;

private:
    platform::Engine* m_engine;
    SearchPointData m_points;
    std::vector<SearchBlock> m_blocks;
    double m_loadedAt = 0.0;
};

} // namespace kestrel::ai::kit
