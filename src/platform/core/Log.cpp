#include "platform/core/Log.h"

#include <algorithm>

namespace kestrel::platform {

namespace {

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
    // The text is copied before any kept line moves: it may be a view of one (a line written
    // again), which forgetting or the list's growth would leave dangling.
    std::string kept;
    if (!m_spare.empty()) {
        kept = std::move(m_spare.back());
        m_spare.pop_back();
    }
    kept.assign(text);
    // Forgetting the oldest half at once keeps the cost per line constant.
    if (m_lines.size() >= 2 * kKeptLines) {
        Forget(kKeptLines);
    }
    m_lines.push_back(LogLine{level, std::move(kept)});
    ++m_written;
    const std::string& line = m_lines.back().Text;
    const char* prefix = Prefix(level);
    if (m_echo && level >= m_echoLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (m_file) {
        std::fprintf(m_file.get(), "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(m_file.get());
    }
}

void Log::Clear() {
    Forget(m_lines.size());
}

void Log::Forget(std::size_t count) {
    const auto end = m_lines.begin() + static_cast<std::ptrdiff_t>(count);
    for (auto line = m_lines.begin(); line != end; ++line) {
        m_spare.push_back(std::move(line->Text));
    }
    m_lines.erase(m_lines.begin(), end);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        Error("cannot open the log file " + path.string());
        return false;
    }
    m_file.reset(file);
    return true;
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& line) { return line.Text == text; });
}

} // namespace kestrel::platform
