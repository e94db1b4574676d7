#pragma once
// NavMeshBuildInput: the static geometry a navigation mesh is built from.
//
// Triangles are the surfaces the agent may stand on or that block it. Solid volumes are the insides
// of closed objects: everything inside is cut from the mesh (a closed building would otherwise
// leave a walkable floor inside it); their tops stay walkable unless the volume is marked
// cutTop (an obstacle: buildings whose roofs nobody should plan to). Area volumes give the
// polygons inside them another area number.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::platform {

struct NavMeshBuildInput {
    // An oriented box in world space.
    struct Volume {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.5f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Area for area volumes [Limit: 0..15]; ignored for solids.
        int area = 0;
        // Solids: the top is cut too.
        bool cutTop = false;
    };

    std::vector<glm::vec3> vertices;
    // Three vertex indices per triangle; a walkable face is wound so that (b - a) × (c - a) points up.
    std::vector<int> indices;
    std::vector<Volume> solids;
    std::vector<Volume> areas;

    // Adds the box's twelve triangles and its inside as a solid; an obstacle loses its top too.
    void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, bool obstacle);
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    // The eight corners of a volume.
    [[nodiscard]] static std::array<glm::vec3, 8> Corners(const Volume& volume);
};

} // namespace kestrel::platform
