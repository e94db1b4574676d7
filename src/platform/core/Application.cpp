/*
 * Logs and remembers web addresses and the wish to quit, for the program to read.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace kestrel::platform {

void Application::OpenWebAddress(std::string_view url) {
    m_openedUrls.emplace_back(url);
    m_log->Info("Opening web address " + std::string(url));
}

void Application::Quit() {
    // Repeated requests are logged once.
    if (!m_quitRequested) {
        m_log->Info("Quit requested");
    }
    m_quitRequested = true;
}

} // namespace kestrel::platform
