/*
 * Sorts the level's search points into blocks and measures the time since that was done.
 */
#include "ai/kit/KitSearchCache.h"

#include "platform/core/Engine.h"

namespace kestrel::ai::kit {

void SearchCache::SetPoints(std::span<const SearchPoint> points, float blockThreshold, float blockCenterThreshold) {
    m_points.Points.assign(points.begin(), points.end());
    m_blocks.clear();
    for (int i = 0; i < static_cast<int>(m_points.Points.size()); ++i) {
        const SearchPoint& point = m_points.Points[static_cast<std::size_t>(i)];
        SearchBlock* home = nullptr;
        // The first block close enough takes the point, so the order of the points affects the
        // grouping.
        for (SearchBlock& block : m_blocks) {
            if (block.IsClose(point, blockThreshold, blockCenterThreshold)) {
                home = &block;
                break;
            }
        }
        if (home == nullptr) {
            home = &m_blocks.emplace_back();
            // The block refers to this cache's own points, which is why the cache cannot be
            // copied.
            home->Data = &m_points;
            home->Index = static_cast<int>(m_blocks.size()) - 1;
        }
        home->Add(i);
    }
    m_loadedAt = m_engine->GetTime().GameTime();
}

float SearchCache::LevelTime() const {
    // Subtracted as doubles, then narrowed: loaded at 12.5, asked at 20.0, gives 7.5.
    return static_cast<float>(m_engine->GetTime().GameTime() - m_loadedAt);
}

} // namespace kestrel::ai::kit
