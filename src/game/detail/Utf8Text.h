#pragma once
// Texts are UTF-8: typing reveals one character (one code point, of one to four bytes) at a time,
// and the pause after it depends on whether it is punctuation.

#include <string_view>
#include <vector>

namespace kestrel::game::detail {

struct Utf8Char {
    std::string_view Bytes; // the character's bytes in the text
    char32_t CodePoint;     // U+FFFD for a byte that starts no valid sequence
};

// The characters of text in order; a byte that begins no valid sequence is one character.
[[nodiscard]] std::vector<Utf8Char> SplitUtf8(std::string_view text);

// True for the Unicode punctuation categories: connector, dash, open, close, initial quote,
// final quote and other punctuation.
[[nodiscard]] bool IsPunctuation(char32_t codePoint) noexcept;

} // namespace kestrel::game::detail
