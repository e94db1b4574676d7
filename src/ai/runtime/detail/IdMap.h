#pragma once
// IdMap: a small map from node identifier to a record whose records never move. The run time
// updates a node's record in place while the node's action runs, and that action may enter and
// leave other nodes of the same layer meanwhile; so records live in fixed slots, and a slot that
// is held (RecordSlot::Holds, see State::RecordPin) is not handed to another key even after its
// own key is removed. A reference to a held record therefore stays valid, and private to its node,
// until the hold ends.
//
// Slots come in small blocks that are kept when keys leave, so a steady-state frame does not touch
// the heap; the handful of keys a layer holds is found faster by a scan than by hashing. The map
// does not keep an order of its own (LayerState keeps the order keys were added in).
//
// Copying copies the keys and their records; moving keeps every record where it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrel::ai::detail {

// The part of a slot that the hold scope touches, whatever the record type.
struct RecordSlotHeader {
    std::int32_t Id = 0;
    // The slot holds the record of Id.
    bool Live = false;
    // Scopes running on the record; a slot with holds is never reused.
    std::uint16_t Holds = 0;
};

template <class V> struct RecordSlot : RecordSlotHeader {
    // Kept apart from the slots, so that a search reads one cache line of slots.
    V* Record = nullptr;
};

template <class V> class IdMap {
public:
    using Slot = RecordSlot<V>;

    IdMap() = default;
    IdMap(const IdMap& other) { copyEntries(other); }
    IdMap& operator=(const IdMap& other) {
        if (this != &other) {
            Clear();
            copyEntries(other);
        }
        return *this;
    }
    IdMap(IdMap&&) noexcept = default;
    IdMap& operator=(IdMap&&) noexcept = default;
    ~IdMap() = default;

    [[nodiscard]] Slot* FindSlot(std::int32_t id) noexcept {
        for (const auto& block : m_blocks) {
            for (Slot& slot : block->Slots) {
                if (slot.Id == id && slot.Live) {
                    return &slot;
                }
            }
        }
        return nullptr;
    }
    [[nodiscard]] V* Find(std::int32_t id) noexcept {
        Slot* slot = FindSlot(id);
        return slot != nullptr ? slot->Record : nullptr;
    }
    [[nodiscard]] const V* Find(std::int32_t id) const noexcept { return const_cast<IdMap*>(this)->Find(id); }
    [[nodiscard]] bool Contains(std::int32_t id) const noexcept { return Find(id) != nullptr; }

    // Stores value under id; true when id was not yet a key.
    bool Set(std::int32_t id, const V& value) {
        if (V* existing = Find(id)) {
            *existing = value;
            return false;
        }
        *add(id).Record = value;
        return true;
    }

    // The slot of id with its record reset to the default record, added when id is not yet a key;
    // added tells which.
    Slot& Reset(std::int32_t id, bool& added) {
        Slot* slot = FindSlot(id);
        added = slot == nullptr;
        if (added) {
            slot = &add(id);
        }
        // Destroyed and made again rather than assigned from a default record: no temporary.
        std::destroy_at(slot->Record);
        std::construct_at(slot->Record);
        return *slot;
    }

    // False when id is no key.
    bool Remove(std::int32_t id) noexcept {
        Slot* slot = FindSlot(id);
        if (slot == nullptr) {
            return false;
        }
        RemoveSlot(*slot);
        return true;
    }
    // Removes the key of a live slot of this map.
    void RemoveSlot(Slot& slot) noexcept {
        slot.Live = false;
        --m_size;
    }

    // Calls visit(id, record) for every key, in slot order.
    template <class Visit> void ForEach(Visit visit) {
        for (const auto& block : m_blocks) {
            for (Slot& slot : block->Slots) {
                if (slot.Live) {
                    visit(slot.Id, *slot.Record);
                }
            }
        }
    }

    void Clear() noexcept {
        for (const auto& block : m_blocks) {
            for (Slot& slot : block->Slots) {
                slot.Live = false;
            }
        }
        m_size = 0;
    }

    [[nodiscard]] std::size_t Size() const noexcept { return m_size; }
    [[nodiscard]] bool Empty() const noexcept { return m_size == 0; }

private:
    static constexpr std::size_t kBlockSlots = 4;
    struct Block {
        Block() noexcept {
            for (std::size_t i = 0; i < kBlockSlots; ++i) {
                Slots[i].Record = &Records[i];
            }
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        std::array<Slot, kBlockSlots> Slots;
        std::array<V, kBlockSlots> Records{};
    };

    Slot& add(std::int32_t id) {
        Slot* free = nullptr;
        for (const auto& block : m_blocks) {
            for (Slot& slot : block->Slots) {
                if (!slot.Live && slot.Holds == 0) {
                    free = &slot;
                    break;
                }
            }
            if (free != nullptr) {
                break;
            }
        }
        return take(free != nullptr ? *free : grow(), id);
    }

    // Out of line: it runs only while the map grows to the most keys it will hold.
    [[gnu::noinline]] Slot& grow() {
        m_blocks.push_back(std::make_unique<Block>());
        return m_blocks.back()->Slots.front();
    }

    Slot& take(Slot& slot, std::int32_t id) noexcept {
        slot.Id = id;
        slot.Live = true;
        ++m_size;
        return slot;
    }

    void copyEntries(const IdMap& other) {
        for (const auto& block : other.m_blocks) {
            for (const Slot& slot : block->Slots) {
                if (slot.Live) {
                    *add(slot.Id).Record = *slot.Record;
                }
            }
        }
    }

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace kestrel::ai::detail
