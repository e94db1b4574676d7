#pragma once
// The engine log: one line per message at debug, information, warning or error level.
//
// Lines go to stderr (unless muted; only those at the echo level or above, information by default:
// the outside services' chatter is debug), to an optional file (every line), and are kept in memory
// so tests and scenario expectations can read what was written: at least the last kKeptLines, so a
// long session with chatty characters does not grow without end. The text buffers of forgotten
// lines are kept for the next ones, so a session that logs steadily stops allocating once warm.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    // Lines kept in memory: between this many and twice as many of the latest.
    static constexpr std::size_t kKeptLines = 10'000;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Also append every line to this file; false (and an error line) when it cannot be opened.
    bool OpenFile(const std::filesystem::path& path);
    void SetEchoToStderr(bool echo) noexcept { m_echo = echo; }
    // The least level echoed to stderr.
    void SetEchoLevel(LogLevel level) noexcept { m_echoLevel = level; }

    // The kept lines, oldest first.
    [[nodiscard]] const std::vector<LogLine>& Lines() const noexcept { return m_lines; }
    // True when a line with exactly this text was written, at any level.
    [[nodiscard]] bool Contains(std::string_view text) const;
    // Lines written since the log was made, the forgotten and cleared ones included.
    [[nodiscard]] std::size_t WrittenLines() const noexcept { return m_written; }
    void Clear();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };

    // Forgets the oldest count kept lines, keeping their buffers.
    void Forget(std::size_t count);

    std::vector<LogLine> m_lines;
    // Buffers of forgotten lines, reused by the next lines. Every line written takes one while
    // there are any, so kept and spare buffers together never exceed 2 * kKeptLines.
    std::vector<std::string> m_spare;
    std::size_t m_written = 0;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    bool m_echo = true;
    LogLevel m_echoLevel = LogLevel::Info;
};

} // namespace kestrel::platform
