/*
 * Translates dependency statuses to names and back through one shared table, so both directions
 * agree as long as each status has its row.
 */
#include "platform/services/DependencyStatus.h"

#include <array>
#include <utility>

namespace kestrel::platform {

namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view DependencyStatusName(DependencyStatus status) noexcept {
    for (const auto& [value, name] : kNames) {
        if (value == status) {
            return name;
        }
    }
    // A value outside the table, such as a cast integer, gets the catch-all name.
    return "UnavailableOther";
}

// The match is exact, including case: "available" yields none, not Available.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) noexcept {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kestrel::platform
