#pragma once
// IdMap: a small map from node identifier to a value record, kept as a vector in the order the
// keys were first added. The run time enters and leaves nodes every frame; a vector keeps its room
// when records are removed, so a steady-state frame does not touch the heap, and the handful of
// records a layer holds is found faster by a scan than by hashing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel::ai::detail {

template <class V> class IdMap {
public:
    [[nodiscard]] V* Find(std::int32_t id) noexcept {
        for (auto& entry : m_entries) {
            if (entry.first == id) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const V* Find(std::int32_t id) const noexcept { return const_cast<IdMap*>(this)->Find(id); }
    [[nodiscard]] bool Contains(std::int32_t id) const noexcept { return Find(id) != nullptr; }

    // Stores value under id; true when id was not yet a key (it is then appended).
    bool Set(std::int32_t id, const V& value) {
        if (V* existing = Find(id)) {
            *existing = value;
            return false;
        }
        m_entries.emplace_back(id, value);
        return true;
    }

    // Removes id keeping the order of the others; false when it is no key.
    bool Remove(std::int32_t id) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == id) {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void Clear() noexcept { m_entries.clear(); }
    [[nodiscard]] std::size_t Size() const noexcept { return m_entries.size(); }
    [[nodiscard]] bool Empty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] auto begin() const noexcept { return m_entries.begin(); }
    [[nodiscard]] auto end() const noexcept { return m_entries.end(); }

private:
    std::vector<std::pair<std::int32_t, V>> m_entries;
};

} // namespace kestrel::ai::detail
