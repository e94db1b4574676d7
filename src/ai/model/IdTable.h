#pragma once
// IdTable: one of the brain's maps from identifier to graph item. It enumerates in key order like
// the std::map it wraps (its iterators are that map's), and adds a direct index by identifier so
// the run time, which looks nodes and triggers up several times per node move of every character,
// does not walk a tree each time.
//
// Ownership: the table owns its items. The index holds pointers into the map's nodes, which keep
// their addresses across inserts, erases of other keys and moves of the table.
//
// Identifiers are issued by one counter shared by all seven maps, so every map's keys are spread
// over the same small dense range. Keys from 0 up to the index's length are indexed; the index
// only grows to a key that is near the map's size, so a stray large or negative key read from a
// file is still found (by the map) without making the index huge.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kestrel::ai {

template <class T> class IdTable {
public:
    using Map = std::map<std::int32_t, T>;
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = typename Map::value_type;
    using size_type = typename Map::size_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    IdTable() = default;
    // The index points into this table's own nodes: a copy would point into the original.
    IdTable(const IdTable&) = delete;
    IdTable& operator=(const IdTable&) = delete;
    // The nodes move with the map, so the index stays valid; the source is left empty.
    IdTable(IdTable&& other) noexcept : m_map(std::move(other.m_map)), m_index(std::move(other.m_index)) {
        other.clear();
    }
    IdTable& operator=(IdTable&& other) noexcept {
        if (this != &other) {
            m_map = std::move(other.m_map);
            m_index = std::move(other.m_index);
            other.clear();
        }
        return *this;
    }
    ~IdTable() = default;

    // The item of id, or none. Constant time for an indexed key.
    [[nodiscard]] T* Get(std::int32_t id) noexcept {
        // A negative key turns into one far past the index, so one comparison tests both ends: this
        // runs several times per node move of every character.
        if (const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id)); slot < m_index.size()) {
            return m_index[slot];
        }
        const auto found = m_map.find(id);
        return found != m_map.end() ? &found->second : nullptr;
    }
    [[nodiscard]] const T* Get(std::int32_t id) const noexcept { return const_cast<IdTable*>(this)->Get(id); }

    // --- The std::map operations the brain and its readers use; same contracts.
    [[nodiscard]] iterator begin() noexcept { return m_map.begin(); }
    [[nodiscard]] iterator end() noexcept { return m_map.end(); }
    [[nodiscard]] const_iterator begin() const noexcept { return m_map.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return m_map.end(); }
    [[nodiscard]] size_type size() const noexcept { return m_map.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_map.empty(); }
    [[nodiscard]] bool contains(std::int32_t id) const noexcept { return Get(id) != nullptr; }
    [[nodiscard]] size_type count(std::int32_t id) const noexcept { return contains(id) ? 1 : 0; }
    [[nodiscard]] iterator find(std::int32_t id) { return m_map.find(id); }
    [[nodiscard]] const_iterator find(std::int32_t id) const { return m_map.find(id); }

    template <class... Args> std::pair<iterator, bool> emplace(std::int32_t id, Args&&... args) {
        auto result = m_map.try_emplace(id, std::forward<Args>(args)...);
        if (result.second) {
            index(result.first);
        }
        return result;
    }

    size_type erase(std::int32_t id) {
        const auto found = m_map.find(id);
        if (found == m_map.end()) {
            return 0;
        }
        erase(found);
        return 1;
    }
    iterator erase(iterator position) {
        const std::int32_t id = position->first;
        if (id >= 0 && static_cast<std::size_t>(id) < m_index.size()) {
            m_index[static_cast<std::size_t>(id)] = nullptr;
        }
        return m_map.erase(position);
    }

    void clear() noexcept {
        m_map.clear();
        m_index.clear();
    }

private:
    // Smallest index length worth growing to regardless of the map's size.
    static constexpr std::size_t kMinIndexed = 64;

    void index(iterator added) {
        const std::int32_t id = added->first;
        if (id < 0) {
            return;
        }
        const auto slot = static_cast<std::size_t>(id);
        if (slot >= m_index.size()) {
            if (slot >= kMinIndexed + 4 * m_map.size()) {
                return;
            }
            // Keys between the old and the new length were kept by the map alone; index them too.
            const std::size_t oldLength = m_index.size();
            m_index.resize(slot + 1, nullptr);
            for (auto it = m_map.lower_bound(static_cast<std::int32_t>(oldLength)); it != m_map.end() && it->first < id;
                 ++it) {
                m_index[static_cast<std::size_t>(it->first)] = &it->second;
            }
        }
        m_index[slot] = &added->second;
    }

    Map m_map;
    // m_index[k] is the item of key k, or none; every key below its length is in it.
    std::vector<T*> m_index;
};

} // namespace kestrel::ai
