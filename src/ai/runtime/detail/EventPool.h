#pragma once
// EventPool: the storage of one state's queued events. An event the state queues goes into every
// layer's queue; the layers share one stored copy (SharedEvent counts its holders) instead of
// copying its four payload values into each queue. Freed nodes are kept for the next events, so
// queuing events every frame does not touch the heap once the pool has grown to the frame's need.
// The state reserves the first few nodes at its set-up; each later block doubles the pool.
//
// Ownership: the pool owns its nodes and must outlive every SharedEvent made from it (the state
// empties its layers before its pool goes). Main thread only.

#include "ai/runtime/EventDesc.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrel::ai::detail {

class EventPool;

struct EventNode {
    EventNode() noexcept {}
    EventNode(const EventDesc& desc, std::uint32_t holders, EventPool* pool)
        : Desc(desc), Holders(holders), Pool(pool) {}
    ~EventNode() {}
    EventNode(const EventNode&) = delete;
    EventNode& operator=(const EventNode&) = delete;

    // Made by the pool when the node is taken and destroyed when it is freed, so a free node keeps
    // no payload alive and a new event is copied in rather than assigned over an old one.
    union {
        EventDesc Desc;
    };
    std::uint32_t Holders = 0;
    // The pool the node returns to; none for a node made on its own (deleted when released).
    EventPool* Pool = nullptr;
    EventNode* NextFree = nullptr;
};

class EventPool {
public:
    EventPool() = default;
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;

    // A node holding a copy of desc, with one holder.
    EventNode* Make(const EventDesc& desc) {
        if (m_free == nullptr) {
            Grow();
        }
        EventNode* node = m_free;
        std::construct_at(&node->Desc, desc);
        m_free = node->NextFree;
        node->Holders = 1;
        node->NextFree = nullptr;
        return node;
    }

    // Makes free nodes until at least count nodes exist in all.
    void Reserve(std::size_t count) {
        if (count > m_nodes) {
            Grow(count - m_nodes);
        }
    }

    // Destroys the node's event and keeps the node for the next one.
    void Free(EventNode* node) noexcept {
        assert(node->Pool == this && node->Holders == 0 && "only an unheld node of this pool is freed");
        std::destroy_at(&node->Desc);
        Keep(node);
    }

    // The nodes the state reserves at its set-up: the events of a usual frame, stored once each.
    static constexpr std::size_t kFirstBlockNodes = 2;

private:
    void Grow() { Grow(std::max(kFirstBlockNodes, m_nodes)); }
    void Grow(std::size_t count) {
        auto block = std::make_unique<EventNode[]>(count);
        for (std::size_t i = 0; i < count; ++i) {
            block[i].Pool = this;
            Keep(&block[i]);
        }
        m_blocks.push_back(std::move(block));
        m_nodes += count;
    }

    void Keep(EventNode* node) noexcept {
        node->NextFree = m_free;
        m_free = node;
    }

    std::vector<std::unique_ptr<EventNode[]>> m_blocks;
    EventNode* m_free = nullptr;
    std::size_t m_nodes = 0;
};

} // namespace kestrel::ai::detail
