/*
 * Parses JSON text into a tree of Values whose children, keys and text lie in memory blocks owned
 * by the Document. Parse hands the parser's events to Builder, which gathers the children of an
 * open container in a frame and copies them into the arena as one run when the container closes.
 * Values and the pointers from Find are therefore valid while their Document keeps its arena;
 * parsing into it again ends them.
 */
#include "ai/storage/JsonDocument.h"

#include <cstring>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace kestrel::ai::json_doc {

static_assert(std::is_trivially_destructible_v<Value>, "arena values are never destroyed one by one");
static_assert(std::is_trivially_destructible_v<std::string_view>, "arena keys are never destroyed one by one");

// Values above the signed maximum are clamped: 18446744073709551615 gives 9223372036854775807. The
// parser reports non-negative integers as unsigned, so a plain 5 takes this branch and -5 the one
// below.
std::int64_t Value::Int() const noexcept {
    if (m_kind == Kind::Unsigned) {
        return m_scalar.u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(m_scalar.u);
    }
    return m_scalar.i;
}

// Kinds other than numbers give 0.0. Integers beyond 2^53 may be rounded: 9007199254740993 becomes
// 9007199254740992.
double Value::Number() const noexcept {
    switch (m_kind) {
    case Kind::Integer:
        return static_cast<double>(m_scalar.i);
    case Kind::Unsigned:
        return static_cast<double>(m_scalar.u);
    case Kind::Float:
        return m_scalar.d;
    default:
        return 0.0;
    }
}

// Searches in document order, so the first of duplicate keys wins: {"a":1,"a":2} gives 1. A
// missing key and a value that is no object both give null.
const Value* Value::Find(std::string_view key) const noexcept {
    if (m_kind != Kind::Object) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_keys[i] == key) {
            return &m_items[i];
        }
    }
    return nullptr;
}

// Bump allocation in blocks; everything in it is trivially destructible.
struct Document::Arena {
    static constexpr std::size_t kBlock = std::size_t{64} << 10U;

    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;
    std::size_t left = 0;

    // Pads up to the alignment first: an address 5 past a multiple of 8 needs 3 bytes of padding
    // for alignment 8. If the rest of the block is too small it is abandoned and a new block
    // begins.
    void* Take(std::size_t bytes, std::size_t alignment) {
        const auto misalignment = reinterpret_cast<std::uintptr_t>(next) % alignment;
        std::size_t padding = misalignment == 0 ? 0 : alignment - misalignment;
        if (next == nullptr || padding + bytes > left) {
            // The extra alignment bytes leave room for padding in the new block. A request of
            // 100000 bytes with alignment 8 gets a block of 100008 instead of 65536.
            const std::size_t size = std::max(kBlock, bytes + alignment);
            blocks.push_back(std::make_unique<std::byte[]>(size));
            next = blocks.back().get();
            left = size;
            const auto fresh = reinterpret_cast<std::uintptr_t>(next) % alignment;
            padding = fresh == 0 ? 0 : alignment - fresh;
        }
        std::byte* at = next + padding;
        next = at + bytes;
        left -= padding + bytes;
        return at;
    }
    std::string_view Copy(const std::string& text) {
        if (text.empty()) {
            return {};
        }
        auto* at = static_cast<char*>(Take(text.size(), 1));
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }
    // An empty list gives null, which goes with a count of 0, so the pointer is not read.
    template <class T> const T* CopyAll(const std::vector<T>& items) {
        if (items.empty()) {
            return nullptr;
        }
        auto* at = static_cast<T*>(Take(sizeof(T) * items.size(), alignof(T)));
        for (std::size_t i = 0; i < items.size(); ++i) {
            new (at + i) T(items[i]);
        }
        return at;
    }
};

Document::Document() : m_arena(std::make_unique<Arena>()) {}
// Defined here because unique_ptr needs the complete Arena to delete it.
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
// Moving hands over the arena pointer while the blocks stay where they are, so pointers inside the
// tree stay valid.
Document& Document::operator=(Document&&) noexcept = default;

// Receives the parser's events. Each open container collects its values (and keys) in a frame;
// the frames' vectors are kept for the next container at that depth, so they stop allocating
// once the document's shape has been seen.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(Document& document) : m_document(document), m_arena(*document.m_arena) {}

    bool null() override { return Add(Value{}); }
    bool boolean(bool value) override {
        Value made;
        made.m_kind = Value::Kind::Boolean;
        made.m_scalar.b = value;
        return Add(made);
    }
    bool number_integer(number_integer_t value) override {
        Value made;
        made.m_kind = Value::Kind::Integer;
        made.m_scalar.i = value;
        return Add(made);
    }
    bool number_unsigned(number_unsigned_t value) override {
        Value made;
        made.m_kind = Value::Kind::Unsigned;
        made.m_scalar.u = value;
        return Add(made);
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        Value made;
        made.m_kind = Value::Kind::Float;
        made.m_scalar.d = value;
        return Add(made);
    }
    bool string(string_t& value) override {
        Value made;
        made.m_kind = Value::Kind::String;
        made.m_text = m_arena.Copy(value);
        return Add(made);
    }
    bool binary(binary_t& /*value*/) override { return false; }
    bool start_object(std::size_t /*elements*/) override { return Open(); }
    // A key arrives before its value, so Keys[i] and Items[i] belong together once the value is
    // complete.
    bool key(string_t& value) override {
        m_frames[m_depth - 1].Keys.push_back(m_arena.Copy(value));
        return true;
    }
    bool end_object() override { return Close(Value::Kind::Object); }
    bool start_array(std::size_t /*elements*/) override { return Open(); }
    bool end_array() override { return Close(Value::Kind::Array); }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override {
        std::string message = error.what();
        // Cuts off the library's prefix with exception id and line, keeping the text from "syntax
        // error" on. The position counts characters read, so 5 becomes offset 4, and 0 stays 0.
        if (const std::size_t detail = message.find("syntax error"); detail != std::string::npos) {
            message = message.substr(detail);
        }
        m_error = Document::Error{std::move(message), position > 0 ? position - 1 : 0};
        return false;
    }

    std::optional<Document::Error> m_error;

private:
    struct Frame {
        std::vector<Value> Items;
        std::vector<std::string_view> Keys;
    };

    bool Add(const Value& value) {
        if (m_depth == 0) {
            m_document.m_root = value;
        } else {
            m_frames[m_depth - 1].Items.push_back(value);
        }
        return true;
    }
    // clear keeps the capacity for reuse. Adding a frame may move the others, so no reference to a
    // frame may be held across this call.
    bool Open() {
        if (m_frames.size() <= m_depth) {
            m_frames.emplace_back();
        }
        m_frames[m_depth].Items.clear();
        m_frames[m_depth].Keys.clear();
        ++m_depth;
        return true;
    }
    bool Close(Value::Kind kind) {
        Frame& frame = m_frames[m_depth - 1];
        Value made;
        made.m_kind = kind;
        made.m_count = frame.Items.size();
        made.m_items = m_arena.CopyAll(frame.Items);
        if (kind == Value::Kind::Object) {
            made.m_keys = m_arena.CopyAll(frame.Keys);
        }
        // The depth drops before Add so that the finished container lands in its parent. For
        // [1,[2]] the inner array goes into the outer frame, and the outer one, at depth 0,
        // becomes the root.
        --m_depth;
        return Add(made);
    }

    Document& m_document;
    Document::Arena& m_arena;
    std::vector<Frame> m_frames;
    std::size_t m_depth = 0;
};

std::optional<Document::Error> Document::Parse(std::string_view text, Document& out) {
    // Comes before the Builder, which keeps a reference to the arena of out. Earlier content is
    // dropped even if parsing then fails.
    out = Document();
    Builder builder(out);
    // The last two arguments reject text after the value and treat comments as errors. Since
    // trailing text is found after the root is set, out counts only when no error is returned.
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                                  nlohmann::json::input_format_t::json, true, false);
    if (!parsed) {
        return builder.m_error.has_value() ? builder.m_error : Error{"syntax error", text.size()};
    }
    return std::nullopt;
}

} // namespace kestrel::ai::json_doc
