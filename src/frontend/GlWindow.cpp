#include "frontend/GlWindow.h"

#include "frontend/GlFunctions.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace kestrel::frontend {

namespace {

// SDL falls back to these when there is no display; the window would then show nothing.
bool IsDisplayless(std::string_view driver) noexcept {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// SDL's video stays up from the first window that opens to the end of the process. Closing it
// with each window would close the process's only connection to the X server, which then resets;
// a window opened while it resets (the next test's, the next benchmark's) finds no display.
class VideoSession {
public:
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    static VideoSession& Get() {
        static VideoSession session;
        return session;
    }

    // Starts SDL's video unless it is up; the error is SDL's.
    [[nodiscard]] bool Start() {
        if (!m_up) {
            m_up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        return m_up;
    }

    // After a failed start of a window: the next one probes the drivers afresh.
    void Stop() {
        if (m_up) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            m_up = false;
        }
    }

private:
    VideoSession() = default;
    ~VideoSession() { Stop(); }

    bool m_up = false;
};

} // namespace

GlWindow::~GlWindow() {
    if (m_context != nullptr) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
}

platform::Result<std::unique_ptr<GlWindow>> GlWindow::Open(const std::string& title, glm::ivec2 size) {
    using platform::Status;
    constexpr const char* kNoDisplay =
        "no display for a window (DISPLAY is not set; run on a desktop or under xvfb-run)";
    // Without a display SDL would probe its drivers, and some of them write to stderr on the way.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        return Status::Error(kNoDisplay);
    }
    VideoSession& video = VideoSession::Get();
    if (!video.Start()) {
        return Status::Error(fmt::format("no display for a window ({})", SDL_GetError()));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (IsDisplayless(driver) && std::getenv("SDL_VIDEODRIVER") == nullptr)) {
        video.Stop();
        return Status::Error(
            std::getenv("DISPLAY") != nullptr
                ? fmt::format("no display for a window (the display \"{}\" cannot be opened)", std::getenv("DISPLAY"))
                : std::string(kNoDisplay));
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window->m_window == nullptr) {
        return Status::Error(fmt::format("the window cannot be made ({})", SDL_GetError()));
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        return Status::Error(fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError()));
    }
    int major = 0;
    int minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        return Status::Error(fmt::format("no OpenGL 3.3 core context (the driver gives {}.{})", major, minor));
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    SDL_GL_SetSwapInterval(0); // the game paces itself
    return window;
}

glm::ivec2 GlWindow::Size() const noexcept {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

void GlWindow::Present() const noexcept {
    SDL_GL_SwapWindow(m_window);
}

} // namespace kestrel::frontend
