#pragma once
// ActionWorld: the smallest world a cover, movement or search action needs — one scripted
// character, covers with real line geometry, scripted sight lines, standable points and paths — and
// a State bound to the character, whose frame time Frame() sets. Actions are called directly.

#include "ai/runtime/State.h"
#include "ai/world/World.h"
#include "support/ai/TestAIUtil.h"
#include "support/ai/TestActor.h"
#include "support/ai/TestUtil.h"

#include <functional>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kestrel::ai::test {

using testing::TestActor;
using testing::TestSceneObject;

// A straight cover: a segment from Center - Right x HalfLength to Center + Right x HalfLength at
// height Bottom, facing Forward; characters in it stand on the side opposite Forward.
class LineCover final : public platform::Object, public Cover {
public:
    LineCover(glm::vec3 center, glm::vec3 forward, float halfLength, float height)
        : platform::Object(platform::ObjectKind::Component), Center(center), ForwardDirection(glm::normalize(forward)),
          HalfLength(halfLength), Height(height), Body(center) {}

    glm::vec3 Center;
    glm::vec3 ForwardDirection;
    float HalfLength;
    float Height;
    bool IsOpenLeft = true;
    bool IsOpenRight = true;
    KitRef<Cover> LeftNeighbour;
    KitRef<Cover> RightNeighbour;
    std::vector<CoverUser> Registered;
    // The cover's scene object (what the overlap finds).
    TestSceneObject Body;

    [[nodiscard]] KitRef<Cover> Ref() { return KitRef<Cover>(this); }
    [[nodiscard]] ObjectRef Object() { return ObjectRef(&Body); }

    [[nodiscard]] glm::vec3 Forward() const override { return ForwardDirection; }
    [[nodiscard]] glm::vec3 Right() const override { return {ForwardDirection.z, 0.0f, -ForwardDirection.x}; }
    [[nodiscard]] glm::vec3 Left() const override { return -Right(); }
    [[nodiscard]] float Angle() const override { return Util::HorizontalAngle(ForwardDirection); }
    [[nodiscard]] float Bottom() const override { return Center.y; }
    [[nodiscard]] bool IsTall() const override { return Height > TallThreshold; }
    [[nodiscard]] bool OpenLeft() const override { return IsOpenLeft; }
    [[nodiscard]] bool OpenRight() const override { return IsOpenRight; }
    [[nodiscard]] KitRef<Cover> LeftAdjacent() const override { return LeftNeighbour; }
    [[nodiscard]] KitRef<Cover> RightAdjacent() const override { return RightNeighbour; }
    [[nodiscard]] glm::vec3 LeftCorner(float y, float offset) const override { return End(Left(), y, offset); }
    [[nodiscard]] glm::vec3 RightCorner(float y, float offset) const override { return End(Right(), y, offset); }
    [[nodiscard]] glm::vec3 ClosestPointTo(glm::vec3 point, float sideRadius, float frontRadius) const override {
        const float along =
            glm::clamp(glm::dot(point - Center, Right()), -(HalfLength - sideRadius), HalfLength - sideRadius);
        glm::vec3 onLine = Center + Right() * along - ForwardDirection * frontRadius;
        onLine.y = point.y;
        return onLine;
    }
    [[nodiscard]] bool IsInFront(glm::vec3 observer, bool isOld) const override {
        const glm::vec3 offset = ClosestPointTo(observer, 0.0f, 0.0f) - observer;
        const float length = glm::length(offset);
        return length > 0.00001f && glm::dot(offset / length, ForwardDirection) >= (isOld ? 0.85f : 0.95f);
    }
    [[nodiscard]] std::span<const CoverUser> Users() const override { return Registered; }
    void RegisterUser(const KitRef<IBaseActor>& actor, glm::vec3 position) override {
        UnregisterUser(actor);
        Registered.push_back({actor, position});
    }
    void UnregisterUser(const KitRef<IBaseActor>& actor) override {
        std::erase_if(Registered, [&](const CoverUser& user) { return user.Actor == actor; });
    }

private:
    [[nodiscard]] glm::vec3 End(glm::vec3 side, float y, float offset) const {
        glm::vec3 end = Center + side * (HalfLength + offset);
        end.y = y;
        return end;
    }
};

class LineCovers final : public CoverSearch {
public:
    std::vector<LineCover*> All;

    [[nodiscard]] KitRef<Cover> GetCover(const ObjectRef& sceneObject) const override {
        for (LineCover* cover : All) {
            if (sceneObject && cover->Object() == sceneObject) {
                return cover->Ref();
            }
        }
        return {};
    }
};

// A path of scripted corners.
class ScriptedPath final : public NavigationPath {
public:
    std::vector<glm::vec3> Points;
    bool Complete = true;

    [[nodiscard]] std::span<const glm::vec3> Corners() const override { return Points; }
    [[nodiscard]] bool IsComplete() const override { return Complete; }
};

// The kit's queries with scripted answers: nothing obstructs, every point is standable where it
// is, paths run straight and complete.
class ScriptedQueries final : public AIUtil {
public:
    std::function<bool(glm::vec3, glm::vec3)> Obstructed = [](glm::vec3, glm::vec3) { return false; };
    std::function<bool(glm::vec3&)> Standable = [](glm::vec3&) { return true; };
    // The corners of a path between the two points; empty: no complete path.
    std::function<std::vector<glm::vec3>(glm::vec3, glm::vec3)> Route = [](glm::vec3 a, glm::vec3 b) {
        return std::vector<glm::vec3>{a, b};
    };
    std::function<bool(glm::vec3, glm::vec3)> Sight = [](glm::vec3, glm::vec3) { return true; };
    // The characters FindActors answers (in list order, within the radius).
    testing::TestAIUtil Crowd;
    int PathQueries = 0;
    int SightTests = 0;

    using AIUtil::FindActors;
    [[nodiscard]] std::span<const KitRef<IBaseActor>> Actors() const override { return Crowd.Actors(); }
    int FindActors(glm::vec3 position, float radius, bool ignoreDead, const IBaseActor* ignore) override {
        return Crowd.FindActors(position, radius, ignoreDead, ignore);
    }
    bool IsInSight(const Actor& actor, glm::vec3 target, float maxDistance, float, float) override {
        ++SightTests;
        return glm::distance(actor.Position(), target) <= maxDistance && Sight(actor.Position(), target);
    }
    bool IsObstructed(glm::vec3 origin, glm::vec3 target, float) override { return Obstructed(origin, target); }
    bool IsNavigationBlocked(glm::vec3, glm::vec3) override { return false; }
    bool GetClosestStandablePosition(glm::vec3& position) override { return Standable(position); }
    void Path(std::unique_ptr<NavigationPath>& path, glm::vec3 source, glm::vec3 target) override {
        ++PathQueries;
        if (path == nullptr) {
            path = std::make_unique<ScriptedPath>();
        }
        auto& scripted = static_cast<ScriptedPath&>(*path);
        scripted.Points = Route(source, target);
        scripted.Complete = !scripted.Points.empty();
    }
};

// The level's search points as a test lays them out; the level clock follows Frame.
class ScriptedSearchCache final : public SearchCache {
public:
    SearchPointData Points;
    std::vector<SearchBlock> Blocks;
    float Time = 0.0f;

    // Groups the listed points into one generated block.
    void AddBlock(std::initializer_list<int> indices) {
        SearchBlock& block = Blocks.emplace_back();
        block.Data = &Points;
        block.Index = static_cast<int>(Blocks.size()) - 1;
        for (const int index : indices) {
            block.Add(index);
        }
    }

    [[nodiscard]] const SearchPointData& GeneratedPoints() const override { return Points; }
    [[nodiscard]] std::span<const SearchBlock> GeneratedBlocks() const override { return Blocks; }
    [[nodiscard]] float ViewDistanceAt(glm::vec3, float viewDistance, bool) const override { return viewDistance; }
    [[nodiscard]] float LevelTime() const override { return Time; }
};

class ActionWorld {
public:
    TestActor Self;
    testing::TestUtil Scene;
    LineCovers Covers;
    ScriptedQueries Queries;
    ScriptedSearchCache SearchPoints;
    State Brainless;

    explicit ActionWorld(glm::vec3 position = glm::vec3(0.0f)) : Self(position) {
        Self.Surroundings.Scene = &Scene;
        Self.Surroundings.Covers = &Covers;
        Self.Surroundings.Queries = &Queries;
        Self.Surroundings.Search = &SearchPoints;
        Brainless.Setup(nullptr, Self.Ref());
        Frame();
    }

    // Lists the cover for the next overlaps.
    LineCover& Add(std::unique_ptr<LineCover> cover) {
        m_covers.push_back(std::move(cover));
        Covers.All.push_back(m_covers.back().get());
        Scene.CoverColliders.push_back(m_covers.back()->Object());
        return *m_covers.back();
    }
    // Sets the frame time the actions read.
    void Frame(float seconds = 1.0f / 60.0f) {
        SearchPoints.Time += seconds;
        Brainless.UpdateLayers(seconds);
    }
    [[nodiscard]] State& Ai() { return Brainless; }

    // The recorded commands named name.
    [[nodiscard]] std::vector<testing::TestActorCommand> Commands(std::string_view name) const {
        std::vector<testing::TestActorCommand> found;
        for (const testing::TestActorCommand& command : Self.Commands) {
            if (command.Name == name) {
                found.push_back(command);
            }
        }
        return found;
    }

private:
    std::vector<std::unique_ptr<LineCover>> m_covers;
};

} // namespace kestrel::ai::test
