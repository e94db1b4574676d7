// View distance in darkness, light and grass zones.

#include "platform/kit/ViewZone.h"

#include "KitFixture.h"
#include "platform/physics/BoxCollider.h"
#include "support/CaseNames.h"

#include <vector>

namespace kestrel::platform::testing {
namespace {

using kestrel::testing::PrintTo;

// One row of the table: the zones laid over the watcher, its state and the distance that must
// result.
struct ZoneCase {
    const char* name;
    std::vector<std::pair<ViewZoneKind, float>> zones; // kind and factor (below 0: the default)
    bool alerted;
    float expected; // for a base distance of 20
};

// WithParamInterface adds just the parameter; KitTest already brings the test base class, which
// TestWithParam would bring a second time.
class ViewZoneTest : public KitTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ViewZoneTest, ZonesAroundTheCharacterScaleItsViewDistance) {
    const ZoneCase& c = GetParam();
    for (const auto& [kind, factor] : c.zones) {
        SceneObject& zone = engine.CreateObject("zone");
        zone.SetLayer(KitLayers::kViewZoneLayer);
        auto& volume = zone.AddComponent<BoxCollider>();
        // Centred on the origin, where the watcher stands, so the zones of one row all overlap
        // there.
        volume.size = {10, 4, 10};
        volume.isTrigger = true;
        auto& view = zone.AddComponent<ViewZone>();
        view.Kind = kind;
        view.Factor = factor;
    }
    // A zone away from the character changes nothing.
    SceneObject& far = engine.CreateObject("far zone");
    far.SetLayer(KitLayers::kViewZoneLayer);
    far.GetTransform().SetPosition({15, 0, 15});
    far.AddComponent<BoxCollider>().isTrigger = true;
    // Were this zone counted, the open row would give 10 instead of 20.
    far.AddComponent<ViewZone>().Kind = ViewZoneKind::Darkness;

    SceneObject& watcher = Character("watcher", {0, 0, 0});
    // No frame runs between the set-up and this call, so the answer has to come from the zones as
    // they stand now.
    EXPECT_NEAR(MotorOf(watcher).GetViewDistance(20.0f, c.alerted), c.expected, 1e-4f) << c.name;
}

// The default factors are 0.5 for darkness and 0.7 for grass, and an alert gives 1.5. Factors
// multiply, as in 20 × 0.5 × 1.5 = 15 or 20 × 0.4 × 0.5 = 4, but light overrides darkness: the
// lamp gives 20 × 1.2 = 24, not 12.
INSTANTIATE_TEST_SUITE_P(
    Zones, ViewZoneTest,
    ::testing::Values(
        ZoneCase{"open", {}, false, 20.0f}, ZoneCase{"alerted", {}, true, 30.0f},
        ZoneCase{"darkness", {{ViewZoneKind::Darkness, -1.0f}}, false, 10.0f},
        ZoneCase{"dark and alerted", {{ViewZoneKind::Darkness, -1.0f}}, true, 15.0f},
        ZoneCase{"grass", {{ViewZoneKind::Grass, -1.0f}}, false, 14.0f},
        ZoneCase{"lamp in the dark", {{ViewZoneKind::Darkness, -1.0f}, {ViewZoneKind::Light, 1.2f}}, false, 24.0f},
        ZoneCase{"grass in the dark", {{ViewZoneKind::Darkness, 0.4f}, {ViewZoneKind::Grass, 0.5f}}, false, 4.0f}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kestrel::platform::testing
