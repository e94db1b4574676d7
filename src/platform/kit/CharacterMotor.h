#pragma once
// CharacterMotor: moves, turns, arms and fires a character — the one motor behind the player's
// ThirdPersonController and the AI's actor adapter. Knows nothing of teams or the AI: friends are
// told apart by a test the owner supplies (SetFriendTest), covers are found by a CoverProvider.
//
// Commands are for the current frame: the driver repeats each one in every frame it wants it
// (the AI in its update, the player controller from input). The motor acts on them in its
// AfterUpdate, after every component's Update, and then forgets them; a move target that was not
// given again in a frame is dropped at the end of that frame (SetMoveTargetDroppedCallback hears
// it). Activities started by a command run to their end on their own: equipping, reloading,
// rolling, throwing, melee strikes and custom actions.
//
// Speeds are magnitudes over `speed`: 0.5 walk, 1 run, 2 sprint. Movement follows the scene's
// navigation mesh when it has one (InputMoveTo plans a path, re-planned when the target moves by
// more than `repathDistance` and by more than a tenth of the way to it, within the scene's
// per-frame ReplanBudget; InputMovement slides along the mesh); without a mesh the character
// moves in straight lines. After each move its feet are put on the geometry
// found up to 0.5 m above or 1 m below them. The character is moved by setting its position
// (kinematic), so give it a kinematic RigidBody if triggers must notice it.
//
// Heights: standing and crouched heights are reported to the object's CharacterListeners
// (OnStandingHeight at start, OnCurrentHeight on every change), and the object's CapsuleCollider,
// when it has one, is resized to the current height (bottom kept at the feet).
//
// Scene data: "speed", "turnSpeed", "standingHeight", "crouchHeight", "crouchSpeed",
// "repathDistance", "rollDistance", "rollDuration", "equipDuration",
// "meleeDuration", "customActionDuration", "throwDelay", "throwVelocity", "grenadeCount",
// "grenadeTemplate", "alertedViewFactor", "startWeapon", "startArmed".
//
// The motor is the facade of its parts, each owned by value and told what it needs at each call:
// CharacterLocomotion (moving, rolling, facing), WeaponActivities (arming, aiming, firing,
// reloading, melee, grenades), PostureAndCover (crouching, heights, cover) and CustomActions.
// AfterUpdate runs their steps in one fixed order.
//
// Contents: commands, activity queries, look and movement queries, perception, grenades, seams.

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kit/CharacterLocomotion.h"
#include "platform/kit/CoverPlacement.h"
#include "platform/kit/CustomActions.h"
#include "platform/kit/PostureAndCover.h"
#include "platform/kit/WeaponActivities.h"
#include "platform/kit/WeaponDescription.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::platform {

class Animator;
class CharacterHealth;
class CharacterInventory;
class CoverProvider;
class SceneObject;
class Grenade;
class NavMesh;
class NavigationSystem;
class PhysicsSystem;

class CharacterMotor final : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterMotor";

    static constexpr float kWalk = 0.5f;
    static constexpr float kRun = 1.0f;
    static constexpr float kSprint = 2.0f;
    // How near to the target a path must end to count as reaching it (more than the mesh's usual
    // agent radius, so points against walls can be reached). [Units: m]
    static constexpr float kReachTolerance = CharacterLocomotion::kReachTolerance;

    // Metres per second at magnitude 1 (run).
    float speed = 4.0f;
    // Degrees per second the body turns toward its look target.
    float turnSpeed = 540.0f;
    // [Units: m]
    float standingHeight = 1.8f;
    float crouchHeight = 1.1f;
    // Speed factor while crouched.
    float crouchSpeed = 0.5f;
    // A move target that moved farther than this (and than a tenth of the way to it) since the
    // path was planned gets a new path. [m]
    float repathDistance = 0.5f;
    float rollDistance = 3.0f;
    float rollDuration = 0.6f;
    // Seconds from InputEquip (InputUnequip) to armed (unarmed).
    float equipDuration = 0.3f;
    float meleeDuration = 0.5f;
    float customActionDuration = 1.0f;
    // Seconds from InputThrowGrenade to the grenade leaving the hand.
    float throwDelay = 0.5f;
    // Fastest launch speed of a throw. [Units: m/s]
    float throwVelocity = 12.0f;
    int grenadeCount = 0;
    // A template object with a Grenade component, copied for each throw.
    Ref<SceneObject> grenadeTemplate;
    // View distance multiplier of an alerted character.
    float alertedViewFactor = 1.5f;
    // Inventory entry selected at start (-1: none), and whether it starts armed.
    int startWeapon = 0;
    bool startArmed = false;

    // --- Commands (for the current frame).

    // Walks (0.5), runs (1) or sprints (2) toward target along a navigation path.
    void InputMoveTo(glm::vec3 target, float magnitude);
    // Moves along direction (horizontal part) this frame. A minDuration keeps the move going for
    // that many seconds without repeats; slowedDown halves the speed.
    void InputMovement(glm::vec3 direction, float magnitude, float minDuration = 0.0f, bool slowedDown = false);
    // Turns the body (and the head at once) toward position.
    void InputLook(glm::vec3 position);
    // Aims the armed weapon at position; also turns the body.
    void InputAim(glm::vec3 position);
    // Fires the armed gun at the aim target (or at position), unless the friend test reports a
    // friend in the line of fire. Needs an armed gun that is not reloading.
    void InputFire();
    void InputFire(glm::vec3 position);
    // Starts a reload when the gun can load and no reload is under way.
    void InputReload();
    // Arms the selected weapon; or selects and arms inventory entry index / weapon first.
    void InputEquip();
    void InputEquip(int inventoryIndex);
    void InputEquip(const WeaponDescription& weapon);
    void InputUnequip();
    void InputCrouch();
    // Starts a roll toward the compass angle (degrees clockwise from +z seen from above).
    void InputRoll(float angle);
    // Starts a throw of the potential grenade at target; the grenade leaves after throwDelay.
    void InputThrowGrenade(glm::vec3 target);
    // Asks the cover provider for cover and takes it at once when it answers.
    void InputTakeCover();
    void InputLeaveCover();
    // Strikes with the selected weapon's melee part (armed or not: fists need no arming).
    void InputMelee();
    // Blocks with the melee weapon this frame: melee strikes at this character do no damage.
    void InputBlock();
    // Starts the custom animation action name (played on the character's Animator, if any).
    void InputCustomAction(std::string_view name);

    // --- Activities.

    [[nodiscard]] const WeaponDescription& Weapon() const noexcept { return m_run.weapons.Weapon(); }
    // The inventory index of the selected weapon, or -1.
    [[nodiscard]] int WeaponIndex() const noexcept;
    // The selected weapon is armed (and not being put away) / nothing is armed.
    [[nodiscard]] bool IsEquipped() const noexcept { return m_run.weapons.IsEquipped(); }
    [[nodiscard]] bool IsUnequipped() const noexcept { return m_run.weapons.IsUnequipped(); }
    [[nodiscard]] bool IsReloading() const noexcept { return m_run.weapons.IsReloading(); }
    [[nodiscard]] bool IsRolling() const noexcept { return m_run.locomotion.IsRolling(); }
    [[nodiscard]] bool IsThrowing() const noexcept { return m_run.weapons.IsThrowing(); }
    [[nodiscard]] bool IsStriking() const noexcept { return m_run.weapons.IsStriking(); }
    [[nodiscard]] bool IsBlocking() const noexcept { return m_run.weapons.IsBlocking(); }
    [[nodiscard]] bool IsPerformingCustomAction() const noexcept { return m_run.customActions.IsPerforming(); }
    [[nodiscard]] const std::string& CustomAction() const noexcept { return m_run.customActions.Name(); }
    [[nodiscard]] bool IsCrouching() const noexcept { return m_run.posture.IsCrouching(); }
    // Shots fired since the character was created.
    [[nodiscard]] std::uint64_t ShotCount() const noexcept { return m_run.weapons.ShotCount(); }
    [[nodiscard]] bool IsAlive() const noexcept;
    // The cover taken, or nullptr out of cover.
    [[nodiscard]] const CoverPlacement* Cover() const noexcept { return m_run.posture.Cover(); }

    // --- Look and movement.

    // The direction of this frame's movement (unit, horizontal); the forward when standing still.
    [[nodiscard]] glm::vec3 MoveDirection() const noexcept;
    // Metres per second moved in the last frame.
    [[nodiscard]] float CurrentSpeed() const noexcept { return m_run.locomotion.CurrentSpeed(); }
    // The point the body turns to: the last look or aim target, else 100 m ahead.
    [[nodiscard]] glm::vec3 BodyLookTarget() const noexcept;
    // The direction the head faces (unit): toward the look target, else the forward.
    [[nodiscard]] glm::vec3 HeadDirection() const noexcept;
    // The head point in the current pose.
    [[nodiscard]] glm::vec3 HeadPosition() const noexcept;
    // Where shots leave from: chest height of the current pose.
    [[nodiscard]] glm::vec3 FireOrigin() const noexcept;
    [[nodiscard]] float StandingHeight() const noexcept { return standingHeight; }
    [[nodiscard]] float CurrentHeight() const noexcept { return m_run.posture.CurrentHeight(); }
    [[nodiscard]] bool HasMoveTarget() const noexcept { return m_run.locomotion.HasMoveTarget(); }
    [[nodiscard]] std::optional<glm::vec3> MoveTarget() const noexcept { return m_run.locomotion.MoveTarget(); }
    // What is left of the current path: from the position through the remaining corners to its
    // end; 0 without a move target.
    [[nodiscard]] float MovePathLength() const noexcept;
    // A complete navigation path leads from the character to target: the mesh joins them and the
    // path ends within kReachTolerance of target (a target inside a wall or on a roof is not reached
    // by a path to the mesh point nearest to it).
    [[nodiscard]] bool CanMoveTo(glm::vec3 target) const;
    // The shortest such path stays at least distance (horizontally) from avoidTarget along every
    // segment, the one from the character's own position included.
    [[nodiscard]] bool CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const;

    // --- Perception.

    // viewDistance adjusted for the view zones at the character's position (see ViewZone) and,
    // when isAlerted, by alertedViewFactor.
    [[nodiscard]] float GetViewDistance(float viewDistance, bool isAlerted) const;

    // --- Grenades.

    // The grenade a throw would use now (the template's Grenade while grenades are left), or nullptr.
    [[nodiscard]] Grenade* PotentialGrenade() const noexcept;

    // --- Seams for the owner.

    // Answers whether an object in the line of fire is a friend (then the motor holds its fire).
    // The object is the hit character's object. Empty: nobody is a friend.
    void SetFriendTest(std::function<bool(const SceneObject&)> isFriend) {
        m_run.weapons.SetFriendTest(std::move(isFriend));
    }
    // Called when a move target is dropped because it was not renewed (not when it was reached).
    void SetMoveTargetDroppedCallback(std::function<void()> callback) {
        m_run.locomotion.SetMoveTargetDroppedCallback(std::move(callback));
    }
    // Borrowed; nullptr clears it.
    void SetCoverProvider(CoverProvider* provider) noexcept { m_run.posture.SetCoverProvider(provider); }

protected:
    void AtCreation() override;
    void Start() override;
    void AfterUpdate() override;
    void OnDisable() override;

private:
    [[nodiscard]] PhysicsSystem* Physics() const noexcept;
    [[nodiscard]] NavMesh* Navigation() const noexcept;
    // The built mesh of navigation, or nullptr.
    [[nodiscard]] static NavMesh* Navigation(NavigationSystem* navigation) noexcept;
    [[nodiscard]] CharacterInventory* Inventory() const noexcept;
    [[nodiscard]] float Delta() const noexcept;
    [[nodiscard]] Animator* FindAnimator() const noexcept;
    [[nodiscard]] CharacterLocomotion::Pace CurrentPace() const noexcept;
    void StopEverything();

    // Everything that changes while the character runs, kept by its parts. A copy (a template
    // instance) starts with fresh ones: no commands, activities or seams of the source.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime& /*source*/) : Runtime() {}
        Runtime& operator=(const Runtime&) = delete;

        CharacterLocomotion locomotion;
        WeaponActivities weapons;
        PostureAndCover posture;
        CustomActions customActions;

        // Components of the character, found when first needed (looked for again while there is
        // none only after the character's objects changed).
        mutable CachedComponent<CharacterHealth> health;
        mutable CachedComponent<Animator> animator;
        mutable CachedComponent<CharacterInventory> inventory;
    };

    Runtime m_run;
};

} // namespace kestrel::platform
