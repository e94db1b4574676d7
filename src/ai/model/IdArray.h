#pragma once
// IdArray: an identifier array of the brain graph.
//
// Graph records refer to each other only by 32-bit identifier, and every list of such
// identifiers (a layer's actions, a node's triggers, a node trigger's parameter variables) may be
// absent. Readers treat an absent array as an empty one; the distinction survives only so that a
// stored brain keeps it. Every change produces an array exactly one element longer or shorter
// with the other identifiers in their order: the lists are short and edited one item at a time,
// so they never carry spare room.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kestrel::ai {

class IdArray {
public:
    // An absent array.
    IdArray() = default;
    // A present array holding ids in order (an empty list gives a present, empty array).
    IdArray(std::initializer_list<std::int32_t> ids) : m_ids(ids), m_present(true) {}

    // A present array without elements.
    [[nodiscard]] static IdArray Empty() {
        IdArray array;
        array.m_present = true;
        return array;
    }

    [[nodiscard]] bool IsAbsent() const noexcept { return !m_present; }
    [[nodiscard]] bool IsEmpty() const noexcept { return m_ids.empty(); }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_ids.size()); }
    // The ids in order; empty when absent.
    [[nodiscard]] const std::vector<std::int32_t>& Ids() const noexcept { return m_ids; }
    [[nodiscard]] std::int32_t operator[](int index) const { return m_ids[static_cast<std::size_t>(index)]; }
    [[nodiscard]] auto begin() const noexcept { return m_ids.begin(); }
    [[nodiscard]] auto end() const noexcept { return m_ids.end(); }

    // Appends id (making the array present when absent); returns the index of the new element.
    int Append(std::int32_t id) {
        m_ids.reserve(m_ids.size() + 1);
        m_ids.push_back(id);
        m_present = true;
        return Count() - 1;
    }

    // Removes the first occurrence of id; false (and no change) when there is none.
    bool Remove(std::int32_t id) {
        for (int index = 0; index < Count(); ++index) {
            if (m_ids[static_cast<std::size_t>(index)] == id) {
                return RemoveAt(index);
            }
        }
        return false;
    }

    // Removes the element at index; an index outside the array changes nothing.
    bool RemoveAt(int index) {
        if (index < 0 || index >= Count()) {
            return false;
        }
        m_ids.erase(m_ids.begin() + index);
        return true;
    }

    // Removes every occurrence of id, last to first; returns how many were removed.
    int RemoveEvery(std::int32_t id) {
        int removed = 0;
        for (int index = Count() - 1; index >= 0; --index) {
            if (m_ids[static_cast<std::size_t>(index)] == id) {
                RemoveAt(index);
                ++removed;
            }
        }
        return removed;
    }

    [[nodiscard]] bool Contains(std::int32_t id) const noexcept {
        for (std::int32_t element : m_ids) {
            if (element == id) {
                return true;
            }
        }
        return false;
    }

    // Makes the array absent.
    void Reset() noexcept {
        m_ids.clear();
        m_ids.shrink_to_fit();
        m_present = false;
    }

    [[nodiscard]] bool operator==(const IdArray& other) const = default;

private:
    std::vector<std::int32_t> m_ids;
    bool m_present = false;
};

} // namespace kestrel::ai
