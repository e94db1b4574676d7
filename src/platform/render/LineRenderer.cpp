/*
 * Gives bounds-checked access to the points of a line by index and lists the members that scene
 * data may fill in.
 */
#include "platform/render/LineRenderer.h"

#include <fmt/format.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel::platform {

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
    if (index < m_positions.size()) {
        m_positions[index] = position;
        return;
    }
    // Engine and name both come from the owning object; without one the write is dropped silently.
    if (HasOwner()) {
        GetEngine().GetLog().Error(fmt::format("LineRenderer on \"{}\": point {} is outside the line of {} point(s)",
                                               GetGameObject().GetName(), index, m_positions.size()));
    }
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const noexcept {
    // For 3 points, index 3 already yields the origin, which a caller can't tell from a real point
    // there.
    return index < m_positions.size() ? m_positions[index] : glm::vec3(0.0f);
}

void LineRenderer::Register(ComponentRegistry& registry) {
    registry.Register<LineRenderer>()
        .Field<Ref<Material>>("material", &LineRenderer::sharedMaterial)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("positions", &LineRenderer::m_positions);
}

} // namespace kestrel::platform
