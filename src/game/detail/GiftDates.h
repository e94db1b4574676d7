#pragma once
// The fixed days of the seasonal gifts, on the local calendar.

#include "game/detail/CalendarDay.h"

namespace kestrel::game::detail {

inline constexpr CalendarDay kChristmasDay{2024, 12, 25};
inline constexpr CalendarDay kNewYearDay{2025, 1, 1};

} // namespace kestrel::game::detail
