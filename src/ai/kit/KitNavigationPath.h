#pragma once
// kit::NavigationPath: the navigation-mesh path object that AIUtil::Path makes and fills, over the
// engine's NavMeshPath (its buffers are sized once; filling it again allocates nothing).

#include "ai/world/NavigationPath.h"
#include "platform/navigation/NavMeshPath.h"

namespace kestrel::ai::kit {

class NavigationPath final : public ai::NavigationPath {
public:
    [[nodiscard]] std::span<const glm::vec3> Corners() const override { return m_path.Corners(); }
    [[nodiscard]] bool IsComplete() const override {
        return m_path.Status() == platform::NavMeshPathStatus::PathComplete;
    }
    [[nodiscard]] platform::NavMeshPath& Path() noexcept { return m_path; }

private:
    platform::NavMeshPath m_path;
};

} // namespace kestrel::ai::kit
