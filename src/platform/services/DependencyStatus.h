#pragma once
// What the app SDK's dependency check found on the device.

#include <optional>
#include <string_view>

namespace kestrel::platform {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};

// The status's name as logged ("UnavailableMissing").
[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status) noexcept;
// The status of that name, or none.
[[nodiscard]] std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) noexcept;

} // namespace kestrel::platform
