/*
 * Gives AI code a character whose answers are set by the test and whose orders are only written
 * down. Readings pass from the fields to the interface's queries, and orders end up in one list,
 * mostly through Record. Nothing links the two halves: an order changes no reading, so after
 * InputEquip the actor still reports Equipped as it was. A test that needs the character to react
 * sets the fields itself between updates.
 */
#pragma once
// TestActor: a scripted character for AI tests. Every reading comes from a public field the test
// sets (position through its scene object, facing, side, alive flag, heights, health, weapon,
// cover, activities, the world it lives in); every command is recorded in Commands, in call
// order. TestGun is a scripted gun to put in a WeaponDescription. Both are engine objects, so
// KitRefs to them read as none once the test destroys them. Owned by the test.

#include "ai/world/Actor.h"
#include "ai/world/BaseGun.h"
#include "ai/world/Cover.h"
#include "ai/world/World.h"
#include "platform/core/Object.h"
#include "support/ai/TestSceneObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::testing {

class TestGun final : public platform::Object, public ai::BaseGun {
public:
    explicit TestGun(ai::WeaponType type = ai::WeaponType::Pistol, int loaded = 12, int total = 48)
        : platform::Object(platform::ObjectKind::Component), GunType(type), Loaded(loaded), Total(total) {}

    ai::WeaponType GunType;
    int Loaded;
    int Total;
    float ErrorThisFrame = 0.0f;

    [[nodiscard]] ai::WeaponType Type() const override { return GunType; }
    [[nodiscard]] int LoadedBulletsLeft() const override { return Loaded; }
    [[nodiscard]] int TotalBulletsLeft() const override { return Total; }
    // There is no magazine size here, so this compares the two counts: 12 of 48 can load, 12 of 12
    // cannot, and neither can 0 of 0.
    [[nodiscard]] bool CanLoad() const override { return Loaded < Total; }
    // Adds up over calls, so 2 and then 3 degrees leave 5. Nothing in the gun sets it back to zero
    // for a new frame; a test that spans frames clears it itself.
    void AddErrorThisFrame(float degrees) override { ErrorThisFrame += degrees; }
};

// One recorded command: its operation name and arguments (unused ones stay zero or empty).
struct TestActorCommand {
    std::string Name;
    glm::vec3 Vector{0.0f};
    float Number = 0.0f;
    std::string Text;
};

class TestActor final : public platform::Object, public ai::Actor {
public:
    explicit TestActor(glm::vec3 position = glm::vec3(0.0f)) : platform::Object(platform::ObjectKind::Component) {
        Body.Position = position;
    }

    // The character's scene object; its position is the character's position.
    TestSceneObject Body;
    // Facing, Moving and Head are separate values, all +z at the start. Turning one leaves the
    // others, and none is normalised on the way out.
    glm::vec3 FacingDirection{0.0f, 0.0f, 1.0f};
    int TeamSide = 0;
    bool Alive = true;
    bool Alerted = false;
    ai::KitRef<ai::Cover> CurrentCover;
    // Lower Height alone to pose a crouch: at y = 2 with Height 1.0, TopPosition is at y = 3 while
    // StandingTopPosition stays at 3.8.
    float Height = 1.8f;
    float StandingHeight = 1.8f;
    // Not derived from HealthPoints or Alive: with HealthPoints at 50 the fraction still reads 1,
    // and zero health leaves the character alive until Alive is cleared.
    float Fraction = 1.0f;
    float HealthPoints = 100.0f;
    ai::WeaponDescription SelectedWeapon;
    bool Equipped = false;
    bool Reloading = false;
    bool Rolling = false;
    bool Throwing = false;
    bool PerformingCustomAction = false;
    glm::vec3 Moving{0.0f, 0.0f, 1.0f};
    glm::vec3 Head{0.0f, 0.0f, 1.0f};
    glm::vec3 LookTarget{0.0f};
    float PathLength = 0.0f;
    bool Reachable = true;
    // GetViewDistance answers the base distance times this.
    float ViewDistanceFactor = 1.0f;
    ai::ObjectRef AnimatorComponent;
    // Separate from SelectedWeapon: Arm does not add to this list, so a test that needs the gun in
    // both places fills it too.
    std::vector<ai::WeaponDescription> Inventory;
    std::vector<platform::Waypoint> Route;
    std::vector<TestActorCommand> Commands;
    // The throw arc CalculateThrowPath reports; a potential grenade exists when it is not empty.
    std::vector<glm::vec3> ThrowPath;
    // What World() answers: the quiet world unless the test points entries at its fakes.
    ai::World Surroundings;
    // What SearchStateSlot holds.
    std::unique_ptr<platform::Object> SearchMemory;

    [[nodiscard]] ai::KitRef<ai::Actor> Ref() { return ai::KitRef<ai::Actor>(this); }
    [[nodiscard]] ai::KitRef<ai::IBaseActor> BaseRef() { return ai::KitRef<ai::IBaseActor>(this); }
    // Arms the character with gun (none: an empty, unarmed description).
    void Arm(TestGun* gun) {
        // Starts from an empty description so that nothing of an earlier weapon survives, also
        // when gun is null.
        SelectedWeapon = {};
        if (gun != nullptr) {
            SelectedWeapon.RightItem = ai::ObjectRef(gun);
            SelectedWeapon.Gun = ai::KitRef<ai::BaseGun>(gun);
        }
        // The weapon counts as in hand at once. For a holstered weapon, clear Equipped after this
        // call.
        Equipped = gun != nullptr;
    }
    // The names of the recorded commands, in order.
    [[nodiscard]] std::vector<std::string> CommandNames() const {
        std::vector<std::string> names;
        for (const TestActorCommand& command : Commands) {
            names.push_back(command.Name);
        }
        return names;
    }

    // --- IBaseActor.
    [[nodiscard]] ai::ObjectRef SceneObject() const override {
        // The reference is built from a non-const pointer while this query is const, hence the
        // cast. Each call refers to the same Body, which lets TestActors::Get find the actor by
        // comparing references.
        return ai::ObjectRef(const_cast<TestSceneObject*>(&Body));
    }
    [[nodiscard]] glm::vec3 Position() const override { return Body.Position; }
    [[nodiscard]] glm::vec3 Forward() const override { return FacingDirection; }
    [[nodiscard]] int Side() const override { return TeamSide; }
    [[nodiscard]] bool IsAlive() const override { return Alive; }
    [[nodiscard]] bool IsAlerted() const override { return Alerted; }
    [[nodiscard]] ai::KitRef<ai::Cover> Cover() const override { return CurrentCover; }
    [[nodiscard]] glm::vec3 TopPosition() const override { return Position() + RelativeTopPosition(); }
    [[nodiscard]] glm::vec3 RelativeTopPosition() const override { return {0.0f, Height, 0.0f}; }
    [[nodiscard]] glm::vec3 StandingTopPosition() const override { return Position() + RelativeStandingTopPosition(); }
    [[nodiscard]] glm::vec3 RelativeStandingTopPosition() const override { return {0.0f, StandingHeight, 0.0f}; }
    [[nodiscard]] float HealthFraction() const override { return Fraction; }
    [[nodiscard]] float Health() const override { return HealthPoints; }

    // --- Commands.
    void InputMoveTo(glm::vec3 target, float speed) override { Record("InputMoveTo", target, speed); }
    void InputMovement(const ai::CharacterMovement& movement) override {
        Record("InputMovement", movement.Direction, movement.Magnitude);
    }
    void InputLook(glm::vec3 position) override { Record("InputLook", position); }
    void InputAim(glm::vec3 position) override { Record("InputAim", position); }
    void InputFireAvoidFriendly(glm::vec3 position) override { Record("InputFireAvoidFriendly", position); }
    // Recorded under the same name as the overload with a position but with a zero vector, so a
    // check by name alone cannot tell them apart.
    void InputFireAvoidFriendly() override { Record("InputFireAvoidFriendly"); }
    void InputReload() override { Record("InputReload"); }
    void InputEquip() override { Record("InputEquip"); }
    // Has its own name to set it apart from the plain equip; which weapon was asked for is not
    // kept.
    void InputEquip(const ai::WeaponDescription&) override { Record("InputEquipWeapon"); }
    void InputUnequip() override { Record("InputUnequip"); }
    void InputCrouch() override { Record("InputCrouch"); }
    void InputRoll(float angle) override { Record("InputRoll", glm::vec3(0.0f), angle); }
    void InputThrowGrenade(glm::vec3 target) override { Record("InputThrowGrenade", target); }
    void InputTakeCover() override { Record("InputTakeCover"); }
    void InputLeaveCover() override { Record("InputLeaveCover"); }
    void InputMelee() override { Record("InputMelee"); }
    void InputBlock() override { Record("InputBlock"); }
    void InputCustomAction(std::string_view name) override {
        // Pushed directly because Record leaves Text empty. The name is copied into a string,
        // since the view may not outlive the call.
        Commands.push_back({"InputCustomAction", glm::vec3(0.0f), 0.0f, std::string(name)});
    }

    // --- Queries.
    [[nodiscard]] glm::vec3 MoveDirection() const override { return Moving; }
    [[nodiscard]] ai::WeaponDescription Weapon() const override { return SelectedWeapon; }
    [[nodiscard]] bool IsEquipped() const override { return Equipped; }
    [[nodiscard]] bool IsUnequipped() const override { return !Equipped; }
    [[nodiscard]] bool IsReloading() const override { return Reloading; }
    [[nodiscard]] bool IsRolling() const override { return Rolling; }
    [[nodiscard]] bool IsThrowing() const override { return Throwing; }
    [[nodiscard]] bool IsPerformingCustomAction() const override { return PerformingCustomAction; }
    [[nodiscard]] glm::vec3 BodyLookTarget() const override { return LookTarget; }
    [[nodiscard]] glm::vec3 HeadDirection() const override { return Head; }
    [[nodiscard]] float MovePathLength() const override { return PathLength; }
    [[nodiscard]] bool CanMoveTo(glm::vec3) const override { return Reachable; }
    [[nodiscard]] bool CanMoveToAvoiding(glm::vec3, glm::vec3, float) const override { return Reachable; }
    [[nodiscard]] float GetViewDistance(float viewDistance, bool) const override {
        // With a factor of 0.5, a base distance of 20 gives 10; the flag has no effect.
        return viewDistance * ViewDistanceFactor;
    }
    [[nodiscard]] ai::ObjectRef Animator() const override { return AnimatorComponent; }
    [[nodiscard]] std::span<const ai::WeaponDescription> Weapons() const override { return Inventory; }
    [[nodiscard]] std::span<const platform::Waypoint> Waypoints() const override { return Route; }
    [[nodiscard]] bool HasPotentialGrenade() const override { return !ThrowPath.empty(); }
    int CalculateThrowPath(glm::vec3, std::span<glm::vec3> points) const override {
        // Copies no more than the caller's buffer holds: a five-point path into three slots writes
        // the first three and returns 3. An empty path returns 0, in step with
        // HasPotentialGrenade, and the target plays no part.
        const std::size_t count = std::min(points.size(), ThrowPath.size());
        std::copy_n(ThrowPath.begin(), count, points.begin());
        return static_cast<int>(count);
    }
    // Hands out the owning pointer itself, so the caller can store or replace its state here and
    // find it on a later call. The actor frees what is left in it.
    [[nodiscard]] std::unique_ptr<platform::Object>& SearchStateSlot() override { return SearchMemory; }
    [[nodiscard]] const ai::World& World() const override { return Surroundings; }

private:
    void Record(const char* name, glm::vec3 vector = glm::vec3(0.0f), float number = 0.0f) {
        Commands.push_back({name, vector, number, {}});
    }
};

} // namespace kestrel::testing
