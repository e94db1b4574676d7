// Baked search points: the byte round trip, the faults a read names, and a scene load that takes
// the baked file only while it matches the scene (else warns and generates).

#include "ai/kit/SearchPointFile.h"

#include "ai/kit/KitScene.h"
#include "platform/navigation/NavigationComponents.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kestrel::ai {
namespace {

using kit::SearchPointFile;

// Checks baked search points first as bytes, then in a running scene. The byte tests format two
// linked sample points, parse them back, and overwrite single values to see which fault the parse
// reports. The scene test loads one level while its baked file is missing, matching, stale and cut
// short in turn. There the number of points held and the warnings logged tell whether the file or
// the generator supplied the points.
std::vector<SearchPoint> TwoPoints() {
    SearchPoint first({1.25f, 0.1f, -3.0f}, false);
    first.HasNormal = true;
    first.Normal = {0.6f, 0.0f, 0.8f};
    // Lies 2 m from Position along the unit normal: 1.25 + 2 * 0.6 = 2.45 and -3 + 2 * 0.8 = -1.4.
    first.ApproachPosition = {2.45f, 0.1f, -1.4f};
    // Pairs with Left = 0 on the second point. Both links must name the other point, or the parse
    // would refuse the unpatched bytes too.
    first.Right = 1;
    // A third has no exact decimal or binary form, so the exact comparison in the round trip fails
    // if a float is rounded on its way through the file.
    SearchPoint second({-7.0f, 2.0f, 1.0f / 3.0f}, true);
    second.Visibility = 16.0f;
    second.Left = 0;
    return {first, second};
}

TEST(SearchPointFileTest, BytesRoundTripEveryField) {
    const std::vector<SearchPoint> points = TwoPoints();
    // The hash is wider than 32 bits and its eight bytes all differ, so a truncated or reordered
    // hash would not compare equal.
    const auto read = SearchPointFile::Parse(SearchPointFile::Format(0x0123456789abcdefull, points), "baked");
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read.Value().SourceHash, 0x0123456789abcdefull);
    ASSERT_EQ(read.Value().Points.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const SearchPoint& got = read.Value().Points[i];
        EXPECT_EQ(got.Position, points[i].Position);
        EXPECT_EQ(got.Normal, points[i].Normal);
        EXPECT_EQ(got.ApproachPosition, points[i].ApproachPosition);
        EXPECT_EQ(got.HasNormal, points[i].HasNormal);
        EXPECT_EQ(got.Visibility, points[i].Visibility);
        EXPECT_EQ(got.Left, points[i].Left);
        EXPECT_EQ(got.Right, points[i].Right);
        EXPECT_EQ(got.RequiresReaching, points[i].RequiresReaching);
    }
    EXPECT_EQ(SearchPointFile::BesideNavMesh("navmesh/GamePlay.navmesh"), "navmesh/GamePlay.searchpoints");
}

// The good bytes of TwoPoints with value written over the bytes at offset (of point, when >= 0).
template <class T> std::string Patched(int point, std::size_t offset, T value) {
    std::string bytes = SearchPointFile::Format(1, TwoPoints());
    // With a 20-byte header and 52 bytes per point, offset 36 of point 1 is byte 20 + 52 + 36 =
    // 108. A negative point makes the offset count from the start of the file, which reaches the
    // header.
    const std::size_t at = point < 0 ? offset
                                     : SearchPointFile::kHeaderSize +
                                           static_cast<std::size_t>(point) * SearchPointFile::kPointSize + offset;
    std::memcpy(bytes.data() + at, &value, sizeof(T));
    return bytes;
}

TEST(SearchPointFileTest, AReadNamesTheFilePointAndFieldOfTheFirstFault) {
    const std::string good = SearchPointFile::Format(1, TwoPoints());
    // Each entry has one fault, so the expected message does not depend on which check runs first.
    // Two points take 20 + 2 * 52 = 124 bytes, and a count patched to 1000000 asks for 52000020; a
    // byte too many is refused like a byte too few. With two points, a link of point 0 may be -1
    // or 1: 2 is past the end and 0 is the point itself.
    const struct {
        std::string Bytes;
        std::string Error;
    } cases[] = {
        {"", "b: not a baked search points file"},
        {"{\"Points\": []} and more text", "b: not a baked search points file"},
        {Patched(-1, 4, std::uint32_t{2}), "b: version 2, wants 1"},
        {good.substr(0, good.size() - 1), "b: 123 bytes where 2 points take 124"},
        {good + "x", "b: 125 bytes where 2 points take 124"},
        {Patched(-1, 16, std::uint32_t{1000000}), "b: 124 bytes where 1000000 points take 52000020"},
        {Patched(0, 4, std::numeric_limits<float>::quiet_NaN()),
         "b: point 0, field \"Position\": not three finite numbers"},
        {Patched(1, 32, std::numeric_limits<float>::infinity()),
         "b: point 1, field \"ApproachPosition\": not three finite numbers"},
        {Patched(1, 36, 0.0f), "b: point 1, field \"Visibility\": 0 is not a positive number"},
        {Patched(0, 44, std::int32_t{2}), "b: point 0, field \"Right\": 2 is not -1 or the index of another point"},
        {Patched(0, 44, std::int32_t{0}), "b: point 0, field \"Right\": 0 is not -1 or the index of another point"},
        {Patched(1, 40, std::int32_t{-2}), "b: point 1, field \"Left\": -2 is not -1 or the index of another point"},
        {Patched(1, 49, std::uint8_t{7}), "b: point 1, field \"RequiresReaching\": 7 is not 0 or 1"},
    };
    for (const auto& fault : cases) {
        const auto read = SearchPointFile::Parse(fault.Bytes, "b");
        ASSERT_FALSE(read) << fault.Error;
        EXPECT_EQ(read.Message(), fault.Error);
    }
}

// The crate is 1 high, which makes a low cover with a point at each end and none in the middle.
// The surface's navMeshFile decides where the baked points are looked for, so it and kBaked must
// keep the same folder and stem.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Navigation", "components": [
      { "type": "NavMeshSurface", "fields": { "navMeshFile": "navmesh/Yard.navmesh" } } ] },
  { "name": "Crate", "layer": 9, "position": [4, 0, 6], "components": [
      { "type": "BoxCollider", "fields": { "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true } },
      { "type": "Cover" } ] }
] })";

constexpr const char* kBaked = "navmesh/Yard.searchpoints";

struct BakedSceneTest : ::testing::Test {
    // KitScene registers the physics, kit and actor components but not the navigation ones, and
    // the scene names a NavMeshSurface. The registration therefore has to come before the first
    // Load.
    BakedSceneTest() { platform::RegisterNavigationComponents(scene.engine.GetRegistry()); }

    // The warnings about the baked file since the start.
    [[nodiscard]] std::vector<std::string> Warnings() {
        // Collects from the whole log, which keeps growing across reloads. The expected counts in
        // the test are therefore running totals, and an unchanged total means that the last load
        // gave no warning.
        std::vector<std::string> found;
        for (const auto& line : scene.engine.GetLog().Lines()) {
            if (line.Text.find("search points file") != std::string::npos) {
                found.push_back(line.Text);
            }
        }
        return found;
    }
    void Reload() {
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        ASSERT_TRUE(scene.engine.LoadScene("Yard"));
        scene.engine.Step();
    }
    [[nodiscard]] std::size_t PointCount() const { return scene.kit->SearchPoints().GeneratedPoints().Points.size(); }

    testing::KitScene scene{kScene};
};

TEST_F(BakedSceneTest, AMatchingFileIsTakenAStaleOrBrokenOneIsReportedAndReplacedByGeneratedPoints) {
    ASSERT_TRUE(scene.Load());
    scene.engine.Step();
    ASSERT_EQ(Warnings(), std::vector<std::string>{"Scene \"Yard\": search points file \"navmesh/Yard.searchpoints\" "
                                                   "navmesh/Yard.searchpoints: cannot be opened; generating them "
                                                   "instead"});
    ASSERT_EQ(PointCount(), 2u) << "the crate's ends";

    // A file with the scene's hash is taken as it stands: one point more than the scene gives.
    kit::BakedSearchPoints made = scene.kit->MakeSearchPoints();
    // The extra point marks the file's set: three points held means the file was taken, two means
    // they were generated. The hash stays as made because it describes the scene, not the list of
    // points.
    made.Points.emplace_back(glm::vec3(30.0f, 0.0f, 30.0f), false);
    scene.folder.Write(kBaked, SearchPointFile::Format(made.SourceHash, made.Points));
    Reload();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(PointCount(), 3u);

    // The points are still well formed, so the hash, off by one, is the only reason to turn the
    // file down.
    scene.folder.Write(kBaked, SearchPointFile::Format(made.SourceHash + 1, made.Points));
    Reload();
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings().back(), "Scene \"Yard\": search points file \"navmesh/Yard.searchpoints\" is out of "
                                 "date; generating them instead");
    EXPECT_EQ(PointCount(), 2u);

    // Thirty bytes keep the whole 20-byte header, with its matching hash and its count of 3, plus
    // 10 bytes of the first point. The length check then reports 20 + 3 * 52 = 176.
    scene.folder.Write(kBaked, SearchPointFile::Format(made.SourceHash, made.Points).substr(0, 30));
    Reload();
    ASSERT_EQ(Warnings().size(), 3u);
    EXPECT_EQ(Warnings().back(),
              "Scene \"Yard\": search points file \"navmesh/Yard.searchpoints\" "
              "navmesh/Yard.searchpoints: 30 bytes where 3 points take 176; generating them instead");
    EXPECT_EQ(PointCount(), 2u);
}

} // namespace
} // namespace kestrel::ai
