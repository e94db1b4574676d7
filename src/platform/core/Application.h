#pragma once
// What the game asks of the device: opening a web address, quitting, keeping the screen awake.
// Headless, web addresses are recorded and logged rather than opened.

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class Log;

class Application {
public:
    static constexpr int kScreenAlwaysOn = -1;
    static constexpr int kScreenSystemTimeout = -2;

    explicit Application(Log& log) : m_log(&log) {}

    void OpenWebAddress(std::string_view url);
    [[nodiscard]] const std::vector<std::string>& OpenedWebAddresses() const noexcept { return m_openedUrls; }

    // Asks the program to end after the current frame.
    void Quit();
    [[nodiscard]] bool IsQuitRequested() const noexcept { return m_quitRequested; }

    void SetScreenTimeout(int timeout) noexcept { m_screenTimeout = timeout; }
    [[nodiscard]] int GetScreenTimeout() const noexcept { return m_screenTimeout; }

private:
    Log* m_log;
    std::vector<std::string> m_openedUrls;
    bool m_quitRequested = false;
    int m_screenTimeout = kScreenSystemTimeout;
};

} // namespace kestrel::platform
