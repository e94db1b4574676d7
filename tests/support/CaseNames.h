#pragma once
// Readable parameterised cases. GoogleTest lists every case with its parameter beside it
// (--gtest_list_tests, and so ctest -N) and prints a parameter it has no printer for as raw
// bytes. So each row type of a case table has a PrintTo that writes an identifier, and the suite
// names its cases by the same text (::testing::PrintToStringParamName() as the fourth argument).
//
// A row with a `name` or `Name` member prints it through the PrintTo below, brought in by
// `using kestrel::testing::PrintTo;` in the row type's namespace (argument-dependent lookup looks
// there). Other rows write their own PrintTo from their values with CaseIdentifier.

#include <ostream>
#include <string>
#include <string_view>

namespace kestrel::testing {

// Text as a case name (letters, digits and '_' only): '-' reads "Minus", any other character
// outside [A-Za-z0-9] becomes '_'.
inline std::string CaseIdentifier(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += c;
        } else if (c == '-') {
            out += "Minus";
        } else {
            out += '_';
        }
    }
    return out;
}

template <class Case>
requires requires(const Case& row) {
    std::string_view(row.name);
}
void PrintTo(const Case& row, std::ostream* os) {
    *os << CaseIdentifier(row.name);
}

template <class Case>
requires requires(const Case& row) {
    std::string_view(row.Name);
}
void PrintTo(const Case& row, std::ostream* os) {
    *os << CaseIdentifier(row.Name);
}

} // namespace kestrel::testing
