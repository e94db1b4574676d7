#pragma once
// SearchBlockCache: a pool of blocks over one point store. Blocks handed out stay owned by the pool;
// once it has grown to a search's need, later searches take and give back without allocating.

#include "ai/world/SearchBlock.h"

#include <memory>
#include <vector>

namespace kestrel::ai {

class SearchBlockCache {
public:
    explicit SearchBlockCache(SearchPointData& data) : m_data(&data) {}

    // A cleared block over the pool's store; valid as long as the pool.
    [[nodiscard]] SearchBlock& Take() {
        if (m_free.empty()) {
            m_all.push_back(std::make_unique<SearchBlock>());
            m_free.push_back(m_all.back().get());
        }
        SearchBlock* block = m_free.back();
        m_free.pop_back();
        block->Clear();
        block->Data = m_data;
        return *block;
    }
    void Give(SearchBlock& block) { m_free.push_back(&block); }
    // Blocks made so far.
    [[nodiscard]] std::size_t Size() const noexcept { return m_all.size(); }

private:
    SearchPointData* m_data;
    std::vector<std::unique_ptr<SearchBlock>> m_all;
    std::vector<SearchBlock*> m_free;
};

} // namespace kestrel::ai
