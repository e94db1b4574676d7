#pragma once
// A date without its time of day, for the seasonal gifts' fixed dates.

#include "platform/core/DateTime.h"

#include <compare>

namespace kestrel::game::detail {

struct CalendarDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    [[nodiscard]] static CalendarDay Of(const platform::DateTime& date) noexcept {
        return CalendarDay{date.Year, date.Month, date.Day};
    }
    friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;
};

} // namespace kestrel::game::detail
