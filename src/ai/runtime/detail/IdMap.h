#pragma once
// IdMap: a small map from node identifier to a record whose records never move. The run time
// updates a node's record in place while the node's action runs, and that action may enter and
// leave other nodes of the same layer meanwhile; so records live in fixed slots, and a slot that
// is held (RecordSlot::Holds, see State::RecordPin) is not handed to another key even after its
// own key is removed. A reference to a held record therefore stays valid, and private to its node,
// until the hold ends.
//
// Slots come in small blocks that are kept when keys leave, so a steady-state frame does not touch
// the heap; the first block, of InlineSlots slots, lives in the map itself, and the handful of keys
// a layer holds is found faster by a scan than by hashing. The map keeps no order of its own (LayerState keeps the
// order keys were added in).
//
// Copying copies the keys and their records. Moving moves the first block's records (their slots
// must not be held then: the state only moves its layers while none is); the other blocks keep
// their place.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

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

template <class V, std::size_t InlineSlots = 4> class IdMap {
public:
    using Slot = RecordSlot<V>;

    IdMap() = default;
    IdMap(const IdMap& other) { CopyEntries(other); }
    IdMap& operator=(const IdMap& other) {
        if (this != &other) {
            Clear();
            CopyEntries(other);
        }
        return *this;
    }
    // The first block moves record by record (it lives in the map); the others keep their place.
    IdMap(IdMap&& other) noexcept
        : m_first(std::move(other.m_first)), m_more(std::move(other.m_more)), m_size(std::exchange(other.m_size, 0)),
          m_slotCount(std::exchange(other.m_slotCount, static_cast<std::uint32_t>(InlineSlots))) {}
    IdMap& operator=(IdMap&& other) noexcept {
        if (this != &other) {
            m_first = std::move(other.m_first);
            m_more = std::move(other.m_more);
            m_size = std::exchange(other.m_size, 0);
            m_slotCount = std::exchange(other.m_slotCount, static_cast<std::uint32_t>(InlineSlots));
        }
        return *this;
    }
    ~IdMap() = default;

    [[nodiscard]] Slot* FindSlot(std::int32_t id) noexcept {
        return FirstSlot([id](const Slot& slot) { return slot.Id == id && slot.Live; });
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
        *Add(id).Record = value;
        return true;
    }

    // The slot of id with its record reset to the default record, added when id is not yet a key;
    // added tells which.
    Slot& Reset(std::int32_t id, bool& added) {
        Slot* slot = FindSlot(id);
        added = slot == nullptr;
        if (added) {
            slot = &Add(id);
        }
        // Made again in place rather than assigned a default record: no temporary (2 % of a busy frame).
        std::destroy_at(slot->Record);
        std::construct_at(slot->Record);
        return *slot;
    }

    // Makes slots until at least count exist (the keys and records stay where they are).
    void Reserve(std::size_t count) {
        while (m_slotCount < count) {
            static_cast<void>(Grow());
        }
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
        assert(slot.Live && m_size > 0 && "only a live key is removed");
        slot.Live = false;
        --m_size;
    }

    // Calls visit(id, record) for every key, in slot order.
    template <class Visit> void ForEach(Visit visit) {
        FirstSlot([&visit](Slot& slot) {
            if (slot.Live) {
                visit(slot.Id, *slot.Record);
            }
            return false;
        });
    }

    void Clear() noexcept {
        FirstSlot([](Slot& slot) {
            slot.Live = false;
            return false;
        });
        m_size = 0;
    }

    [[nodiscard]] std::size_t Size() const noexcept { return m_size; }
    // Slots made so far: no more keys than this are live at once.
    [[nodiscard]] std::size_t SlotCount() const noexcept { return m_slotCount; }
    [[nodiscard]] bool Empty() const noexcept { return m_size == 0; }

private:
    // Blocks past the first are small: a layer needs one or two more records for each level of
    // nesting past the first (the held record of a node being left among them), made once.
    static constexpr std::size_t kBlockSlots = 2;
    template <std::size_t N> struct Block {
        Block() noexcept { Link(); }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        // Slot states and records move; each block's record pointers stay its own.
        Block(Block&& other) noexcept : Records(std::move(other.Records)) {
            assert(!other.IsHeld() && "a block's records move only while none is held");
            Link();
            TakeStates(other);
        }
        Block& operator=(Block&& other) noexcept {
            assert(!IsHeld() && !other.IsHeld() && "a block's records move only while none is held");
            Records = std::move(other.Records);
            TakeStates(other);
            return *this;
        }
        ~Block() = default;

        void Link() noexcept {
            for (std::size_t i = 0; i < N; ++i) {
                Slots[i].Record = &Records[i];
            }
        }
        [[nodiscard]] bool IsHeld() const noexcept {
            for (const Slot& slot : Slots) {
                if (slot.Holds != 0) {
                    return true;
                }
            }
            return false;
        }
        void TakeStates(Block& other) noexcept {
            for (std::size_t i = 0; i < N; ++i) {
                Slots[i].Id = other.Slots[i].Id;
                Slots[i].Live = std::exchange(other.Slots[i].Live, false);
                Slots[i].Holds = other.Slots[i].Holds;
            }
        }

        std::array<Slot, N> Slots;
        std::array<V, N> Records{};
    };

    // A block past the first, in a chain kept in slot order (a pointer in the map rather than a list
    // of blocks: most maps never grow).
    struct Overflow {
        Block<kBlockSlots> Slots;
        std::unique_ptr<Overflow> Next;
    };

    // The first slot, in slot order, for which test holds; none when there is none.
    template <class Test> Slot* FirstSlot(Test test) {
        for (Slot& slot : m_first.Slots) {
            if (test(slot)) {
                return &slot;
            }
        }
        for (Overflow* block = m_more.get(); block != nullptr; block = block->Next.get()) {
            for (Slot& slot : block->Slots.Slots) {
                if (test(slot)) {
                    return &slot;
                }
            }
        }
        return nullptr;
    }

    Slot& Add(std::int32_t id) {
        Slot* free = FirstSlot([](const Slot& slot) { return !slot.Live && slot.Holds == 0; });
        return Take(free != nullptr ? *free : Grow(), id);
    }

    // Out of line: it runs only while the map grows past the keys its first block holds.
    [[gnu::noinline]] Slot& Grow() {
        std::unique_ptr<Overflow>* last = &m_more;
        while (*last != nullptr) {
            last = &(*last)->Next;
        }
        *last = std::make_unique<Overflow>();
        m_slotCount += kBlockSlots;
        return (*last)->Slots.Slots.front();
    }

    Slot& Take(Slot& slot, std::int32_t id) noexcept {
        assert(!slot.Live && slot.Holds == 0 && "a live or held slot is never handed to another key");
        slot.Id = id;
        slot.Live = true;
        ++m_size;
        return slot;
    }

    void CopyEntries(const IdMap& other) {
        const_cast<IdMap&>(other).FirstSlot([this](const Slot& slot) {
            if (slot.Live) {
                *Add(slot.Id).Record = *slot.Record;
            }
            return false;
        });
    }

    // Most layers never hold more than a few records at once: they live in the map itself.
    Block<InlineSlots> m_first;
    std::unique_ptr<Overflow> m_more;
    // Counts of a few slots: two halves of one word.
    std::uint32_t m_size = 0;
    std::uint32_t m_slotCount = static_cast<std::uint32_t>(InlineSlots);
};

} // namespace kestrel::ai::detail
