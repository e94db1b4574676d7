#pragma once
// kit::Cover: a cover object of the level — a wall or crate a character can take cover behind —
// implementing the AI's cover interface on a box placed in scene data.
//
// Geometry. The cover is the object's BoxCollider (its own, else the first below it), which scene
// data puts on the cover layer (KitLayers::kCoverLayer, usually as a trigger). Forward is the
// object's forward (+z) made horizontal: the way a character in cover faces, toward the threats.
// Right is Forward turned 90 degrees clockwise seen from above, Left its opposite. A character in
// cover stands behind the box, on its face opposite Forward: the standing line runs along that
// face, at any height, between the box's left and right ends (LeftCorner and RightCorner are the
// ends of that line, so a point 0.3 inside an end stays outside the box). Bottom and the top are
// the lowest and highest points of the box. The geometry is re-read whenever something in the
// scene moved.
//
// Claims. Users holds each registered character once with the point it claims; a claim whose
// character is gone is swept at the next registration change.
//
// Scene data: "OpenLeft", "OpenRight" (bool), "LeftAdjacent", "RightAdjacent" (Cover components).

#include "ai/kit/ActorComponents.h"
#include "ai/world/Cover.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace kestrel::platform {
class BoxCollider;
class ComponentRegistry;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class Cover final : public platform::Component, public ai::Cover {
public:
    static constexpr std::string_view kTypeName = "Cover";

    Cover() = default;
    // A copy from a template takes the authored fields; it has no users.
    Cover(const Cover& other);
    Cover& operator=(const Cover&) = delete;

    void SetOpenEnds(bool left, bool right) noexcept {
        m_openLeft = left;
        m_openRight = right;
    }
    void SetAdjacent(Cover* left, Cover* right) noexcept {
        m_leftAdjacent = left;
        m_rightAdjacent = right;
    }

    [[nodiscard]] glm::vec3 Forward() const override { return Shape().forward; }
    [[nodiscard]] glm::vec3 Right() const override { return Shape().right; }
    [[nodiscard]] glm::vec3 Left() const override { return -Shape().right; }
    [[nodiscard]] float Angle() const override;
    [[nodiscard]] float Bottom() const override { return Shape().bottom; }
    // The box's height (top minus bottom) exceeds TallThreshold.
    [[nodiscard]] float Height() const { return Shape().top - Shape().bottom; }
    [[nodiscard]] bool IsTall() const override { return Height() > TallThreshold; }
    [[nodiscard]] bool OpenLeft() const override { return m_openLeft; }
    [[nodiscard]] bool OpenRight() const override { return m_openRight; }
    [[nodiscard]] KitRef<ai::Cover> LeftAdjacent() const override;
    [[nodiscard]] KitRef<ai::Cover> RightAdjacent() const override;
    [[nodiscard]] glm::vec3 LeftCorner(float y, float offset) const override;
    [[nodiscard]] glm::vec3 RightCorner(float y, float offset) const override;
    [[nodiscard]] glm::vec3 ClosestPointTo(glm::vec3 point, float sideRadius, float frontRadius) const override;
    [[nodiscard]] bool IsInFront(glm::vec3 observer, bool isOld) const override;
    [[nodiscard]] std::span<const CoverUser> Users() const override { return m_users; }
    void RegisterUser(const KitRef<IBaseActor>& actor, glm::vec3 position) override;
    void UnregisterUser(const KitRef<IBaseActor>& actor) override;

    // The box the geometry comes from, or nullptr.
    [[nodiscard]] platform::BoxCollider* Box() const noexcept;

protected:
    void AtCreation() override;

private:
    friend void ai::RegisterActorComponents(platform::ComponentRegistry& registry);

    struct Geometry {
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        // Ends of the standing line (their heights are not used).
        glm::vec3 leftEnd{0.0f};
        glm::vec3 rightEnd{0.0f};
        float bottom = 0.0f;
        float top = 0.0f;
    };

    [[nodiscard]] const Geometry& Shape() const;
    void SweepGoneUsers();

    bool m_openLeft = false;
    bool m_openRight = false;
    platform::Ref<Cover> m_leftAdjacent;
    platform::Ref<Cover> m_rightAdjacent;
    std::vector<CoverUser> m_users;
    mutable Geometry m_geometry;
    mutable std::uint64_t m_geometryEpoch = 0;
    mutable bool m_hasGeometry = false;
};

} // namespace kestrel::ai::kit
