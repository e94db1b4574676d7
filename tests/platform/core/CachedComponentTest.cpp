// A cached find follows its object: copied with a component onto another object, it finds that
// object's component, not the source's.

#include "platform/core/CachedComponent.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kestrel::platform {
namespace {

class Part final : public Component {
public:
    static constexpr std::string_view kTypeName = "Part";
};

TEST(CachedComponent, ACopyLooksForTheComponentOfItsOwnObject) {
    Engine engine(testing::QuietSettings());
    SceneObject& first = engine.CreateObject("first");
    SceneObject& second = engine.CreateObject("second");
    Part& firstPart = first.AddComponent<Part>();
    Part& secondPart = second.AddComponent<Part>();
    CachedComponent<Part> cache;
    ASSERT_EQ(cache.Get(first, [&] { return first.FindComponent<Part>(); }), &firstPart);

    CachedComponent<Part> copied(cache);
    EXPECT_EQ(copied.Get(second, [&] { return second.FindComponent<Part>(); }), &secondPart);
    CachedComponent<Part> assigned;
    ASSERT_EQ(assigned.Get(second, [&] { return second.FindComponent<Part>(); }), &secondPart);
    assigned = cache;
    EXPECT_EQ(assigned.Get(first, [&] { return first.FindComponent<Part>(); }), &firstPart);
}

} // namespace
} // namespace kestrel::platform
