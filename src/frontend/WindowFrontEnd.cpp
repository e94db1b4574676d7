/*
 * Runs the window as part of the engine's frame. EndFrame drains SDL's events, draws, presents and
 * waits. HandleEvent records clicks, held buttons and mouse turns in members, and the next
 * FixedStep carries them out on the UI, the AI view and the player; key presses are queued with
 * the engine at once. Layout and camera are worked out afresh at each use, so they follow the
 * scene as it is at that moment. Instances come from Open, which sets up the window and the scene
 * renderer that the other methods rely on.
 */
#include "frontend/WindowFrontEnd.h"

#include "frontend/GlFunctions.h"
#include "frontend/GlScene.h"
#include "frontend/GlWindow.h"
#include "frontend/SceneDrawList.h"
#include "frontend/UiDraw.h"
#include "frontend/ViewCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Button.h"

#include <SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <imgui.h>
#include <thread>

namespace kestrel::frontend {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 18.0f;

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The first shown, interactable button whose object's name says "pause".
platform::Button* PauseButton(platform::Engine& engine) {
    std::vector<platform::Button*> buttons;
    engine.FindAllComponents(buttons);
    for (platform::Button* button : buttons) {
        if (button->IsEnabled() && button->interactable &&
            Lowercase(button->GetSceneObject().GetName()).find("pause") != std::string::npos) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// m_nextFrame copies m_frameStart, so m_frameStart must stay declared before it.
WindowFrontEnd::WindowFrontEnd(platform::Engine& engine, WindowSettings settings)
    : m_engine(&engine), m_settings(settings), m_frameStart(Clock::now()), m_nextFrame(m_frameStart) {}

// Also runs when Open fails halfway, so each part of Dear ImGui is shut down only if its flag is
// set, in the reverse order of setup. m_window is destroyed after this body, so its OpenGL context
// still exists here.
WindowFrontEnd::~WindowFrontEnd() {
    if (m_imguiDrawing) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (m_imguiInput) {
        ImGui_ImplSDL2_Shutdown();
    }
    if (m_imguiContext) {
        ImGui::DestroyContext();
    }
    m_scene.reset(); // before the context goes
}

platform::Result<std::unique_ptr<WindowFrontEnd>> WindowFrontEnd::Open(platform::Engine& engine,
                                                                       WindowSettings settings) {
    std::unique_ptr<WindowFrontEnd> frontEnd(new WindowFrontEnd(engine, settings));
    platform::Result<std::unique_ptr<GlWindow>> window = GlWindow::Open("Kestrel City", settings.Size);
    if (!window) {
        return platform::Status::Error(window.Message());
    }
    frontEnd->m_window = std::move(window).Value();
    frontEnd->m_scene = std::make_unique<GlScene>();
    if (!frontEnd->m_scene->IsReady()) {
        return platform::Status::Error("the OpenGL driver cannot build the window's shaders");
    }
    if (settings.AiViewOn) {
        frontEnd->m_aiView.Toggle();
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file beside the game
    std::error_code ec;
    if (std::filesystem::is_regular_file(kFontFile, ec)) {
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    }
    ImGui::StyleColorsDark();
    frontEnd->m_imguiContext = true;
    frontEnd->m_imguiInput = ImGui_ImplSDL2_InitForOpenGL(frontEnd->m_window->Handle(), frontEnd->m_window->Context());
    // The drawing backend starts only if the input one did. On failure the return below destroys
    // frontEnd, whose flags tell the destructor what to shut down.
    frontEnd->m_imguiDrawing = frontEnd->m_imguiInput && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!frontEnd->m_imguiDrawing) {
        return platform::Status::Error("the OpenGL driver cannot run the window's UI");
    }
    return frontEnd;
}

void WindowFrontEnd::FixedStep(float /*deltaTime*/) {
    if (!m_settings.TakesInput) {
        return;
    }
    const glm::vec2 screen(m_window->Size());
    if (!m_clicks.empty()) {
        const std::vector<UiItem> items = LayOutUi(*m_engine, screen);
        for (const glm::vec2 click : m_clicks) {
            if (ClickUi(items, click)) {
                continue;
            }
            m_engine->GetInput().QueueTouch({0, platform::TouchPhase::Began, click, glm::vec2(0.0f)});
        }
        m_clicks.clear();
    }
    if (m_pick) {
        m_aiView.Pick(*m_engine, ChooseViewCamera(*m_engine), *m_pick, screen);
        m_pick.reset();
    }
    if (m_pausePressed) {
        m_pausePressed = false;
        if (platform::Button* pause = PauseButton(*m_engine)) {
            static_cast<void>(pause->Click());
        }
    }
    auto* player = m_engine->FindAnyComponent<platform::ThirdPersonController>();
    // With no one to turn, the gathered mouse movement is dropped, so a player that appears later
    // does not get it as a jump.
    if (player == nullptr) {
        m_yawTurn = 0.0f;
        return;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto held = [keys](SDL_Scancode a, SDL_Scancode b) { return keys[a] != 0 || keys[b] != 0 ? 1.0f : 0.0f; };
    // Opposite keys cancel out: D and A together give 0. W and D give (1, 1), which is passed on
    // unscaled.
    const glm::vec2 axes{held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
                         held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
    // Only what the player does is passed on: an idle window leaves the scenario's orders alone.
    if (!m_inputChanged && axes == glm::vec2(0.0f) && m_yawTurn == 0.0f) {
        return;
    }
    // Stays set while something is held, so that the step after a release still gets through. W
    // held sets it; once W is released, the next step passes on axes (0, 0) and clears it, and the
    // one after that returns early.
    m_inputChanged = axes != glm::vec2(0.0f) || m_fireHeld || m_aimHeld;
    player->SetMoveInput(axes);
    player->cameraYaw += m_yawTurn;
    m_yawTurn = 0.0f;
    player->SetFireHeld(m_fireHeld);
    if (m_aimHeld) {
        // Chosen after the yaw change, so a view placed behind the player already includes this
        // step's turn. The aim goes through the middle of the screen, not through the pointer.
        const ViewCamera camera = ChooseViewCamera(*m_engine);
        player->SetAimInput(camera.Position + camera.RayThrough(screen * 0.5f, screen) * kAimDistance);
    } else {
        player->SetAimInput(std::nullopt);
    }
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    // Dear ImGui sees each event first, even when the game takes no input; closing the window
    // works then too.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        m_closed = true;
        m_engine->GetApplication().Quit();
        return;
    }
    if (!m_settings.TakesInput) {
        return;
    }
    const bool overPanel = ImGui::GetIO().WantCaptureMouse;
    switch (event.type) {
    case SDL_KEYDOWN: {
        // A held key sends repeats; without this test holding F3 would keep switching the AI view.
        if (event.key.repeat != 0) {
            break;
        }
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_F3) {
            m_aiView.Toggle();
            break;
        }
        if (key == SDLK_ESCAPE) {
            m_pausePressed = true;
        }
        const std::string name = Lowercase(SDL_GetKeyName(key));
        if (!name.empty()) {
            m_engine->GetInput().QueueKeyDown(name);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        const glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (overPanel) {
            break;
        }
        if (event.button.button == SDL_BUTTON_LEFT) {
            // In the AI view a left click only picks: it neither fires nor reaches the UI.
            if (m_aiView.IsOn()) {
                m_pick = at;
                break;
            }
            // Over a button or a slider the click is the UI's, else it fires (and touches the screen).
            const std::vector<UiItem> items = LayOutUi(*m_engine, glm::vec2(m_window->Size()));
            const bool onUi = std::any_of(items.begin(), items.end(), [at](const UiItem& item) {
                return (item.Kind == UiKind::Button || item.Kind == UiKind::Slider) && item.Rect.Contains(at);
            });
            // Queued in both cases, as FixedStep decides between the UI and a touch. Fire is
            // settled here because it is a state that lasts until the button is released.
            m_clicks.push_back(at);
            m_fireHeld = !onUi;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            m_aimHeld = true;
        }
        m_inputChanged = true;
        break;
    }
    // Not tested against overPanel: a press in the scene that is released over a panel must still
    // end the hold.
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            m_fireHeld = false;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            m_aimHeld = false;
        }
        m_inputChanged = true;
        break;
    case SDL_MOUSEMOTION:
        m_pointer = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        if (m_aimHeld) {
            // Adds up over the events until the next FixedStep takes it: 40 pixels to the right
            // give 10 degrees.
            m_yawTurn += static_cast<float>(event.motion.xrel) * kLookDegreesPerPixel;
        }
        break;
    default:
        break;
    }
}

void WindowFrontEnd::Draw() {
    const glm::ivec2 size = m_window->Size();
    const glm::vec2 screen(size);
    const ViewCamera camera = ChooseViewCamera(*m_engine);
    SceneDrawList list = CollectSceneDrawList(*m_engine);
    m_aiView.AddToWorld(*m_engine, list);
    m_scene->Draw(list, camera, size);

    // Both backends' NewFrame calls come before ImGui::NewFrame, and DrawUi and DrawOverlay must
    // lie between that and Render. The world is already drawn, so the UI ends up on top of it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawUi(LayOutUi(*m_engine, screen));
    m_aiView.DrawOverlay(*m_engine, camera, screen);
    const std::string figure = fmt::format("{:.1f} ms", m_lastFrameMilliseconds);
    ImGui::GetForegroundDrawList()->AddText(ImVec2(screen.x - 80.0f, 6.0f), IM_COL32(255, 255, 255, 200),
                                            figure.c_str());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WindowFrontEnd::EndFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    Draw();
    m_window->Present();
    const Clock::time_point now = Clock::now();
    // Taken before Pace, so the wait for real time is not counted; m_frameStart is reset after the
    // wait for the same reason.
    const double busy = std::chrono::duration<double>(now - m_frameStart).count();
    m_busySeconds += busy;
    m_lastFrameMilliseconds = busy * 1000.0;
    ++m_framesDrawn;
    Pace();
    m_frameStart = Clock::now();
}

void WindowFrontEnd::Pace() {
    if (!m_settings.Paced) {
        return;
    }
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_engine->GetTime().FixedStep()));
    // Deadlines advance by whole steps, so a slightly late frame is made up by a shorter wait.
    // After a long stall the debt is cut to one step: with a 20 ms step, a deadline of 100 and a
    // clock at 300, the next deadline is 280 rather than 120, and the loop does not race to catch
    // up.
    m_nextFrame = std::max(m_nextFrame + step, Clock::now() - step);
    std::this_thread::sleep_until(m_nextFrame);
}

RgbPicture WindowFrontEnd::Capture() {
    Draw();
    const glm::ivec2 size = m_window->Size();
    RgbPicture picture;
    picture.Width = size.x;
    picture.Height = size.y;
    picture.Pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
    std::vector<std::uint8_t> bottomUp(picture.Pixels.size());
    // The default alignment of 4 would pad a 1281 pixel row from 3843 to 3844 bytes and write past
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before Present, since the back buffer's contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 3;
    // OpenGL's first row is the bottom one: at a height of 720, row 0 of the picture comes from
    // row 719.
    for (std::size_t y = 0; y < static_cast<std::size_t>(size.y); ++y) {
        std::copy_n(bottomUp.data() + (static_cast<std::size_t>(size.y) - 1 - y) * row, row,
                    picture.Pixels.data() + y * row);
    }
    m_window->Present();
    return picture;
}

platform::Status WindowFrontEnd::Screenshot(const std::filesystem::path& file) {
    return WritePng(file, Capture());
}

double WindowFrontEnd::MeanFrameMilliseconds() const noexcept {
    // 0.5 busy seconds over 50 frames give 10. Only EndFrame counts frames, so a draw made by
    // Capture does not add one.
    return m_framesDrawn == 0 ? 0.0 : m_busySeconds * 1000.0 / static_cast<double>(m_framesDrawn);
}

} // namespace kestrel::frontend
