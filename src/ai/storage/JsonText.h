#pragma once
// The JSON text side of brain files: measuring text before parsing it, placing a parse error by
// line and column, and printing in the canonical layout.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::ai::json_text {

// What is wrong with the text's shape before any parsing: nesting deeper than maxDepth or a
// container with more than maxElements elements ("line L, column C: ..."); none when it is fine.
// Runs in one pass without recursion, so it is safe on any input.
[[nodiscard]] std::optional<std::string> MeasureProblem(std::string_view text, std::size_t maxDepth,
                                                        std::size_t maxElements);

// "line L, column C" of the byte at offset (1-based both).
[[nodiscard]] std::string Place(std::string_view text, std::size_t offset);

// The canonical layout: an object or array that holds only scalars, or containers of scalars, and
// fits in a short line is printed on one line, everything else one member per line with two-space indents. Floats are
// printed in the shortest form that reads back to the same float; non-finite floats are the
// strings "NaN", "Infinity" and "-Infinity". Ends with a newline.
[[nodiscard]] std::string Print(const nlohmann::ordered_json& document);

} // namespace kestrel::ai::json_text
