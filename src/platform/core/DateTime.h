#pragma once
// The local date and time of day as the game sees it. The engine's clock starts from a date that
// the command line or a test can set, so date-driven features (daily rewards, seasonal gifts) can
// be played on any day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::platform {

struct DateTime {
    int Year = 2000;
    int Month = 1; // 1-12
    int Day = 1;   // 1-31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // The machine's local date and time.
    [[nodiscard]] static DateTime Now();
    // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS"; nothing when malformed or not a real date.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    // Days since 1970-01-01 of the date part.
    [[nodiscard]] std::int64_t DaysSinceEpoch() const noexcept;
    // 1 (January 1st) to 366.
    [[nodiscard]] int DayOfYear() const noexcept;
    // The moment this many seconds later (or earlier, when negative).
    [[nodiscard]] DateTime AddSeconds(double seconds) const noexcept;
    // "YYYY-MM-DD HH:MM:SS".
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace kestrel::platform
