/*
 * Does calendar arithmetic by turning dates into a count of days since 1970-01-01 and back.
 * DaysFromCivil and CivilFromDays are inverses; AddSeconds goes through both, while Parse checks
 * its fields against the month lengths. No time zone is stored, so every day counts as 86400
 * seconds.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fmt/format.h>

namespace kestrel::platform {

namespace {

// Howard Hinnant's civil-calendar conversions, valid for the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
    // Years are counted from March, which puts the leap day last. January and February belong to
    // the year before: 2000-01-01 has y = 1999 and mp = 10, and comes out as day 10957.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first: y = -1 gives era -1 and
    // yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before month mp: 0 for March, 31 for April, 61 for May.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<int>(days - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era, doe =
    // 146096 becomes 145999 and yields 399, not 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0);
}

bool IsLeap(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

DateTime DateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime result;
    char tail = 0;
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    int matched = 0;
    if (copy.size() == 10) {
        // The extra %c catches leftovers: "2024-1-055" has ten characters but matches four items,
        // so it is refused.
        matched = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c", &result.Year, &result.Month, &result.Day, &tail);
        if (matched != 3) {
            return std::nullopt;
        }
    } else if (copy.size() == 19) {
        matched = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &result.Year, &result.Month, &result.Day,
                              &result.Hour, &result.Minute, &result.Second, &tail);
        if (matched != 6) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // The month is tested before DaysInMonth uses it as an index. 2023-02-29 fails here because
    // that month has 28 days.
    if (result.Month < 1 || result.Month > 12 || result.Day < 1 ||
        result.Day > DaysInMonth(result.Year, result.Month) || result.Hour < 0 || result.Hour > 23 ||
        result.Minute < 0 || result.Minute > 59 || result.Second < 0 || result.Second > 59) {
        return std::nullopt;
    }
    return result;
}

std::int64_t DateTime::DaysSinceEpoch() const noexcept {
    return DaysFromCivil(Year, Month, Day);
}

int DateTime::DayOfYear() const noexcept {
    return static_cast<int>(DaysFromCivil(Year, Month, Day) - DaysFromCivil(Year, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(double seconds) const noexcept {
    const std::int64_t start = DaysSinceEpoch() * 86400 + Hour * 3600 + Minute * 60 + Second;
    // Rounds down, so -0.5 moves back one whole second.
    const std::int64_t total = start + static_cast<std::int64_t>(std::floor(seconds));
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    // Brings a negative remainder into the day before: one second before 1970-01-01 00:00:00 has
    // days 0 and rest -1, which become -1 and 86399, so 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime result;
    CivilFromDays(days, result.Year, result.Month, result.Day);
    result.Hour = static_cast<int>(rest / 3600);
    result.Minute = static_cast<int>(rest % 3600 / 60);
    result.Second = static_cast<int>(rest % 60);
    return result;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}

} // namespace kestrel::platform
