/*
 * Turns scene objects into a flat list of coloured solids and lines. CollectSceneDrawList walks
 * the active scene and then the persistent one and hands each shown object to AddObject, which
 * tells characters from ordinary objects and appends through the helpers. The helpers share
 * nothing but the list they push into. Solids keep a bare pointer to their scene object, so that
 * pointer must not be followed once the object is gone.
 */
#include "frontend/SceneDrawList.h"

#include "ai/kit/BaseActor.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineDrawing.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkySettings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kestrel::frontend {

namespace {

constexpr glm::vec4 kWeaponColor{0.08f, 0.08f, 0.08f, 1.0f};
// A character without a capsule collider is drawn with the kit's standard size.
constexpr float kCharacterRadius = 0.35f;
constexpr float kCharacterHeight = 1.8f;
constexpr float kWeaponLength = 0.9f;
constexpr float kWeaponHeight = 0.65f; // of the character's height, where the hands are
// The car kit's component, found by its registered name: the window draws cars without linking the kit.
constexpr std::string_view kCarType = "Car";
constexpr float kWheelRadius = 0.4f;
constexpr float kWheelWidth = 0.3f;
constexpr glm::vec4 kWheelColor{0.1f, 0.1f, 0.1f, 1.0f};

const platform::Material* MaterialOf(const platform::Renderer* renderer) noexcept {
    return renderer != nullptr ? renderer->baseMaterial.Get() : nullptr;
}

// Boxes without a material get a grey that varies with their height, so that streets, crates and
// buildings stand apart.
glm::vec4 PlainColor(const platform::Collider::Bounds& bounds) noexcept {
    // Below 0.5 high a box gets a flat dark 0.42; from there the shade rises by 0.01 per unit of
    // height until it stops at 0.78, at height 23. A box 10 high gets 0.65, with blue raised to
    // 0.676.
    const float height = bounds.Size().y;
    const float shade = height < 0.5f ? 0.42f : std::clamp(0.55f + 0.01f * height, 0.55f, 0.78f);
    return {shade, shade, shade * 1.04f, 1.0f};
}

void AddCharacter(SceneDrawList& list, const platform::SceneObject& object, int side) {
    const platform::Transform& transform = object.GetTransform();
    float radius = kCharacterRadius;
    float height = kCharacterHeight;
    // Without a capsule the object's position is taken as the feet, so the centre lies half the
    // height above it.
    glm::vec3 centre = transform.GetPosition() + glm::vec3(0.0f, height * 0.5f, 0.0f);
    if (const auto* collider = object.FindComponent<platform::Collider>()) {
        const platform::ColliderShape shape = collider->WorldShape();
        if (shape.Type == platform::ColliderShapeType::Capsule) {
            radius = shape.Radius;
            // A capsule cannot be shorter than its two round ends: radius 0.5 with height 0.6 is
            // drawn 1.0 high.
            height = std::max(shape.Height, 2.0f * shape.Radius);
            centre = transform.GetPosition() + transform.GetRotation() * shape.Center;
        }
    }
    list.Solids.push_back(
        {SolidShape::Capsule, centre, transform.GetRotation(), {radius, height, radius}, TeamColor(side), &object});
    // kWeaponHeight counts from the feet but centre is the middle, hence the minus 0.5: at 1.8
    // high the hands are 0.27 above the centre, 1.17 above the feet. The offset follows world up
    // even when the body is tilted.
    const glm::vec3 hands = centre + glm::vec3(0.0f, height * (kWeaponHeight - 0.5f), 0.0f);
    glm::vec3 forward = transform.Forward();
    forward.y = 0.0f;
    // Facing straight up or down leaves almost nothing once y is dropped, and a zero vector cannot
    // be normalised, so +Z stands in. The limit is on the squared length, so it means a length
    // under 0.001.
    if (glm::dot(forward, forward) < 1e-6f) {
        forward = {0.0f, 0.0f, 1.0f};
    }
    forward = glm::normalize(forward);
    list.Lines.push_back({{hands + forward * radius, hands + forward * (radius + kWeaponLength)}, kWeaponColor});
}

void AddCollider(SceneDrawList& list, const platform::SceneObject& object, const platform::Collider& collider,
                 const platform::Material* material) {
    const platform::Transform& transform = object.GetTransform();
    const platform::ColliderShape shape = collider.WorldShape();
    const glm::vec4 color = material != nullptr ? material->GetColor() : PlainColor(collider.GetBounds());
    const glm::vec3 centre = transform.GetPosition() + transform.GetRotation() * shape.Center;
    switch (shape.Type) {
    case platform::ColliderShapeType::Box:
        list.Solids.push_back({SolidShape::Box, centre, transform.GetRotation(), shape.Size, color, &object});
        break;
    case platform::ColliderShapeType::Sphere:
        list.Solids.push_back(
            {SolidShape::Sphere, centre, transform.GetRotation(), glm::vec3(shape.Radius), color, &object});
        break;
    case platform::ColliderShapeType::Capsule:
        list.Solids.push_back({SolidShape::Capsule,
                               centre,
                               transform.GetRotation(),
                               {shape.Radius, std::max(shape.Height, 2.0f * shape.Radius), shape.Radius},
                               color,
                               &object});
        break;
    }
}

// Wheels stand under the chassis box's four corners, their axles across the car.
void AddWheels(SceneDrawList& list, const platform::SceneObject& object, const Solid& chassis) {
    // A cylinder's length runs along its own Y, and a quarter turn about Z lays it along the
    // chassis's X. The turn stands on the right of the product so that it happens in the chassis's
    // own axes.
    const glm::quat axle = chassis.Rotation * glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 half = chassis.Size * 0.5f;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            // The insets keep the wheels flush with the box's sides and ends: for a chassis of 2 x
            // 1 x 4 their centres are at x ±0.85, y -0.5 and z ±1.6.
            const glm::vec3 corner{x * (half.x - kWheelWidth * 0.5f), -half.y, z * (half.z - kWheelRadius)};
            list.Solids.push_back({SolidShape::Cylinder,
                                   chassis.Position + chassis.Rotation * corner,
                                   axle,
                                   {kWheelRadius, kWheelWidth, kWheelRadius},
                                   kWheelColor,
                                   &object});
        }
    }
}

void AddLineDrawing(SceneDrawList& list, const platform::LineDrawing& drawing) {
    if (drawing.GetPositionCount() < 2) {
        return;
    }
    Line line;
    line.Color = MaterialOf(&drawing) != nullptr ? MaterialOf(&drawing)->GetColor() : glm::vec4(1.0f, 0.1f, 0.1f, 1.0f);
    line.Points.reserve(drawing.GetPositionCount());
    for (const glm::vec3& point : drawing.GetPositions()) {
        line.Points.push_back(drawing.useWorldSpace ? point : drawing.GetTransform().TransformPoint(point));
    }
    list.Lines.push_back(std::move(line));
}

void AddObject(SceneDrawList& list, const platform::SceneObject& object) {
    int side = -1;
    // The motor is asked only when there is no enabled actor. An actor with a negative side
    // therefore leaves side below zero and its object is drawn as an ordinary one.
    if (const auto* actor = object.FindComponent<ai::BaseActor>(); actor != nullptr && actor->IsEnabled()) {
        side = actor->Side();
    } else if (const auto* motor = object.FindComponent<platform::CharacterMotor>();
               motor != nullptr && motor->IsEnabled()) {
        side = 0;
    }
    if (side >= 0) {
        AddCharacter(list, object, side);
        // Leaving here keeps a character's renderers, line drawings and colliders from being drawn
        // a second time over its capsule.
        return;
    }
    const platform::Renderer* renderer = nullptr;
    for (const auto& component : object.Components()) {
        const auto* asRenderer = dynamic_cast<const platform::Renderer*>(component.get());
        if (asRenderer == nullptr || !asRenderer->IsEnabled()) {
            continue;
        }
        // A LineDrawing is itself a Renderer, so it is tested first; otherwise it could become the
        // colour source for the colliders below. Of the other enabled renderers only the first is
        // kept.
        if (const auto* drawing = dynamic_cast<const platform::LineDrawing*>(asRenderer)) {
            AddLineDrawing(list, *drawing);
        } else if (renderer == nullptr) {
            renderer = asRenderer;
        }
    }
    bool drewCollider = false;
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const platform::Collider*>(component.get());
        if (collider != nullptr && collider->IsEnabled() && !collider->isTrigger) {
            AddCollider(list, object, *collider, MaterialOf(renderer));
            // Only the first collider drawn can be the chassis, so a car made of several boxes
            // gets four wheels, not four for each box.
            if (!drewCollider && list.Solids.back().Shape == SolidShape::Box &&
                object.FindComponentByName(kCarType) != nullptr) {
                // This has to be a copy: AddWheels pushes into the same vector, which may
                // reallocate and leave a reference dangling.
                const Solid chassis = list.Solids.back();
                AddWheels(list, object, chassis);
            }
            drewCollider = true;
        }
    }
    // Objects whose colliders are all disabled or triggers come here too. With line drawings alone
    // renderer is still null, and no box is added.
    if (!drewCollider && renderer != nullptr) {
        const platform::Transform& transform = object.GetTransform();
        const platform::Material* material = MaterialOf(renderer);
        list.Solids.push_back({SolidShape::Box, transform.GetPosition(), transform.GetRotation(),
                               transform.GetLossyScale(), material != nullptr ? material->GetColor() : glm::vec4(1.0f),
                               &object});
    }
}

} // namespace

glm::vec4 TeamColor(int side) noexcept {
    static constexpr std::array<glm::vec4, 4> kPalette{{
        {0.15f, 0.45f, 0.95f, 1.0f}, // the player's side
        {0.90f, 0.18f, 0.15f, 1.0f},
        {0.95f, 0.75f, 0.10f, 1.0f},
        {0.20f, 0.80f, 0.30f, 1.0f},
    }};
    // A negative side takes the colour of its absolute value, and sides past the palette wrap
    // round: -1 and 5 both give entry 1, and 4 shares the blue of 0.
    const auto index = static_cast<std::size_t>(side < 0 ? -side : side);
    return kPalette[index % kPalette.size()];
}

SceneDrawList CollectSceneDrawList(platform::Engine& engine) {
    SceneDrawList list;
    for (platform::Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (!object->IsBeingDestroyed() && object->IsShownInHierarchy()) {
                AddObject(list, *object);
            }
        }
    }
    std::vector<platform::SkySettings*> skies;
    engine.FindAllComponents(skies, true);
    // Only the first sky found counts. Its ambient light is taken in any case, its colour only if
    // it has a material; without a sky the list keeps its defaults.
    if (!skies.empty()) {
        list.AmbientLight = skies.front()->ambientLight;
        if (const platform::Material* sky = skies.front()->skyMaterial.Get()) {
            list.SkyColor = sky->GetColor();
        }
    }
    return list;
}

} // namespace kestrel::frontend
