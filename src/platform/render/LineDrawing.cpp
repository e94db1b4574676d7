/*
 * Reads and writes single points of a line with a bounds check, and names the members scene data
 * may set.
 */
#include "platform/render/LineDrawing.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <fmt/format.h>

namespace kestrel::platform {

void LineDrawing::SetPosition(std::size_t index, const glm::vec3& position) {
    if (index < m_positions.size()) {
        m_positions[index] = position;
        return;
    }
    // The log is reached through the owner's engine, so a line on no object drops a bad index
    // without a message. With 2 points the valid indices are 0 and 1; index 2 is refused rather
    // than growing the line.
    if (HasOwner()) {
        GetEngine().GetLog().Error(fmt::format("LineDrawing on \"{}\": point {} is outside the line of {} point(s)",
                                               GetSceneObject().GetName(), index, m_positions.size()));
    }
}

glm::vec3 LineDrawing::GetPosition(std::size_t index) const noexcept {
    return index < m_positions.size() ? m_positions[index] : glm::vec3(0.0f);
}

void LineDrawing::Register(ComponentRegistry& registry) {
    registry.Register<LineDrawing>()
        .Field<Ref<Material>>("material", &LineDrawing::baseMaterial)
        .Field("useWorldSpace", &LineDrawing::useWorldSpace)
        .Field("startWidth", &LineDrawing::startWidth)
        .Field("endWidth", &LineDrawing::endWidth)
        .Field("positions", &LineDrawing::m_positions);
}

} // namespace kestrel::platform
