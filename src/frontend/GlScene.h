#pragma once
// Draws a SceneDrawList with OpenGL 3.3: lit solids (one shader, unit meshes scaled per solid)
// and unlit lines. Needs a current OpenGL 3.3 core context for its whole life.

#include "frontend/SceneDrawList.h"
#include "frontend/ViewCamera.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace kestrel::frontend {

class GlScene {
public:
    GlScene();
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    // Whether the shaders compiled and linked (a driver that cannot build them draws nothing).
    [[nodiscard]] bool IsReady() const noexcept { return m_ready; }

    // Clears to the sky colour and draws the list from the camera into a viewport of this size.
    void Draw(const SceneDrawList& list, const ViewCamera& camera, glm::ivec2 viewport);

private:
    struct Mesh {
        std::uint32_t Array = 0;
        std::uint32_t Buffer = 0;
        std::int32_t Count = 0;
    };

    static Mesh Upload(const float* vertices, std::int32_t vertexCount);
    void DrawMesh(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color) const;

    bool m_ready = false;
    std::uint32_t m_program = 0;
    std::int32_t m_viewProjection = -1;
    std::int32_t m_model = -1;
    std::int32_t m_color = -1;
    std::int32_t m_ambient = -1;
    std::int32_t m_lightDirection = -1;
    std::int32_t m_lit = -1;
    Mesh m_cube;
    Mesh m_sphere;
    Mesh m_cylinder;
    std::uint32_t m_lineArray = 0;
    std::uint32_t m_lineBuffer = 0;
};

} // namespace kestrel::frontend
