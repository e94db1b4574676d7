#pragma once
// What every action and extension shares: the accepted-type lists and allow lists their
// descriptors point at, the speed and facing conventions, reading the selected gun, building and
// delivering events, and collecting found objects into a node's scratch array.

#include "ai/model/AIResult.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/FieldHints.h"
#include "ai/model/Value.h"
#include "ai/runtime/EventDesc.h"
#include "ai/world/Actor.h"
#include "ai/world/BaseGun.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

namespace kestrel::ai {
class State;
} // namespace kestrel::ai

namespace kestrel::ai::actions {

// --- Accepted value types of input fields, in the order the catalogue lists them.
inline constexpr std::array kVectorOrObject{ValueTypeAttribute{ValueType::Vector3},
                                            ValueTypeAttribute{ValueType::SceneObject}};
inline constexpr std::array kObjectOrVector{ValueTypeAttribute{ValueType::SceneObject},
                                            ValueTypeAttribute{ValueType::Vector3}};
inline constexpr std::array kDirectionTypes{ValueTypeAttribute{ValueType::RelativeDirection},
                                            ValueTypeAttribute{ValueType::Vector3}};
inline constexpr std::array kVectorOrDirection{ValueTypeAttribute{ValueType::Vector3},
                                               ValueTypeAttribute{ValueType::RelativeDirection}};
inline constexpr std::array kFacingTypes{
    ValueTypeAttribute{ValueType::Facing}, ValueTypeAttribute{ValueType::RelativeDirection},
    ValueTypeAttribute{ValueType::SceneObject}, ValueTypeAttribute{ValueType::Vector3}};
inline constexpr std::array kFloatType{ValueTypeAttribute{ValueType::Float}};
inline constexpr std::array kBooleanType{ValueTypeAttribute{ValueType::Boolean}};
inline constexpr std::array kTextType{ValueTypeAttribute{ValueType::Text}};
inline constexpr std::array kTeamType{ValueTypeAttribute{ValueType::Team}};
inline constexpr std::array kSpeedType{ValueTypeAttribute{ValueType::Speed}};
inline constexpr std::array kWeaponType{ValueTypeAttribute{ValueType::Weapon}};
inline constexpr std::array kVector3Type{ValueTypeAttribute{ValueType::Vector3}};
inline constexpr std::array kSceneObjectType{ValueTypeAttribute{ValueType::SceneObject}};
inline constexpr std::array kSceneObjectOrArray{ValueTypeAttribute{ValueType::SceneObject, true}};
inline constexpr std::array kAudioClipType{ValueTypeAttribute{ValueType::AudioClip}};

// --- Admitted extension classes (M move, A aim, F fire, C crouch).
inline constexpr std::array<AllowAttribute, 2> kAllowMC{AllowMoveAttribute{}, AllowCrouchAttribute{}};
inline constexpr std::array<AllowAttribute, 3> kAllowMAC{AllowMoveAttribute{}, AllowAimAttribute{},
                                                         AllowCrouchAttribute{}};
inline constexpr std::array<AllowAttribute, 3> kAllowMAF{AllowMoveAttribute{}, AllowAimAttribute{},
                                                         AllowFireAttribute{}};
inline constexpr std::array<AllowAttribute, 3> kAllowAFC{AllowAimAttribute{}, AllowFireAttribute{},
                                                         AllowCrouchAttribute{}};
inline constexpr std::array<AllowAttribute, 4> kAllowMAFC{AllowMoveAttribute{}, AllowAimAttribute{},
                                                          AllowFireAttribute{}, AllowCrouchAttribute{}};

// The success values of the actions that report what they found.
inline constexpr std::array kFoundParameters{
    SuccessParameterAttribute{.Name = "All", .Type = ValueType::SceneObject, .IsArray = true},
    SuccessParameterAttribute{.Name = "Closest", .Type = ValueType::SceneObject},
    SuccessParameterAttribute{.Name = "Average Position", .Type = ValueType::Vector3}};
inline constexpr std::array kObjectParameter{
    SuccessParameterAttribute{.Name = "Object", .Type = ValueType::SceneObject}};

// Value0 of the event actions carries the mark that the three payload fields after it follow it.
inline constexpr FieldHints kFirstPayloadHints{.IgnoreNextValues = IgnoreNextValuesAttribute{}};

// --- Conventions.

// Movement magnitudes of the three speeds.
inline constexpr float kWalk = 0.5f;
inline constexpr float kRun = 1.0f;
inline constexpr float kSprint = 2.0f;
// How far along a facing direction the character looks.
inline constexpr float kFacingReach = 100.0f;

// A Vector3 value.
[[nodiscard]] inline Value VectorValue(glm::vec3 vector) {
    return {vector, ValueType::Vector3};
}
// The movement magnitude of a Speed: kWalk, kSprint, kRun for anything else.
[[nodiscard]] float SpeedMagnitude(CharacterSpeed speed) noexcept;
// The movement magnitude of a Speed input, read through the state.
[[nodiscard]] float SpeedOf(State& state, const Value& speed);
// The unit vector along v; zero when v is shorter than 0.00001.
[[nodiscard]] glm::vec3 DirectionOf(glm::vec3 v) noexcept;
// When the facing input yields a direction (forward being the action's own movement direction),
// makes the character look kFacingReach along it; otherwise leaves its look alone.
void ApplyFacing(State& state, Actor& actor, const Value& facing, glm::vec3 forward);
// The gun of the selected weapon, or nullptr.
[[nodiscard]] BaseGun* SelectedGun(const Actor& actor);

// The gun has bullets loaded, can load some, or is being reloaded.
[[nodiscard]] bool CanFire(const Actor& actor, const BaseGun& gun);
// One frame of the pause-and-burst cycle of BurstFire and BurstFireExtension: count is the phase
// (even: a pause of wait seconds, odd: a burst of duration seconds), time the seconds in it. A
// pause reloads an empty magazine and ends only while no reload runs; a burst fires at the aim
// target, avoiding friends, and ends at once when nothing is loaded.
void StepBurst(State& state, Actor& actor, const BaseGun& gun, float wait, float duration, float& time,
               std::int32_t& count);

// --- Events.

// An event of type carrying the four payload inputs, each resolved through the state.
[[nodiscard]] EventDesc MakeEvent(State& state, AIEvent type, const Value& value0, const Value& value1,
                                  const Value& value2, const Value& value3);
// Hands the event (not heard) to the AI state hosted on object; false when it carries no host.
bool DeliverTo(const ObjectRef& object, const EventDesc& desc);
// DeliverTo for a scene object, or for each of the meaningful elements of an array value (only
// the first Count: the rest are left over from earlier uses of a reused array); how many got it.
int DeliverToTargets(const Value& target, const EventDesc& desc);
// Delivers to every AI character of the team within radius of center (the own one too with
// includeSelf); characters without a host are passed over. How many got it.
int DeliverInArea(State& state, glm::vec3 center, float radius, ActorTeam team, bool includeDead, bool includeSelf,
                  const EventDesc& desc);

// --- Found objects.

// Collects what a detection or query action finds into the current node's scratch array, with
// the sum of positions and the closest object to an origin.
class FoundObjects {
public:
    FoundObjects(State& state, std::int32_t layer, glm::vec3 origin);

    void Add(const ObjectRef& object, glm::vec3 position);
    [[nodiscard]] bool IsEmpty() const noexcept { return m_count == 0; }
    [[nodiscard]] const ObjectRef& Closest() const noexcept { return m_closest; }
    // Success with [the array of found objects, the closest, the average position]; failure when
    // nothing was found.
    [[nodiscard]] AIResult Result();

private:
    State& m_state;
    std::int32_t m_node;
    glm::vec3 m_origin;
    ArrayRef m_array;
    std::int32_t m_count = 0;
    glm::vec3 m_sum{0.0f};
    ObjectRef m_closest;
    float m_closestDistance = 0.0f;
};

} // namespace kestrel::ai::actions
