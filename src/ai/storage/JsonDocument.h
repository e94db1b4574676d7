#pragma once
// JsonDocument: a read-only JSON document for the brain reader, built from the parser's events
// into one arena. Reading a brain walks each member once, so the document needs no editing, no
// ordering of keys and no per-member allocations: containers are arrays of values in the arena,
// object members are found by a linear scan (records hold a few dozen members at most), texts are
// views into the arena. Freeing the document is freeing a handful of arena blocks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ai::json_doc {

class Value {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    [[nodiscard]] bool is_null() const noexcept { return m_kind == Kind::Null; }
    [[nodiscard]] bool is_boolean() const noexcept { return m_kind == Kind::Boolean; }
    [[nodiscard]] bool is_number() const noexcept {
        return m_kind == Kind::Integer || m_kind == Kind::Unsigned || m_kind == Kind::Float;
    }
    [[nodiscard]] bool is_number_integer() const noexcept {
        return m_kind == Kind::Integer || m_kind == Kind::Unsigned;
    }
    [[nodiscard]] bool is_number_unsigned() const noexcept { return m_kind == Kind::Unsigned; }
    [[nodiscard]] bool is_string() const noexcept { return m_kind == Kind::String; }
    [[nodiscard]] bool is_array() const noexcept { return m_kind == Kind::Array; }
    [[nodiscard]] bool is_object() const noexcept { return m_kind == Kind::Object; }

    [[nodiscard]] bool Bool() const noexcept { return m_scalar.b; }
    // A signed integer; an unsigned one beyond the signed range reads as the largest.
    [[nodiscard]] std::int64_t Int() const noexcept;
    [[nodiscard]] std::uint64_t Unsigned() const noexcept { return m_scalar.u; }
    // Any number as a double.
    [[nodiscard]] double Number() const noexcept;
    [[nodiscard]] std::string_view String() const noexcept { return m_text; }

    // Elements of an array or members of an object; 0 for anything else.
    [[nodiscard]] std::size_t size() const noexcept { return m_count; }
    [[nodiscard]] const Value& operator[](std::size_t index) const noexcept { return m_items[index]; }
    // The first member named key of an object, or none.
    [[nodiscard]] const Value* Find(std::string_view key) const noexcept;

private:
    friend class Builder;

    Kind m_kind = Kind::Null;
    union {
        bool b;
        std::int64_t i;
        std::uint64_t u;
        double d;
    } m_scalar{};
    std::string_view m_text;
    const Value* m_items = nullptr;
    const std::string_view* m_keys = nullptr;
    std::size_t m_count = 0;
};

class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    [[nodiscard]] const Value& Root() const noexcept { return m_root; }

    // Parses text; on a syntax error, its message and the byte offset where it was found.
    struct Error {
        std::string Message;
        std::size_t Offset = 0;
    };
    [[nodiscard]] static std::optional<Error> Parse(std::string_view text, Document& out);

private:
    friend class Builder;
    struct Arena;
    std::unique_ptr<Arena> m_arena;
    Value m_root;
};

} // namespace kestrel::ai::json_doc
