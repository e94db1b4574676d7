/*
 * Renders a SceneDrawList with OpenGL, using one shader program and three unit meshes. The
 * constructor builds the program, uploads cube, sphere and cylinder once, and prepares a buffer
 * for lines; Draw then scales and places those meshes for every solid and refills the line buffer
 * for every line. Solids are lit and lines are not, switched by a uniform. Construction, drawing
 * and destruction all need the OpenGL context to be current.
 */
#include "frontend/GlScene.h"

#include "frontend/GlFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <vector>

namespace kestrel::frontend {

namespace {

// The mat3 drops the translation, which must not affect a direction. Scaling changes the normal's
// length, so the fragment shader normalizes it again.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 worldNormal;
void main() {
    worldNormal = mat3(model) * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// With an ambient of 0.45, a face turned fully to the light would get 1.05 and is held at 1, while
// one turned away keeps 0.45. Lines return before any of this with their plain colour.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 ambient;
uniform vec3 lightDirection;
uniform int lit;
out vec4 fragment;
void main() {
    if (lit == 0) {
        fragment = color;
        return;
    }
    float diffuse = max(dot(normalize(worldNormal), lightDirection), 0.0);
    vec3 light = min(ambient + vec3(0.6 * diffuse), vec3(1.0));
    fragment = vec4(color.rgb * light, color.a);
}
)";

// Ambient light below this would leave faces turned from the light black.
constexpr float kLeastAmbient = 0.45f;
// Must stay even: the cylinder takes its circle from ring kRings / 2, which is the equator only
// then.
constexpr int kRings = 12;
constexpr int kSegments = 16;

// A failed compile is not reported here; it makes the link fail, which the constructor reads into
// m_ready.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Six floats a vertex, position then normal; the stride in Upload and the divisions by 6 in the
// constructor depend on it.
void Push(std::vector<float>& out, const glm::vec3& p, const glm::vec3& n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// A cube of edge 1 round the origin.
std::vector<float> CubeVertices() {
    std::vector<float> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            // For axis 0 and sign 1 the centre is (0.5, 0, 0) and the first corner (0.5, -0.5,
            // -0.5). Both signs use the same corner order, so opposite faces wind differently seen
            // from outside, which is harmless only while culling is off.
            const glm::vec3 c = n * 0.5f;
            const std::array<glm::vec3, 4> corners{c - u - v, c + u - v, c + u + v, c - u + v};
            for (const int i : {0, 1, 2, 0, 2, 3}) {
                Push(out, corners[static_cast<std::size_t>(i)], n);
            }
        }
    }
    return out;
}

// Ring 0 is the top pole and ring kRings the bottom one; segment kSegments meets segment 0 again,
// closing the surface. Ring 6, segment 4 gives (0, 0, 1).
glm::vec3 SpherePoint(int ring, int segment) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// A sphere of radius 1 round the origin.
std::vector<float> SphereVertices() {
    std::vector<float> out;
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 a = SpherePoint(r, s);
            const glm::vec3 b = SpherePoint(r + 1, s);
            const glm::vec3 c = SpherePoint(r + 1, s + 1);
            const glm::vec3 d = SpherePoint(r, s + 1);
            // Two triangles for each patch, 1152 vertices in all. At the poles two corners
            // coincide and one of the two triangles has no area. On a unit sphere the position is
            // also the normal.
            for (const glm::vec3& p : {a, b, c, a, c, d}) {
                Push(out, p, p);
            }
        }
    }
    return out;
}

// An open cylinder of radius 1 and height 1 round the origin, along y.
std::vector<float> CylinderVertices() {
    std::vector<float> out;
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec3 a = SpherePoint(kRings / 2, s);
        const glm::vec3 b = SpherePoint(kRings / 2, s + 1);
        const glm::vec3 up(0.0f, 0.5f, 0.0f);
        for (const glm::vec3& p : {a - up, b - up, b + up, a - up, b + up, a + up}) {
            // The height is left out of the normal so that it points straight out from the axis.
            Push(out, p, glm::vec3(p.x, 0.0f, p.z));
        }
    }
    return out;
}

// Rotates, then moves. Callers multiply the scale on the right, so it acts first, along the
// solid's own axes.
glm::mat4 Placement(const Solid& solid) {
    return glm::translate(glm::mat4(1.0f), solid.Position) * glm::mat4_cast(solid.Rotation);
}

} // namespace

GlScene::GlScene() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    m_ready = linked == GL_TRUE;
    // The shaders are still attached, so this only marks them; they are freed with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    m_viewProjection = glGetUniformLocation(m_program, "viewProjection");
    m_model = glGetUniformLocation(m_program, "model");
    m_color = glGetUniformLocation(m_program, "color");
    m_ambient = glGetUniformLocation(m_program, "ambient");
    m_lightDirection = glGetUniformLocation(m_program, "lightDirection");
    m_lit = glGetUniformLocation(m_program, "lit");

    const std::vector<float> cube = CubeVertices();
    const std::vector<float> sphere = SphereVertices();
    const std::vector<float> cylinder = CylinderVertices();
    m_cube = Upload(cube.data(), static_cast<std::int32_t>(cube.size() / 6));
    m_sphere = Upload(sphere.data(), static_cast<std::int32_t>(sphere.size() / 6));
    m_cylinder = Upload(cylinder.data(), static_cast<std::int32_t>(cylinder.size() / 6));

    glGenVertexArrays(1, &m_lineArray);
    glGenBuffers(1, &m_lineBuffer);
    glBindVertexArray(m_lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    glEnableVertexAttribArray(0);
    // Records m_lineBuffer as the source although it has no storage yet; Draw fills it later.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // Lines carry no normals, so the attribute stays disabled and reads this constant.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    glBindVertexArray(0);
}

GlScene::~GlScene() {
    for (Mesh* mesh : {&m_cube, &m_sphere, &m_cylinder}) {
        glDeleteBuffers(1, &mesh->Buffer);
        glDeleteVertexArrays(1, &mesh->Array);
    }
    glDeleteBuffers(1, &m_lineBuffer);
    glDeleteVertexArrays(1, &m_lineArray);
    glDeleteProgram(m_program);
}

GlScene::Mesh GlScene::Upload(const float* vertices, std::int32_t vertexCount) {
    Mesh mesh;
    mesh.Count = vertexCount;
    glGenVertexArrays(1, &mesh.Array);
    glGenBuffers(1, &mesh.Buffer);
    // The array is bound first because it records the attribute setup that follows, including the
    // buffer bound at that moment.
    glBindVertexArray(mesh.Array);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * 6 * static_cast<GLsizeiptr>(sizeof(float)),
                 vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Normals start after three floats, 12 bytes into each 24-byte vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return mesh;
}

// Sets uniforms of the program in use, so Draw must have selected m_program before; the vertex
// array stays bound afterwards.
void GlScene::DrawMesh(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color) const {
    glUniformMatrix4fv(m_model, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(m_color, 1, glm::value_ptr(color));
    glBindVertexArray(mesh.Array);
    glDrawArrays(GL_TRIANGLES, 0, mesh.Count);
}

void GlScene::Draw(const SceneDrawList& list, const ViewCamera& camera, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(list.SkyColor.r, list.SkyColor.g, list.SkyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // the z flip of the view turns every winding round
    glDisable(GL_BLEND);

    // A window of height 0 would otherwise divide by zero.
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The floor applies to each channel alone: 0.2, 0.5, 0.3 becomes 0.45, 0.5, 0.45.
    const glm::vec3 ambient = glm::max(glm::vec3(list.AmbientLight), glm::vec3(kLeastAmbient));
    glUniform3fv(m_ambient, 1, glm::value_ptr(ambient));
    // The direction must not be zero, as it could not be normalized; the shader treats it as
    // pointing towards the light.
    const glm::vec3 light = glm::normalize(list.LightDirection);
    glUniform3fv(m_lightDirection, 1, glm::value_ptr(light));
    glUniform1i(m_lit, 1);

    for (const Solid& solid : list.Solids) {
        const glm::mat4 placed = Placement(solid);
        switch (solid.Shape) {
        case SolidShape::Box:
            DrawMesh(m_cube, glm::scale(placed, solid.Size), solid.Color);
            break;
        case SolidShape::Sphere:
            // The mesh has radius 1, so Size.x is the radius and the other two components are
            // ignored.
            DrawMesh(m_sphere, glm::scale(placed, glm::vec3(solid.Size.x)), solid.Color);
            break;
        case SolidShape::Cylinder:
            DrawMesh(m_cylinder, glm::scale(placed, solid.Size), solid.Color);
            break;
        case SolidShape::Capsule: {
            const float radius = solid.Size.x;
            // Size.y is the whole height with both caps. Radius 0.5 and height 2 give a middle of
            // 1 with spheres at -0.5 and 0.5, reaching from -1 to 1. If the height is less than
            // two radii, the middle is 0 and a sphere remains.
            const float middle = std::max(solid.Size.y - 2.0f * radius, 0.0f);
            DrawMesh(m_cylinder, glm::scale(placed, glm::vec3(radius, middle, radius)), solid.Color);
            for (const float end : {-0.5f, 0.5f}) {
                // Moved before scaling, so the offset is not multiplied by the radius.
                const glm::mat4 cap = glm::translate(placed, glm::vec3(0.0f, end * middle, 0.0f));
                DrawMesh(m_sphere, glm::scale(cap, glm::vec3(radius)), solid.Color);
            }
            break;
        }
        }
    }

    glUniform1i(m_lit, 0);
    // Line points are already in world space, so the model matrix must not keep the last solid's
    // placement.
    glUniformMatrix4fv(m_model, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    glBindVertexArray(m_lineArray);
    // The vertex array does not bring this binding back, and glBufferData below writes to
    // whichever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    for (const Line& line : list.Lines) {
        glUniform4fv(m_color, 1, glm::value_ptr(line.Color));
        // Each line replaces the buffer's contents and is drawn before the next one does so.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(line.Points.size() * sizeof(glm::vec3)),
                     line.Points.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(line.Points.size()));
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace kestrel::frontend
