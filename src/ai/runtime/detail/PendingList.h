#pragma once
// PendingList: the deaths, resurrections or spawns a state heard of but has not seen yet, in the
// order they arrived. Every host hears every spawn, so a state of a large level may keep nearly
// every character here: membership is answered by an index instead of a walk, and the pass that
// re-tests the list can take only the entries the kit finds near the character.
//
// The index maps an object's address to its entry's arrival number. An entry whose object has been
// destroyed keeps its address in the index until the entry is dropped, and a new object may be made
// at that address: a hit is therefore confirmed against the entry itself. Main thread only.

#include "ai/model/Value.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kestrel::ai::detail {

class PendingList {
public:
    struct Entry {
        ObjectRef Object;
        // The address the entry was indexed by (the object may be gone since).
        const platform::Object* Key = nullptr;
        // Arrival number: entries are kept in increasing order.
        std::uint64_t Order = 0;
    };

    [[nodiscard]] bool empty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    [[nodiscard]] std::span<const Entry> Entries() const noexcept { return m_entries; }

    // The live entry of o, or nullptr.
    [[nodiscard]] const Entry* Find(const platform::Object* o) const noexcept {
        if (o == nullptr) {
            return nullptr;
        }
        const auto indexed = m_index.find(o);
        if (indexed == m_index.end()) {
            return nullptr;
        }
        const Entry* entry = ByOrder(indexed->second);
        return entry != nullptr && entry->Object.Get() == o ? entry : nullptr;
    }
    [[nodiscard]] bool Contains(const ObjectRef& o) const noexcept { return Find(o.Get()) != nullptr; }

    // Appends o unless it is there already; nothing for none.
    void Add(const ObjectRef& o) {
        if (o.IsNone() || Contains(o)) {
            return;
        }
        const std::uint64_t order = m_next++;
        m_entries.push_back(Entry{o, o.Get(), order});
        m_index[o.Get()] = order;
    }

    // Removes o's entry; nothing when it has none.
    void Remove(const ObjectRef& o) {
        if (const Entry* entry = Find(o.Get())) {
            const auto at = m_entries.begin() + (entry - m_entries.data());
            Unindex(*at);
            m_entries.erase(at);
        }
    }

    // Removes every entry whose object has been destroyed.
    void RemoveDestroyed() {
        RemoveWhere([](const Entry&) { return false; });
    }
    // Removes the entries of all these objects and those whose object has been destroyed, in one
    // pass over the list.
    void RemoveAll(std::span<const ObjectRef> objects) {
        m_dropOrders.clear();
        for (const ObjectRef& o : objects) {
            if (const Entry* entry = Find(o.Get())) {
                m_dropOrders.push_back(entry->Order);
            }
        }
        std::sort(m_dropOrders.begin(), m_dropOrders.end());
        RemoveWhere(
            [this](const Entry& e) { return std::binary_search(m_dropOrders.begin(), m_dropOrders.end(), e.Order); });
    }

    void clear() noexcept {
        m_entries.clear();
        m_index.clear();
    }

private:
    // Removes every entry whose object has been destroyed or for which drop(entry) is true, in one
    // pass that keeps the order of the rest. drop must not look at the list.
    template <class Predicate> void RemoveWhere(Predicate drop) {
        const auto gone = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            if (e.Object.IsNone() || drop(e)) {
                Unindex(e);
                return true;
            }
            return false;
        });
        m_entries.erase(gone, m_entries.end());
    }

    [[nodiscard]] const Entry* ByOrder(std::uint64_t order) const noexcept {
        const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), order,
                                         [](const Entry& e, std::uint64_t o) { return e.Order < o; });
        return at != m_entries.end() && at->Order == order ? &*at : nullptr;
    }
    // Forgets e's address unless a newer entry (a new object at the same address) took it over.
    void Unindex(const Entry& e) noexcept {
        const auto indexed = m_index.find(e.Key);
        if (indexed != m_index.end() && indexed->second == e.Order) {
            m_index.erase(indexed);
        }
    }

    std::vector<Entry> m_entries;
    std::unordered_map<const platform::Object*, std::uint64_t> m_index;
    std::uint64_t m_next = 0;
    // RemoveAll's scratch, kept for the next call.
    std::vector<std::uint64_t> m_dropOrders;
};

} // namespace kestrel::ai::detail
