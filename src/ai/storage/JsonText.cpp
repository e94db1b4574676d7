/*
 * Checks the shape of JSON text before it is parsed and writes documents back in a fixed layout.
 * The shape check is a loop with its own stack of counters and turns byte offsets into positions
 * through Place. Printing is recursive: PrintValue tries the one-line form of each container first
 * and splits it only when PrintShort refuses, so inner containers get the same choice again at
 * their own column.
 */
#include "ai/storage/JsonText.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace kestrel::ai::json_text {

namespace {

// Lines longer than this are split one member per line.
constexpr std::size_t kShortLine = 100;

void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Narrowing to float first keeps the output short: 0.1f held as the double 0.10000000149011612
// prints as 0.1. Text that is not valid UTF-8 gets replacement characters, where dump would throw
// by default.
std::string Scalar(const nlohmann::ordered_json& value) {
    if (value.is_number_float()) {
        const auto number = static_cast<float>(value.get<double>());
        if (std::isnan(number)) {
            return "\"NaN\"";
        }
        if (std::isinf(number)) {
            return number > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        }
        if (number == 0.0f && std::signbit(number)) {
            return "-0.0"; // "-0" would read back as the integer 0
        }
        return fmt::format("{}", number);
    }
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool HoldsOnlyScalars(const nlohmann::ordered_json& value) {
    for (const auto& element : value) {
        if (element.is_structured()) {
            return false;
        }
    }
    return true;
}

// Scalars, or containers of scalars: what may share one line.
bool IsFlat(const nlohmann::ordered_json& value) {
    // Looks two levels down: [[1, 2], [3]] is flat, [[[1]]] is not.
    for (const auto& element : value) {
        if (element.is_structured() && !HoldsOnlyScalars(element)) {
            return false;
        }
    }
    return true;
}

void PrintLine(std::string& line, const nlohmann::ordered_json& value);

void PrintValue(std::string& out, const nlohmann::ordered_json& value, int depth);

// The one-line form of a flat container, or nothing when it would be too long.
bool PrintShort(std::string& out, const nlohmann::ordered_json& value, std::size_t column) {
    if (!IsFlat(value)) {
        return false;
    }
    std::string line;
    PrintLine(line, value);
    // The column already includes indent and key, so at column 90 a 10-character line fits and an
    // 11-character one is split. Empty containers stay on one line at any column, as they have no
    // members to split.
    if (column + line.size() > kShortLine && !value.empty()) {
        return false;
    }
    out += line;
    return true;
}

void PrintLine(std::string& line, const nlohmann::ordered_json& value) {
    if (!value.is_structured()) {
        line += Scalar(value);
        return;
    }
    line += value.is_object() ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) {
            line += ", ";
        }
        first = false;
        if (value.is_object()) {
            line +=
                nlohmann::ordered_json(it.key()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            line += ": ";
        }
        PrintLine(line, *it);
    }
    line += value.is_object() ? '}' : ']';
}

// Counts bytes since the last newline; without one, all of out is the current line.
std::size_t Column(const std::string& out) {
    const std::size_t newline = out.rfind('\n');
    return newline == std::string::npos ? out.size() : out.size() - newline - 1;
}

void PrintValue(std::string& out, const nlohmann::ordered_json& value, int depth) {
    if (!value.is_structured()) {
        out += Scalar(value);
        return;
    }
    if (PrintShort(out, value, Column(out))) {
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        // Indent and key go out before the recursive call, because the value measures its column
        // from the end of out.
        Indent(out, depth + 1);
        if (object) {
            out +=
                nlohmann::ordered_json(it.key()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            out += ": ";
        }
        PrintValue(out, *it, depth + 1);
    }
    out += '\n';
    Indent(out, depth);
    out += object ? '}' : ']';
}

} // namespace

std::optional<std::string> MeasureProblem(std::string_view text, std::size_t maxDepth, std::size_t maxElements) {
    // Per open container: the elements seen so far (commas + 1 once anything is inside).
    std::vector<std::size_t> elements;
    // Brackets and commas inside strings must not count; tracking escapes keeps \" from ending a
    // string early.
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // Tested before the push: with maxDepth 2, the third bracket of [[[ is reported.
            if (elements.size() >= maxDepth) {
                return fmt::format("{}: nested deeper than {} levels", Place(text, i), maxDepth);
            }
            // Starts at 1 and grows per comma, so with maxElements 3 the third comma in [1,2,3,4]
            // makes 4 and is reported. An empty container counts as 1 too.
            elements.push_back(1);
            break;
        case ']':
        case '}':
            // A stray closing bracket is skipped, since popping an empty vector is undefined;
            // bracket kinds are not matched here.
            if (!elements.empty()) {
                elements.pop_back();
            }
            break;
        case ',':
            if (!elements.empty() && ++elements.back() > maxElements) {
                return fmt::format("{}: more than {} elements in one list or record", Place(text, i), maxElements);
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::string Place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

std::string Print(const nlohmann::ordered_json& document) {
    std::string out;
    PrintValue(out, document, 0);
    out += '\n';
    return out;
}

} // namespace kestrel::ai::json_text
