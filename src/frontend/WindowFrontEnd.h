#pragma once
// The window front end: an engine system that, at the end of every frame, takes the window's
// events, reads the scene and draws it (world, UI, AI view). What the player does with keyboard and
// mouse reaches the game the way the scenario runner's input does: keys through the engine's
// input (seen in the next frame), movement, look, aim and fire through the player's
// ThirdPersonController, clicks through the UI's buttons and sliders (carried out in the next
// frame's physics moment, so a click is part of a frame like any other).
//
// Keys: W A S D or arrows move, the mouse with the right button held turns the camera and aims,
// the left button fires (or clicks the UI, or picks a character in the AI view), F3 switches the AI
// view, Esc pauses (the key goes to the game, and a shown button named like "Pause" is clicked);
// every other key goes to the game under its engine name ("r", "c", "space", "1" ...).
//
// Without input (a run that only takes screenshots) the front end only reads the scene, so the
// same seed gives the same log with and without a window.

#include "frontend/AiView.h"
#include "frontend/PngFile.h"
#include "frontend/UiLayout.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Status.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace kestrel::platform {
class Engine;
}

namespace kestrel::frontend {

class GlScene;
class GlWindow;

struct WindowSettings {
    glm::ivec2 Size{1280, 720};
    // Whether keyboard and mouse reach the game (off for runs that only take screenshots).
    bool TakesInput = true;
    // Whether frames wait for real time (off: as fast as they can be drawn).
    bool Paced = true;
    // Whether the AI view is on from the start (F3 switches it).
    bool AiViewOn = false;
};

class WindowFrontEnd final : public platform::EngineSystem {
public:
    // Mouse movement to camera turn, degrees per pixel.
    static constexpr float kLookDegreesPerPixel = 0.25f;
    // A point this far along the view aims when the pointer is over the sky.
    static constexpr float kAimDistance = 60.0f;

    ~WindowFrontEnd() override;
    // Opens the window; the error is one line (no display, no OpenGL 3.3, no window).
    static platform::Result<std::unique_ptr<WindowFrontEnd>> Open(platform::Engine& engine, WindowSettings settings);

    void FixedStep(float deltaTime) override;
    void EndFrame() override;

    // Draws the scene as it is now and writes it to a PNG file.
    platform::Status Screenshot(const std::filesystem::path& file);
    // Draws the scene as it is now and reads the picture back.
    [[nodiscard]] RgbPicture Capture();
    // The window was closed by the player.
    [[nodiscard]] bool IsClosed() const noexcept { return m_closed; }
    [[nodiscard]] AiView& GetAiView() noexcept { return m_aiView; }

    // Frames drawn and the mean time of a frame (simulation and drawing, without waiting for real time).
    [[nodiscard]] std::uint64_t FramesDrawn() const noexcept { return m_framesDrawn; }
    [[nodiscard]] double MeanFrameMilliseconds() const noexcept;

private:
    WindowFrontEnd(platform::Engine& engine, WindowSettings settings);

    void HandleEvent(const SDL_Event& event);
    void Draw();
    void Pace();

    platform::Engine* m_engine;
    WindowSettings m_settings;
    std::unique_ptr<GlWindow> m_window;
    std::unique_ptr<GlScene> m_scene;
    AiView m_aiView;
    // What of Dear ImGui was set up, so that the destructor undoes exactly that.
    bool m_imguiContext = false;
    bool m_imguiInput = false;
    bool m_imguiDrawing = false;
    bool m_closed = false;

    // Input gathered since the last frame.
    std::vector<glm::vec2> m_clicks;
    std::optional<glm::vec2> m_pick;
    bool m_pausePressed = false;
    float m_yawTurn = 0.0f;
    bool m_fireHeld = false;
    bool m_aimHeld = false;
    glm::vec2 m_pointer{0.0f};
    bool m_inputChanged = false;

    using Clock = std::chrono::steady_clock;
    Clock::time_point m_frameStart;
    Clock::time_point m_nextFrame;
    std::uint64_t m_framesDrawn = 0;
    double m_busySeconds = 0.0;
    double m_lastFrameMilliseconds = 0.0;
};

} // namespace kestrel::frontend
