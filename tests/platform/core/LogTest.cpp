// The log keeps its latest lines, not every line of a long session.

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::platform {
namespace {

// A session of chatty characters used to keep every line in memory until the memory ran out.
TEST(Log, KeepsItsLatestLinesRatherThanEveryLine) {
    Log log;
    log.SetEchoToStderr(false);
    const std::size_t written = 2 * Log::kKeptLines + 5;
    for (std::size_t i = 0; i < written; ++i) {
        log.Write(i % 2 == 0 ? LogLevel::Debug : LogLevel::Warning, "line " + std::to_string(i));
    }
    EXPECT_GE(log.Lines().size(), Log::kKeptLines);
    EXPECT_LE(log.Lines().size(), 2 * Log::kKeptLines);
    EXPECT_EQ(log.Lines().back().Text, "line " + std::to_string(written - 1));
    EXPECT_EQ(log.Lines().back().Level, LogLevel::Debug);
    EXPECT_TRUE(log.Contains("line " + std::to_string(written - Log::kKeptLines)));
    EXPECT_FALSE(log.Contains("line 0"));
    EXPECT_EQ(log.WrittenLines(), written);

    // Forgotten lines lend their buffers to new ones: a new line reads as written, nothing older.
    log.Clear();
    log.Info("new");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().Text, "new");
    EXPECT_EQ(log.WrittenLines(), written + 1);
}

// A kept line written again is read before the log forgets its oldest half or its list grows:
// both move the kept lines, and a short line's text lives inside its record.
TEST(Log, WritesAKeptLineAgainAcrossItsTrim) {
    Log log;
    log.SetEchoToStderr(false);
    for (std::size_t i = 0; i < 2 * Log::kKeptLines; ++i) {
        log.Info("line " + std::to_string(i));
    }
    log.Info(log.Lines().front().Text);
    EXPECT_EQ(log.Lines().back().Text, "line 0");
    log.Info(log.Lines().back().Text);
    EXPECT_EQ(log.Lines().back().Text, "line 0");
}

} // namespace
} // namespace kestrel::platform
