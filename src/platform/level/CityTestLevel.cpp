#include "platform/level/CityTestLevel.h"

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <random>

namespace kestrel::platform {

namespace {

// std::mt19937's output is fixed by the standard; the library's distributions are not, so the
// mapping to numbers is done here.
class LevelRandom {
public:
    explicit LevelRandom(std::uint32_t seed) : m_engine(seed) {}
    float Range(float low, float high) {
        const float unit = static_cast<float>(m_engine() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }
    int Below(int count) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(count)); }

private:
    std::mt19937 m_engine;
};

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

CityTestLevel CityTestLevel::Generate(std::uint32_t seed, float size, int cratesPerBlock) {
    CityTestLevel level;
    level.size = std::max(size, kBlockPitch);
    LevelRandom random(seed);
    const float half = level.size * 0.5f;
    level.boxes.push_back({{0.0f, -0.5f, 0.0f}, {half, 0.5f, half}, 0.0f, false});

    const int blocks = static_cast<int>(level.size / kBlockPitch);
    const float origin = -half + (level.size - static_cast<float>(blocks) * kBlockPitch) * 0.5f;
    const float blockSize = kBlockPitch - kStreetWidth;
    for (int bx = 0; bx < blocks; ++bx) {
        for (int bz = 0; bz < blocks; ++bz) {
            // The block's corner; streets run along the low x and low z side of every block.
            const float x0 = origin + static_cast<float>(bx) * kBlockPitch + kStreetWidth;
            const float z0 = origin + static_cast<float>(bz) * kBlockPitch + kStreetWidth;
            // One to four buildings: the block split in two along x, each half maybe split along z.
            const float splitX = random.Range(0.35f, 0.65f) * blockSize;
            const float widths[2] = {splitX, blockSize - splitX};
            float xAt = x0;
            for (float width : widths) {
                const bool splitZ = random.Below(2) == 1;
                const float splitAt = splitZ ? random.Range(0.35f, 0.65f) * blockSize : blockSize;
                const float depths[2] = {splitAt, blockSize - splitAt};
                float zAt = z0;
                for (float depth : depths) {
                    if (depth > 0.5f) {
                        // Gaps between buildings are narrower than an agent: blocks stay closed.
                        const float height = random.Range(4.0f, 30.0f);
                        level.boxes.push_back({{xAt + width * 0.5f, height * 0.5f, zAt + depth * 0.5f},
                                               {width * 0.5f - 0.2f, height * 0.5f, depth * 0.5f - 0.2f},
                                               0.0f,
                                               true});
                    }
                    zAt += depth;
                }
                xAt += width;
            }
            for (int c = 0; c < cratesPerBlock; ++c) {
                // In the street in front of the block, at most 2.4 m across in a 10 m street.
                const float extent = random.Range(0.4f, 1.2f);
                const float along = random.Range(2.0f, blockSize - 2.0f);
                const float across = random.Range(2.0f, kStreetWidth - 2.0f);
                const bool alongX = random.Below(2) == 1;
                const glm::vec3 center = alongX ? glm::vec3(x0 + along, extent, z0 - kStreetWidth + across)
                                                : glm::vec3(x0 - kStreetWidth + across, extent, z0 + along);
                level.boxes.push_back({center, glm::vec3(extent), random.Range(0.0f, 90.0f), true});
            }
        }
    }
    return level;
}

std::vector<ColliderId> CityTestLevel::AddTo(PhysicsWorld& world, int layer) const {
    std::vector<ColliderId> ids;
    ids.reserve(boxes.size());
    for (const StaticBox& box : boxes) {
        ColliderDef def;
        def.shape = ColliderShape::Box(box.halfExtents * 2.0f);
        def.position = box.center;
        def.rotation = Yaw(box.yawDegrees);
        def.layer = layer;
        ids.push_back(world.CreateCollider(def));
    }
    return ids;
}

NavMeshBuildInput CityTestLevel::NavInput() const {
    NavMeshBuildInput input;
    for (const StaticBox& box : boxes) {
        input.AddBox(box.center, box.halfExtents, Yaw(box.yawDegrees), box.navObstacle);
    }
    return input;
}

} // namespace kestrel::platform
