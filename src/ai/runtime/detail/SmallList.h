#pragma once
// SmallList: a list whose first few elements live in the list itself. A layer's key lists and event
// queues hold one or two entries nearly always; kept inline they cost no heap block per layer and
// no pointer chase per frame. A list that outgrows its room moves to the heap and keeps that room
// when it empties again, so a steady-state frame does not allocate.
//
// The operations are those of std::vector that the layers and their readers use, with the same
// meaning; iterators are pointers and, as with a vector, are invalidated by growth. Moving a list
// that lives inline moves its elements.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace kestrel::ai::detail {

template <class T, std::size_t Inline> class SmallList {
    static_assert(Inline > 0, "a small list keeps at least one element in itself");

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() noexcept = default;
    SmallList(const SmallList& other) { Append(other); }
    SmallList(SmallList&& other) noexcept { Take(other); }
    SmallList& operator=(const SmallList& other) {
        if (this != &other) {
            clear();
            Append(other);
        }
        return *this;
    }
    SmallList& operator=(SmallList&& other) noexcept {
        if (this != &other) {
            clear();
            ReleaseHeap();
            Take(other);
        }
        return *this;
    }
    ~SmallList() {
        clear();
        ReleaseHeap();
    }

    [[nodiscard]] size_type size() const noexcept { return m_size; }
    [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
    [[nodiscard]] size_type capacity() const noexcept { return m_capacity; }

    [[nodiscard]] T* data() noexcept { return m_data; }
    [[nodiscard]] const T* data() const noexcept { return m_data; }
    [[nodiscard]] iterator begin() noexcept { return m_data; }
    [[nodiscard]] iterator end() noexcept { return m_data + m_size; }
    [[nodiscard]] const_iterator begin() const noexcept { return m_data; }
    [[nodiscard]] const_iterator end() const noexcept { return m_data + m_size; }
    [[nodiscard]] T& operator[](size_type index) noexcept {
        assert(index < m_size && "index inside the list");
        return m_data[index];
    }
    [[nodiscard]] const T& operator[](size_type index) const noexcept {
        assert(index < m_size && "index inside the list");
        return m_data[index];
    }
    [[nodiscard]] T& front() noexcept { return (*this)[0]; }
    [[nodiscard]] const T& front() const noexcept { return (*this)[0]; }
    [[nodiscard]] T& back() noexcept { return (*this)[m_size - 1]; }
    [[nodiscard]] const T& back() const noexcept { return (*this)[m_size - 1]; }

    void reserve(size_type count) {
        if (count > m_capacity) {
            Relocate(count);
        }
    }
    void push_back(const T& value) {
        if (m_size == m_capacity) {
            // The copy is made first: value may be an element of this list.
            T copy(value);
            Relocate(m_capacity * 2);
            std::construct_at(m_data + m_size, std::move(copy));
        } else {
            std::construct_at(m_data + m_size, value);
        }
        ++m_size;
    }
    void pop_back() noexcept {
        assert(m_size > 0 && "an element to remove");
        std::destroy_at(m_data + --m_size);
    }
    iterator erase(const_iterator position) noexcept {
        assert(position >= begin() && position < end() && "an element of this list");
        T* at = m_data + (position - m_data);
        std::move(at + 1, end(), at);
        pop_back();
        return at;
    }
    void clear() noexcept {
        std::destroy(m_data, m_data + m_size);
        m_size = 0;
    }
    // Exchanges the contents (inline elements move; heap room changes hands).
    void swap(SmallList& other) noexcept {
        SmallList moved(std::move(other));
        other = std::move(*this);
        *this = std::move(moved);
    }
    friend void swap(SmallList& a, SmallList& b) noexcept { a.swap(b); }

private:
    [[nodiscard]] T* InlineData() noexcept { return std::launder(reinterpret_cast<T*>(m_inline)); }
    [[nodiscard]] bool IsInline() const noexcept { return m_data == const_cast<SmallList*>(this)->InlineData(); }

    void Append(const SmallList& other) {
        reserve(other.m_size);
        std::uninitialized_copy(other.begin(), other.end(), m_data);
        m_size = other.m_size;
    }
    // Empties other into this list, which is empty and inline.
    void Take(SmallList& other) noexcept {
        if (other.IsInline()) {
            std::uninitialized_move(other.begin(), other.end(), m_data);
            m_size = other.m_size;
            other.clear();
        } else {
            m_data = std::exchange(other.m_data, other.InlineData());
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, static_cast<std::uint32_t>(Inline));
        }
    }
    // Out of line: it runs only while a list grows past its room.
    [[gnu::noinline]] void Relocate(size_type count) {
        T* room = std::allocator<T>().allocate(count);
        std::uninitialized_move(begin(), end(), room);
        std::destroy(begin(), end());
        ReleaseHeap();
        m_data = room;
        m_capacity = static_cast<std::uint32_t>(count);
    }
    void ReleaseHeap() noexcept {
        if (!IsInline()) {
            std::allocator<T>().deallocate(m_data, m_capacity);
            m_data = InlineData();
            m_capacity = static_cast<std::uint32_t>(Inline);
        }
    }

    T* m_data = InlineData();
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = static_cast<std::uint32_t>(Inline);
    alignas(T) unsigned char m_inline[Inline * sizeof(T)];
};

} // namespace kestrel::ai::detail
