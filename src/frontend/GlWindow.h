#pragma once
// The SDL2 window with its OpenGL 3.3 core context. Open fails with one line that says why: no
// display, no OpenGL 3.3, or a window that cannot be made.

#include "platform/core/Status.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace kestrel::frontend {

class GlWindow {
public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    static platform::Result<std::unique_ptr<GlWindow>> Open(const std::string& title, glm::ivec2 size);

    [[nodiscard]] SDL_Window* Handle() const noexcept { return m_window; }
    [[nodiscard]] void* Context() const noexcept { return m_context; }
    // The drawable size in pixels.
    [[nodiscard]] glm::ivec2 Size() const noexcept;
    void Present() const noexcept;

private:
    GlWindow() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace kestrel::frontend
