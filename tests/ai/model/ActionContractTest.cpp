/*
 * Checks what extensions, actions and results report about themselves, without running any
 * behaviour. Two parameterised suites feed hand-made descriptors and results through a single test
 * body, while the remaining tests use plain descriptors or two small concrete classes. Those
 * classes hand StaticClass() to their base constructor, so an object and its class share one
 * descriptor, and the names, kinds and flags read back from the object come from that table.
 */
#include "ModelFixtures.h"
#include "ai/model/AIResult.h"
#include "ai/model/BaseAction.h"
#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "support/CaseNames.h"

#include <array>
#include <gtest/gtest.h>
#include <span>
#include <string_view>

namespace kestrel::ai {
namespace {

using kestrel::testing::PrintTo;

// Descriptors of imaginary classes, each with only the metadata a case needs.
ClassDescriptor Described(std::string_view name, std::span<const AllowAttribute> allows = {}) {
    // The allows span does not own its attributes, so the array behind it must outlive the
    // descriptor. The cases pass namespace-scope constexpr arrays, which live for the whole run.
    ClassDescriptor descriptor;
    descriptor.Name = name;
    descriptor.Allows = allows;
    return descriptor;
}

// The four flags are the expected answers for the attributes in allows; an attribute that is
// absent must read as false.
struct AllowCase {
    const char* name;
    std::span<const AllowAttribute> allows;
    bool move;
    bool aim;
    bool fire;
    bool crouch;
};

constexpr std::array<AllowAttribute, 1> kAimAndFire{AllowAimAndFireAttribute{}};
constexpr std::array<AllowAttribute, 2> kMoveCrouch{AllowMoveAttribute{}, AllowCrouchAttribute{}};
// The first entry says nothing about fire, so that lookup has to go on to the second entry and
// comes out true, while aim is already settled as false. The two answers are therefore found
// separately, even though one attribute can grant both.
constexpr std::array<AllowAttribute, 2> kAimDeniedThenBoth{AllowAimAttribute{false}, AllowAimAndFireAttribute{}};
constexpr std::array<AllowAttribute, 1> kFireOnly{AllowFireAttribute{}};

class AllowsTest : public ::testing::TestWithParam<AllowCase> {};

TEST_P(AllowsTest, ReadsTheAllowDescriptors) {
    const AllowCase& c = GetParam();
    const ClassDescriptor type = Described("Any", c.allows);
    EXPECT_EQ(BaseExtension::AllowsMove(type), c.move);
    EXPECT_EQ(BaseExtension::AllowsAim(type), c.aim);
    EXPECT_EQ(BaseExtension::AllowsFire(type), c.fire);
    EXPECT_EQ(BaseExtension::AllowsCrouch(type), c.crouch);
}

// The printed form of a case becomes the test's name, and GoogleTest accepts only unique names
// made of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, AllowsTest,
                         ::testing::Values(AllowCase{"None", {}, false, false, false, false},
                                           AllowCase{"AimAndFire", kAimAndFire, false, true, true, false},
                                           AllowCase{"MoveCrouch", kMoveCrouch, true, false, false, true},
                                           // The first aim descriptor decides, even when a later one allows.
                                           AllowCase{"FirstAimWins", kAimDeniedThenBoth, false, false, true, false},
                                           AllowCase{"FireOnly", kFireOnly, false, false, true, false}),
                         ::testing::PrintToStringParamName());

// MoveToExtension loses its last nine characters and leaves MoveTo, whereas plain Extension would
// leave nothing and stays whole. ExtensionMove shows that just the end of the name is looked at,
// and AExtension that one remaining character is enough.
TEST(ExtensionMetadataTest, NameDropsTheExtensionSuffixOnlyWhenSomethingRemains) {
    EXPECT_EQ(BaseExtension::GetName(Described("Extension")), "Extension");
    EXPECT_EQ(BaseExtension::GetName(Described("MoveToExtension")), "MoveTo");
    EXPECT_EQ(BaseExtension::GetName(Described("MaintainDistanceExtension")), "MaintainDistance");
    EXPECT_EQ(BaseExtension::GetName(Described("ExtensionMove")), "ExtensionMove");
    EXPECT_EQ(BaseExtension::GetName(Described("AExtension")), "A");
}

TEST(ExtensionMetadataTest, ClassDefaultsToMove) {
    ClassDescriptor type = Described("Aimer");
    EXPECT_EQ(BaseExtension::GetClass(type), ExtensionClass::Move);
    type.Extension = ExtensionAttribute{ExtensionClass::Crouch};
    EXPECT_EQ(BaseExtension::GetClass(type), ExtensionClass::Crouch);
}

// Its attribute is Aim rather than the default Move, so a class read from the descriptor can be
// told apart from the fallback.
class AimingExtension final : public BaseExtension {
public:
    AimingExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{.Name = "AimAtTargetExtension",
                                                .Kind = AttachmentKind::Extension,
                                                .Create = &CreateAttachment<AimingExtension>,
                                                .Extension = ExtensionAttribute{ExtensionClass::Aim}};
        return kClass;
    }
};

TEST(ExtensionMetadataTest, ObjectTakesNameAndClassFromItsDescriptor) {
    const AimingExtension extension;
    EXPECT_EQ(extension.Name(), "AimAtTarget");
    EXPECT_EQ(extension.Class(), ExtensionClass::Aim);
    // Compares addresses, not contents: the object must refer to the static descriptor itself and
    // not to a copy of it.
    EXPECT_EQ(&extension.Descriptor(), &AimingExtension::StaticClass());
}

class StrafeAction final : public BaseAction {
public:
    StrafeAction() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass() {
        // This array has to be static like the descriptor, because kClass.Allows still refers to
        // it after StaticClass() has returned.
        static constexpr std::array<AllowAttribute, 2> kAllows{AllowMoveAttribute{}, AllowAimAndFireAttribute{}};
        static constexpr ClassDescriptor kClass{.Name = "Strafe",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<StrafeAction>,
                                                .Allows = kAllows};
        return kClass;
    }
    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override {
        return AIResult::Hold(0.0f);
    }
};

TEST(ActionContractTest, FlagsComeFromTheClassDescriptor) {
    const StrafeAction action;
    EXPECT_TRUE(action.AllowMoveExtension());
    EXPECT_TRUE(action.AllowAimExtension());
    EXPECT_TRUE(action.AllowFireExtension());
    // Neither of Strafe's two attributes mentions crouching, and a missing attribute counts as a
    // refusal.
    EXPECT_FALSE(action.AllowCrouchExtension());
}

struct ResultCase {
    const char* name;
    AIResult result;
    AIResultType type;
    float time;
    std::size_t valueCount;
    bool canHold;
};

std::vector<Value> OneValue() {
    return {Value(1.0f)};
}

class AIResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(AIResultTest, Fields) {
    const ResultCase& c = GetParam();
    EXPECT_EQ(c.result.Type, c.type);
    // The times are passed through without arithmetic, so exact float comparison is sufficient.
    EXPECT_EQ(c.result.Time, c.time);
    EXPECT_EQ(c.result.Values.size(), c.valueCount);
    EXPECT_EQ(c.result.CanHold, c.canHold);
}

// Whether a result can hold follows from how it was made: the forms that take a time and the two
// OrHold factories set the flag, while a bare type or a type with values leaves it false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AIResultTest,
    ::testing::Values(
        ResultCase{"Default", AIResult(), AIResultType::Nothing, 0.0f, 0, false},
        ResultCase{"TypeOnly", AIResult(AIResultType::TimeOut), AIResultType::TimeOut, 0.0f, 0, false},
        ResultCase{"TypeAndTime", AIResult(AIResultType::Success, 2.0f), AIResultType::Success, 2.0f, 0, true},
        ResultCase{"TypeAndValues", AIResult(AIResultType::Failure, OneValue()), AIResultType::Failure, 0.0f, 1, false},
        // The time argument is not stored.
        ResultCase{"ValuesAndTime", AIResult(AIResultType::Success, OneValue(), 5.0f), AIResultType::Success, 0.0f, 1,
                   true},
        ResultCase{"Hold", AIResult::Hold(1.5f), AIResultType::Hold, 1.5f, 0, true},
        ResultCase{"Success", AIResult::Success(OneValue()), AIResultType::Success, 0.0f, 1, false},
        ResultCase{"Finish", AIResult::Finish(), AIResultType::Finish, 0.0f, 0, false},
        ResultCase{"SuccessOrHold", AIResult::SuccessOrHold(OneValue()), AIResultType::Success, 0.0f, 1, true},
        ResultCase{"FailureOrHold", AIResult::FailureOrHold(), AIResultType::Failure, 0.0f, 0, true}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kestrel::ai
