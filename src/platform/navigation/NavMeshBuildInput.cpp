#include "platform/navigation/NavMeshBuildInput.h"

namespace kestrel::platform {

std::array<glm::vec3, 8> NavMeshBuildInput::Corners(const Volume& volume) {
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = volume.Center + volume.Rotation * (sign * volume.HalfExtents);
    }
    return corners;
}

void NavMeshBuildInput::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const int base = static_cast<int>(Vertices.size());
    Vertices.push_back(a);
    Vertices.push_back(b);
    Vertices.push_back(c);
    Indices.insert(Indices.end(), {base, base + 1, base + 2});
}

void NavMeshBuildInput::AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, bool obstacle) {
    const Volume volume{center, halfExtents, rotation, 0, obstacle};
    const auto corners = Corners(volume);
    const int base = static_cast<int>(Vertices.size());
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z. Faces wound so that their normals point
    // outwards (counter-clockwise seen from outside, as Recast expects for the top face).
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3}, // +y (top)
        {0, 1, 5, 4}, // -y
        {1, 3, 7, 5}, // +x
        {0, 4, 6, 2}, // -x
        {4, 5, 7, 6}, // +z
        {0, 2, 3, 1}, // -z
    };
    for (const auto& face : kFaces) {
        Indices.insert(Indices.end(), {base + face[0], base + face[1], base + face[2]});
        Indices.insert(Indices.end(), {base + face[0], base + face[2], base + face[3]});
    }
    Solids.push_back(volume);
}

} // namespace kestrel::platform
