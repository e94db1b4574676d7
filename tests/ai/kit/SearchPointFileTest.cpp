// Baked search points: the text round trip, the faults a read names, and a scene load that takes
// the baked file only while it matches the scene (else warns and generates).

#include "ai/kit/SearchPointFile.h"

#include "ai/kit/KitScene.h"
#include "platform/navigation/NavigationComponents.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::ai {
namespace {

using kit::SearchPointFile;

std::vector<SearchPoint> TwoPoints() {
    SearchPoint first({1.25f, 0.1f, -3.0f}, false);
    first.HasNormal = true;
    first.Normal = {0.6f, 0.0f, 0.8f};
    first.ApproachPosition = {2.45f, 0.1f, -1.4f};
    first.Right = 1;
    SearchPoint second({-7.0f, 2.0f, 1.0f / 3.0f}, true);
    second.Visibility = 16.0f;
    second.Left = 0;
    return {first, second};
}

TEST(SearchPointFileTest, TextRoundTripsEveryField) {
    const std::vector<SearchPoint> points = TwoPoints();
    const auto read = SearchPointFile::Parse(SearchPointFile::Format(0x0123456789abcdefull, points), "baked.json");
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
    EXPECT_EQ(SearchPointFile::BesideNavMesh("navmesh/GamePlay.navmesh"), "navmesh/GamePlay.searchpoints.json");
}

TEST(SearchPointFileTest, AReadNamesTheFilePointAndFieldOfTheFirstFault) {
    const std::string good = SearchPointFile::Format(1, TwoPoints());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string Text;
        std::string Error;
    } cases[] = {
        {"{", "b.json: not JSON: "},
        {"[]", "b.json: not a JSON object"},
        {replaced("\"Version\": 1", "\"Version\": 2"), "b.json: field \"Version\": wants 1"},
        {replaced("0000000000000001", "00000000000001"), "b.json: field \"SourceHash\": wants 16 hexadecimal digits"},
        {replaced("0000000000000001", "000000000000000g"), "b.json: field \"SourceHash\": wants 16 hexadecimal digits"},
        {replaced("\"Points\": [", "\"Points\": {"), "b.json: not JSON: "},
        {replaced("[1.25, 0.1, -3]", "[1.25, 0.1]"),
         "b.json: point 0, field \"Position\": wants an array of three numbers"},
        {replaced("\"HasNormal\": true", "\"HasNormal\": 1"),
         "b.json: point 0, field \"HasNormal\": wants true or false"},
        {replaced("\"Visibility\": 16", "\"Visibility\": 0"),
         "b.json: point 1, field \"Visibility\": wants a positive number"},
        {replaced("\"Right\": 1", "\"Right\": 2"),
         "b.json: point 0, field \"Right\": 2 is not -1 or the index of another point"},
        {replaced("\"Right\": 1", "\"Right\": 0"),
         "b.json: point 0, field \"Right\": 0 is not -1 or the index of another point"},
        {replaced(", \"RequiresReaching\": true", ""),
         "b.json: point 1, field \"RequiresReaching\": wants true or false"},
    };
    for (const auto& fault : cases) {
        const auto read = SearchPointFile::Parse(fault.Text, "b.json");
        ASSERT_FALSE(read) << fault.Text;
        EXPECT_EQ(read.Message().substr(0, fault.Error.size()), fault.Error) << read.Message();
    }
}

constexpr const char* kScene = R"({ "objects": [
  { "name": "Navigation", "components": [
      { "type": "NavMeshSurface", "fields": { "navMeshFile": "navmesh/Yard.navmesh" } } ] },
  { "name": "Crate", "layer": 9, "position": [4, 0, 6], "components": [
      { "type": "BoxCollider", "fields": { "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true } },
      { "type": "Cover" } ] }
] })";

constexpr const char* kBaked = "navmesh/Yard.searchpoints.json";

struct BakedSceneTest : ::testing::Test {
    BakedSceneTest() { platform::RegisterNavigationComponents(scene.engine.GetRegistry()); }

    // The warnings about the baked file since the start.
    [[nodiscard]] std::vector<std::string> Warnings() {
        std::vector<std::string> found;
        for (const auto& line : scene.engine.GetLog().Lines()) {
            if (line.Text.find("search points file") != std::string::npos) {
                found.push_back(line.Text);
            }
        }
        return found;
    }
    void Reload() {
        ASSERT_TRUE(scene.engine.LoadScene("Yard"));
        scene.engine.Step();
    }
    [[nodiscard]] std::size_t PointCount() const { return scene.kit->SearchPoints().GeneratedPoints().Points.size(); }

    testing::KitScene scene{kScene};
};

TEST_F(BakedSceneTest, AMatchingFileIsTakenAStaleOrBrokenOneIsReportedAndReplacedByGeneratedPoints) {
    ASSERT_TRUE(scene.Load());
    scene.engine.Step();
    ASSERT_EQ(Warnings(),
              std::vector<std::string>{"Scene \"Yard\": search points file \"navmesh/Yard.searchpoints.json\" "
                                       "navmesh/Yard.searchpoints.json: cannot be opened; generating them "
                                       "instead"});
    ASSERT_EQ(PointCount(), 2u) << "the crate's ends";

    // A file with the scene's hash is taken as it stands: one point more than the scene gives.
    kit::BakedSearchPoints made = scene.kit->MakeSearchPoints();
    made.Points.emplace_back(glm::vec3(30.0f, 0.0f, 30.0f), false);
    scene.folder.Write(kBaked, SearchPointFile::Format(made.SourceHash, made.Points));
    Reload();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(PointCount(), 3u);

    scene.folder.Write(kBaked, SearchPointFile::Format(made.SourceHash + 1, made.Points));
    Reload();
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings().back(), "Scene \"Yard\": search points file \"navmesh/Yard.searchpoints.json\" is out of "
                                 "date; generating them instead");
    EXPECT_EQ(PointCount(), 2u);

    scene.folder.Write(kBaked, "{\"Version\": 1}");
    Reload();
    ASSERT_EQ(Warnings().size(), 3u);
    EXPECT_EQ(Warnings().back(), "Scene \"Yard\": search points file \"navmesh/Yard.searchpoints.json\" "
                                 "navmesh/Yard.searchpoints.json: field \"SourceHash\": wants 16 hexadecimal digits; "
                                 "generating them instead");
    EXPECT_EQ(PointCount(), 2u);
}

} // namespace
} // namespace kestrel::ai
