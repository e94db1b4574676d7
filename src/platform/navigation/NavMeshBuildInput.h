#pragma once
// NavMeshBuildInput: the static geometry a navigation mesh is built from.
//
// Triangles are the surfaces the agent may stand on or that block it. Solid volumes are the insides
// of closed objects: everything inside is cut from the mesh (a closed building would otherwise
// leave a walkable floor inside it); their tops stay walkable unless the volume is marked
// CutTop (an obstacle: buildings whose roofs nobody should plan to). Area volumes give the
// polygons inside them another area number.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::platform {

struct NavMeshBuildInput {
    // An oriented box in world space.
    struct Volume {
        glm::vec3 Center{0.0f};
        glm::vec3 HalfExtents{0.5f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Area for area volumes [Limit: 0..15]; ignored for solids.
        int Area = 0;
        // Solids: the top is cut too.
        bool CutTop = false;
    };

    std::vector<glm::vec3> Vertices;
    // Three vertex indices per triangle; a walkable face is wound so that (b - a) × (c - a) points up.
    std::vector<int> Indices;
    std::vector<Volume> Solids;
    std::vector<Volume> Areas;

    // Adds the box's twelve triangles and its inside as a solid; an obstacle loses its top too.
    void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, bool obstacle);
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    // The eight corners of a volume.
    [[nodiscard]] static std::array<glm::vec3, 8> Corners(const Volume& volume);
};

} // namespace kestrel::platform
