#pragma once
// SharedEvent: a layer queue's hold on a queued event. Copies share one stored event; the last one
// to go returns it to the state's event pool (or deletes it, for an event made on its own). Reads
// as the EventDesc it holds; never empty unless moved from.

#include "ai/runtime/EventDesc.h"
#include "ai/runtime/detail/EventPool.h"

#include <cassert>
#include <utility>

namespace kestrel::ai {

class SharedEvent {
public:
    // A copy of desc held on its own, outside any pool.
    explicit SharedEvent(const EventDesc& desc) : m_node(new detail::EventNode(desc, 1, nullptr)) {}
    // A copy of desc stored in pool.
    SharedEvent(detail::EventPool& pool, const EventDesc& desc) : m_node(pool.Make(desc)) {}

    SharedEvent(const SharedEvent& other) noexcept : m_node(other.m_node) {
        if (m_node != nullptr) {
            ++m_node->Holders;
        }
    }
    SharedEvent(SharedEvent&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    SharedEvent& operator=(SharedEvent other) noexcept {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~SharedEvent() { Release(); }

    [[nodiscard]] const EventDesc& operator*() const noexcept {
        assert(m_node != nullptr && "a moved-from event is not read");
        return m_node->Desc;
    }
    [[nodiscard]] const EventDesc* operator->() const noexcept { return &**this; }

private:
    void Release() noexcept {
        if (m_node != nullptr && --m_node->Holders == 0) {
            Free(m_node);
        }
    }
    // Out of line: most releases only count down.
    [[gnu::noinline]] static void Free(detail::EventNode* node) noexcept {
        if (node->Pool != nullptr) {
            node->Pool->Free(node);
        } else {
            std::destroy_at(&node->Desc);
            delete node;
        }
    }

    detail::EventNode* m_node;
};

} // namespace kestrel::ai
