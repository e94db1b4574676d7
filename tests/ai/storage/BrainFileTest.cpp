// Brain files: the round trip of every registered class, the load order, object references and
// refused input.

#include "ai/storage/BrainFile.h"

#include "ai/kit/AIClasses.h"
#include "ai/model/Brain.h"
#include "ai/model/ClassRegistry.h"
#include "ai/storage/ObjectResolver.h"
#include "ai/storage/StorageFixtures.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace kestrel::ai {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A value unlike any class default, different for each slot so a field mix-up shows.
Value Distinct(int slot) {
    const auto f = static_cast<float>(slot);
    // The remainder picks the value's type, so neighbouring slots differ in type as well as
    // content: slot 1 gives "text 1", slot 2 an array of 2.0 and true, slot 3 a variable
    // reference, slot 4 the vector (4.5, -4, 0.25).
    switch (slot % 4) {
    case 0:
        return Value(glm::vec3(f + 0.5f, -f, 0.25f), ValueType::Vector3);
    case 1:
        return Value(fmt::format("text {}", slot));
    case 2: {
        // The elements have two types although the array is made with Float, so a round trip that
        // forced one type on them would change the text. The 2 matches the element count; the
        // reader refuses a count above it.
        auto elements = std::make_shared<std::vector<Value>>(std::vector<Value>{Value(f), Value(true)});
        return Value(elements, 2, ValueType::Float);
    }
    default:
        return Value::Variable(ValueType::Float, 3);
    }
}

// Sets every stored field of object to a non-default value, generically through its field list.
void SetEveryField(Attachment& object) {
    // Starts at 1, so the first field gets a text rather than the vector of slot 0.
    int slot = 1;
    for (const FieldDescriptor& field : object.Fields()) {
        // A new FieldKind needs a case here. Without one its fields would keep their defaults, and
        // the round trip could lose them unnoticed, since a fresh object has the same defaults.
        switch (field.Kind) {
        case FieldKind::Value:
            field.ValueIn(object) = Distinct(slot);
            break;
        case FieldKind::ValueArray:
            // Two elements from successive slots, so swapped or dropped elements show in the
            // stored text.
            field.ValueArrayIn(object) = {Distinct(slot), Distinct(slot + 1)};
            break;
        case FieldKind::VariableReference:
            field.VariableReferenceIn(object).ID = 3;
            break;
        case FieldKind::TriggerReference:
            field.TriggerReferenceIn(object).ID = 4;
            break;
        case FieldKind::Event:
            field.EventIn(object) = AIEvent::TargetTooClose;
            break;
        }
        ++slot;
    }
}

// Every class a brain may hold, registered into a fresh registry as the game does.
class EveryClass : public ::testing::TestWithParam<const ClassDescriptor*> {
public:
    // Built on the first call and kept until the program ends. The test parameters are pointers to
    // this registry's class descriptors, so it has to outlive the whole run; the shipped-file test
    // below reads with it too.
    static ClassRegistry& Registry() {
        static ClassRegistry registry;
        // The comma expression runs both registrations in order and then yields true. As the
        // initialiser of a function-local static it runs once, however often Registry() is called,
        // so no class is registered twice.
        static const bool filled = (detail::RegisterModelClasses(registry), RegisterAIClasses(registry), true);
        static_cast<void>(filled);
        return registry;
    }
};

// One brain holding a node of the class with every field set; stored, loaded and stored again.
TEST_P(EveryClass, RoundTripsWithNonDefaultFields) {
    const ClassDescriptor& type = *GetParam();
    Brain brain;
    brain.AddLayer("Base");
    brain.AddVariable(ValueType::Float, "Shared", VariableClass::Listed);
    std::unique_ptr<Attachment> object = type.Create();
    ASSERT_NE(object, nullptr);
    SetEveryField(*object);
    // A node without an action object, added whatever the class kind is, so that an extension has
    // a node to belong to.
    const std::int32_t host = brain.AddAction(0, 0, nullptr, {});
    std::int32_t id = 0;
    switch (type.Kind) {
    case AttachmentKind::Action:
        // The descriptor's Kind chooses the base class for the cast, so Kind and the real base
        // must agree: a mismatch makes dynamic_cast return null and the node would be added
        // without its object. Ownership passes from object to the brain here.
        id = brain.AddAction(0, 0, std::unique_ptr<BaseAction>(dynamic_cast<BaseAction*>(object.release())), {1, 2});
        break;
    case AttachmentKind::Expression:
        id = brain.AddExpression(0, 0, std::unique_ptr<BaseExpression>(dynamic_cast<BaseExpression*>(object.release())),
                                 {});
        break;
    case AttachmentKind::Extension:
        id = brain.AddExtension(host, std::unique_ptr<BaseExtension>(dynamic_cast<BaseExtension*>(object.release())));
        // Creating the extension and listing it on its node are separate steps; the host needs the
        // identifier that the first one returns.
        brain.GetAction(host)->AddExtension(id);
        break;
    }
    // Still 0 if the class kind matched no case above, which would leave a brain without the class
    // under test.
    ASSERT_GT(id, 0);

    const std::string first = StoreBrain(brain);
    BrainReadOptions options;
    options.Registry = &Registry();
    BrainReading reading = ReadBrain(first, options);
    ASSERT_THAT(reading.Problems, ::testing::IsEmpty());
    // Comparing texts checks every stored field without knowing the class. It works only because
    // SetEveryField ran first: a field lost on loading returns to its default and changes the
    // second text.
    EXPECT_EQ(StoreBrain(*reading.Brain), first);
    // The comparison above cannot see a spelling that writer and reader changed together, so the
    // stored form of the class name is pinned here: a class named Probe would be stored as
    // "Kestrel.AI.Probe, Kestrel.AI".
    EXPECT_THAT(first, HasSubstr(fmt::format("\"Kestrel.AI.{}, Kestrel.AI\"", type.Name)));
}

// Makes one test for each registered class, so a newly registered class is covered without an edit
// here. The class name becomes the test's suffix; googletest requires these to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registered, EveryClass,
                         ::testing::ValuesIn(EveryClass::Registry().Classes().begin(),
                                             EveryClass::Registry().Classes().end()),
                         [](const auto& named) { return std::string(named.param->Name); });

// Supplies read options whose registry knows Probe alone. Tests about other classes point
// options.Registry at a registry of their own, which must stay alive while the options are used,
// because only its address is held.
class BrainFileTest : public ::testing::Test {
protected:
    BrainFileTest() {
        registry.Register<test::Probe>();
        options.Registry = &registry;
        // A label for messages: the tests pass the text itself, and a refused load starts its
        // message with this name.
        options.Source = "brains/Test.json";
    }

    ClassRegistry registry;
    BrainReadOptions options;
};

TEST_F(BrainFileTest, LoadedFieldsAreTheStoredOnes) {
    Brain brain;
    brain.AddLayer("Base");
    auto probe = std::make_unique<test::Probe>();
    probe->Values = {Value(1.0f), Value(2.0f)};
    // No variable 9 exists in this brain, whose counter stands at 3. Loading keeps such a
    // reference as it is; reporting it is the work of CheckBrain.
    probe->Output.ID = 9;
    probe->Event = AIEvent::GetHit;
    const std::int32_t id = brain.AddAction(0, 0, std::move(probe), {10, 20});
    brain.TriggerInvestigation = false;
    brain.CommunicationDistance = 0.1f;

    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(StoreBrain(brain), options);
    ASSERT_TRUE(loaded) << loaded.Message();
    const Brain& back = *loaded.Value();
    EXPECT_FALSE(back.TriggerInvestigation);
    // Exact equality is meant: 0.1f has no finite binary form, so the writer must put out enough
    // digits to give the same float back.
    EXPECT_EQ(back.CommunicationDistance, 0.1f);
    EXPECT_EQ(back._id, brain._id);
    ASSERT_EQ(back.Layers.size(), 1U);
    EXPECT_EQ(back.Layers[0]->Actions.Ids(), std::vector<std::int32_t>{id});
    EXPECT_NE(back.Layers[0]->Entry->Init, 0);
    const auto* loadedProbe = dynamic_cast<const test::Probe*>(back.GetAction(id)->Action());
    ASSERT_NE(loadedProbe, nullptr);
    EXPECT_EQ(loadedProbe->Values.size(), 2U);
    EXPECT_EQ(loadedProbe->Output.ID, 9);
    EXPECT_EQ(loadedProbe->Event, AIEvent::GetHit);
    EXPECT_EQ(back.GetAction(id)->EditorPosition, glm::vec2(10, 20));
    EXPECT_EQ(back.GetNodeTrigger(back.GetAction(id)->SuccessTrigger)->Name, "Done");
}

// The brain's load hook runs after every node has its action: a class whose success outcome
// changed renames the node's success trigger and brings its parameter variables in line.
TEST_F(BrainFileTest, AChangedSuccessOutcomeRenamesItsTriggerAndAddsParameters) {
    // OldFinder and NewFinder share the stored name "Finder", so which registry is in the options
    // decides the class that the same text becomes.
    ClassRegistry before;
    before.Register<test::OldFinder>();
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t id = brain.AddAction(0, 0, std::make_unique<test::OldFinder>(), {});
    const std::string stored = StoreBrain(brain);

    ClassRegistry after;
    after.Register<test::NewFinder>();
    options.Registry = &after;
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(stored, options);
    ASSERT_TRUE(loaded) << loaded.Message();
    Brain& renamed = *loaded.Value();
    const NodeTrigger* success = renamed.GetNodeTrigger(renamed.GetAction(id)->SuccessTrigger);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->Name, "Found");
    ASSERT_EQ(success->Values.Count(), 2);
    // One new identifier for each added parameter. The brain was stored with the counter at 3
    // (Init 1, the action 2, Done 3), so Point and Distance bring it to 5.
    EXPECT_EQ(renamed._id, brain._id + 2);
    EXPECT_EQ(renamed.GetVariable(success->Values[0])->Name, "Point");
    EXPECT_EQ(renamed.GetVariable(success->Values[1])->Value.Type, ValueType::Float);

    // And back: the parameters go again, the counter stays where it got to.
    options.Registry = &before;
    platform::Result<std::shared_ptr<Brain>> again = LoadBrain(StoreBrain(renamed), options);
    ASSERT_TRUE(again) << again.Message();
    const NodeTrigger* done = again.Value()->GetNodeTrigger(again.Value()->GetAction(id)->SuccessTrigger);
    EXPECT_EQ(done->Name, "Done");
    EXPECT_EQ(done->Values.Count(), 0);
    // The counter stays at 5 although both parameter variables are gone, so their identifiers are
    // not handed out again to something else.
    EXPECT_EQ(again.Value()->_id, renamed._id);
    EXPECT_EQ(again.Value()->Variables.size(), brain.Variables.size());
}

// Floats read back exactly, the awkward ones included.
TEST_F(BrainFileTest, FloatsKeepTheirExactValue) {
    Brain brain;
    brain.AddLayer("Base");
    auto probe = std::make_unique<test::Probe>();
    // The values cover a sign that == ignores, a fraction without an exact binary form, an integer
    // beyond 2^24 (16777217 rounds to 16777216 as a float), a subnormal, a large magnitude, and
    // the infinity and NaN that JSON numbers cannot express.
    probe->Values = {Value(-0.0f),
                     Value(0.1f),
                     Value(16777217.0f),
                     Value(3e-39f),
                     Value(1e38f),
                     Value(std::numeric_limits<float>::infinity()),
                     Value(std::numeric_limits<float>::quiet_NaN())};
    brain.AddAction(0, 0, std::move(probe), {});
    const std::string stored = StoreBrain(brain);
    BrainReading reading = ReadBrain(stored, options);
    ASSERT_THAT(reading.Problems, ::testing::IsEmpty());
    // Text comparison also covers NaN, which is unequal to itself and would fail a comparison by
    // value.
    EXPECT_EQ(StoreBrain(*reading.Brain), stored);
    // Identifier 2 is the probe, as the layer's Init trigger took 1. The reference form of
    // dynamic_cast throws if the action is of another class.
    const auto& values = dynamic_cast<const test::Probe&>(*reading.Brain->GetAction(2)->Action()).Values;
    ASSERT_EQ(values.size(), 7U);
    // Checked by sign bit, because -0.0f == 0.0f holds and would hide a lost sign.
    EXPECT_TRUE(std::signbit(values[0].Float()));
    EXPECT_EQ(values[1].Float(), 0.1f);
    EXPECT_EQ(values[2].Float(), 16777217.0f);
    EXPECT_EQ(values[3].Float(), 3e-39f);
    EXPECT_EQ(values[4].Float(), 1e38f);
    EXPECT_TRUE(std::isinf(values[5].Float()));
    EXPECT_TRUE(std::isnan(values[6].Float()));
}

// An unknown class does not make LoadBrain fail: the node survives without an action object, and
// storing it again drops the class name. Whoever loads and saves with an incomplete registry
// therefore loses the class; CheckBrain is what names it.
TEST_F(BrainFileTest, AnUnresolvedClassLoadsAsASuperActionAndStoresWithoutItsType) {
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t id = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::string stored = StoreBrain(brain);

    ClassRegistry empty;
    options.Registry = &empty;
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(stored, options);
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_EQ(loaded.Value()->GetAction(id)->Action(), nullptr);
    const std::string again = StoreBrain(*loaded.Value());
    // Not needs no using-declaration: argument-dependent lookup finds it through the matcher type
    // that HasSubstr returns.
    EXPECT_THAT(again, Not(HasSubstr("Kestrel.AI.Probe")));
}

// The same resolver serves both directions: it turns a reference text into an object for the
// brain, and turns the object back into that text on storing. Both StoreBrain calls must be given
// it for the two texts to be comparable.
TEST_F(BrainFileTest, ObjectReferencesAreKeptThroughAResolver) {
    Brain brain;
    brain.AddLayer("Base");
    KeptReferences references;
    auto probe = std::make_unique<test::Probe>();
    probe->Position = Value(references.Resolve("asset:audio/menu_theme").Value());
    probe->Radius = Value(references.Resolve("scene:Gate").Value());
    brain.AddAction(0, 0, std::move(probe), {});
    const std::string stored = StoreBrain(brain, &references);
    EXPECT_THAT(stored, HasSubstr("\"Object\": \"asset:audio/menu_theme\""));

    options.Objects = &references;
    BrainReading reading = ReadBrain(stored, options);
    ASSERT_THAT(reading.Problems, ::testing::IsEmpty());
    EXPECT_EQ(StoreBrain(*reading.Brain, &references), stored);

    options.Objects = nullptr;
    // Without a resolver the reference becomes a reading problem that quotes it. The front problem
    // concerns the audio asset because Position comes before Radius in Probe's field list.
    EXPECT_THAT(ReadBrain(stored, options).Problems.front(), HasSubstr("asset:audio/menu_theme"));
}

// One refused input: a label for the failure trace, the text to load, and a part of the message
// that must appear after the file name.
struct BadInput {
    const char* Name;
    std::string Text;
    const char* Problem;
};

// A stored brain made bad in one place.
std::string Broken(const std::string& find, const std::string& replace) {
    // The cases rely on this brain's numbers: Init trigger 1, action 2, Done trigger 3, so _id is
    // 3, the Actions keys are [2] and the NodeTriggers keys are [1, 3].
    Brain brain;
    brain.AddLayer("Base");
    brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    std::string text = StoreBrain(brain);
    const std::size_t at = text.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    // Changes the first occurrence only. If the search text is missing, the failure is recorded
    // above and the text is returned unbroken, so a change in the writer's layout shows up here
    // rather than as a puzzling load result.
    return at == std::string::npos ? text : text.replace(at, find.size(), replace);
}

TEST_F(BrainFileTest, BadInputIsRefusedNamingTheFileAndTheFirstProblem) {
    // Each case crosses one limit. In the first, column 14 is the comma after the bracket, counted
    // from 1. 2147483647 still fits 32 bits but passes the counter's own limit of 1000000000.
    // Turning the type of the value 2 from 1 to 7 makes that 2 an array count with no elements
    // behind it. 1e300 fits a double but not a float.
    const std::vector<BadInput> cases = {
        {"not JSON", "{\n  \"Layers\": [,]\n}", "line 2, column 14: syntax error"},
        {"not an object", "[1, 2]", "a brain is a JSON object"},
        {"wrong type", Broken("\"Name\": \"Base\"", "\"Name\": 5"), "Layers[0].Name: expected a text"},
        {"huge integer", Broken("\"_id\": 3", "\"_id\": 99999999999"), "_id: integer outside the 32-bit range"},
        {"counter near the end of the range", Broken("\"_id\": 3", "\"_id\": 2147483647"),
         "_id: 2147483647 is outside 0 to 1000000000"},
        {"negative array count", Broken("\"Type\": 1, \"Vector\": {\"x\": 2", "\"Type\": 7, \"Vector\": {\"x\": -2"),
         "array count -2 is not a whole number from 0 to its 0 elements"},
        {"too large", std::string(kMaxBrainFileBytes + 1, ' '), "larger than 64 MiB"},
        {"array count beyond its elements", Broken("\"Type\": 1,", "\"Type\": 7,"),
         "array count 2 is not a whole number from 0 to its 0 elements"},
        {"enumeration out of range", Broken("\"Type\": 1,", "\"Type\": 99,"),
         "_serializedValues[2].Type: 99 is not one of 0 to 13"},
        {"deep nesting", std::string(100, '[') + std::string(100, ']'), "nested deeper than 64 levels"},
        {"keys and values differ", Broken("\"keys\": [2]", "\"keys\": [2, 3]"), "Actions: 2 keys but 1 values"},
        {"repeated key", Broken("\"keys\": [1, 3]", "\"keys\": [1, 1]"), "identifier 1 repeated"},
        {"key out of range", Broken("\"keys\": [2]", "\"keys\": [-2]"), "identifier -2 outside 1 to _id (3)"},
        {"float out of range", Broken("\"x\": 2", "\"x\": 1e300"), "Vector.x: number outside the range of a float"},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.Name);
        platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(bad.Text, options);
        // ASSERT, because Message() is read next and is meaningful only for a refused load; a
        // wrongly accepted case ends the test here.
        ASSERT_FALSE(loaded);
        EXPECT_THAT(loaded.Message(), StartsWith("brains/Test.json: "));
        EXPECT_THAT(loaded.Message(), HasSubstr(bad.Problem));
    }
}

// Two actions naming one outcome trigger (a file edited by hand, or a fuzzer's) each set it up for
// themselves on every load, so the file was never read back as written: the load is refused.
TEST_F(BrainFileTest, TwoActionsSharingAnOutcomeTriggerAreRefused) {
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t first = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t second = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t shared = brain.GetAction(first)->SuccessTrigger;
    std::string text = StoreBrain(brain);
    // The second action's trigger is 5 and the shared one is 3 (actions 2 and 4). With
    // single-digit identifiers the search text cannot match the start of a longer number.
    const std::string own = fmt::format("\"SuccessTrigger\": {}", brain.GetAction(second)->SuccessTrigger);
    ASSERT_NE(text.find(own), std::string::npos) << text;
    text.replace(text.find(own), own.size(), fmt::format("\"SuccessTrigger\": {}", shared));
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(text, options);
    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.Message(),
                HasSubstr(fmt::format("Actions: {} and {} share the outcome trigger {}", first, second, shared)));
}

// An outcome slot naming a node trigger that is not in the file used to keep its identifier; the
// next new outcome trigger of another action could then get that identifier, and the two actions
// shared one trigger, so the file read back differently from how it was written.
TEST_F(BrainFileTest, AnOutcomeSlotNamingNoTriggerGetsATriggerOfItsOwn) {
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t first = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t second = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    std::string text = StoreBrain(brain);
    // ASSERT_NE inside the lambda leaves the lambda only, so a missing text is reported while the
    // test body goes on.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        ASSERT_NE(text.find(from), std::string::npos) << text;
        text.replace(text.find(from), from.size(), to);
    };
    // The first action loses its trigger (the load makes a new one, with the next identifier); the
    // second names exactly that identifier, which no trigger of the file has.
    const std::int32_t next = brain._id + 1;
    // With the counter at 5, next is 6: the first action's slot goes from 3 to 0 and the second's
    // from 5 to 6. A load that trusted the 6 would then hand out 6 to the first action as well.
    replace(fmt::format("\"SuccessTrigger\": {}", brain.GetAction(first)->SuccessTrigger), "\"SuccessTrigger\": 0");
    replace(fmt::format("\"SuccessTrigger\": {}", brain.GetAction(second)->SuccessTrigger),
            fmt::format("\"SuccessTrigger\": {}", next));

    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(text, options);
    ASSERT_TRUE(loaded) << loaded.Message();
    const std::int32_t firstTrigger = loaded.Value()->GetAction(first)->SuccessTrigger;
    const std::int32_t secondTrigger = loaded.Value()->GetAction(second)->SuccessTrigger;
    EXPECT_NE(firstTrigger, 0);
    EXPECT_NE(secondTrigger, 0);
    EXPECT_NE(firstTrigger, secondTrigger);
    const std::string stored = StoreBrain(*loaded.Value());
    platform::Result<std::shared_ptr<Brain>> again = LoadBrain(stored, options);
    ASSERT_TRUE(again) << again.Message();
    // Compared with the text stored after the first load, not with the edited one, since loading
    // repairs the slots. What matters is that a repaired brain no longer changes on further loads.
    EXPECT_EQ(StoreBrain(*again.Value()), stored);
}

// A node trigger listing, among its parameter variables, the identifier of something else (here
// another action's outcome trigger) used to clear every reference to that thing when the load
// aligned the triggers, so the file read back differently from how it was written.
TEST_F(BrainFileTest, AParameterNamingNoVariableIsDropped) {
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t first = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t second = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t secondTrigger = brain.GetAction(second)->SuccessTrigger;
    // Appends the second action's trigger, 5, to the parameters of trigger 3. Done declares no
    // parameters, so aligning trigger 3 on load has a surplus entry to remove, and that removal
    // must leave 5 and its action's slot alone.
    brain.GetNodeTrigger(brain.GetAction(first)->SuccessTrigger)->Values.Append(secondTrigger);

    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(StoreBrain(brain), options);
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_EQ(loaded.Value()->GetAction(second)->SuccessTrigger, secondTrigger);
    EXPECT_NE(loaded.Value()->GetNodeTrigger(secondTrigger), nullptr);
    const std::string stored = StoreBrain(*loaded.Value());
    platform::Result<std::shared_ptr<Brain>> again = LoadBrain(stored, options);
    ASSERT_TRUE(again) << again.Message();
    EXPECT_EQ(StoreBrain(*again.Value()), stored);
}

// One identifier in two maps (a variable and a node trigger here) names two records; removing one
// at load cleared the other's every reference, so the file read back differently. It is refused.
TEST_F(BrainFileTest, AnIdentifierInTwoMapsIsRefused) {
    Brain brain;
    brain.AddLayer("Base");
    const std::int32_t action = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
    const std::int32_t trigger = brain.GetAction(action)->SuccessTrigger;
    const std::int32_t variable = brain.AddVariable(ValueType::Float, "Speed", VariableClass::Listed);
    std::string text = StoreBrain(brain);
    // The map's name and line layout are part of the search text, so the edit hits the keys of
    // Variables and no other map. The variable's key goes from 4 to 3, the identifier of the
    // action's Done trigger.
    const std::string variables = "\"Variables\": {\n    \"keys\": [" + std::to_string(variable) + "]";
    ASSERT_NE(text.find(variables), std::string::npos) << text;
    text.replace(text.find(variables), variables.size(),
                 "\"Variables\": {\n    \"keys\": [" + std::to_string(trigger) + "]");
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(text, options);
    ASSERT_FALSE(loaded);
    // Stops before the name of the other map, so the test does not depend on which of the two is
    // read first.
    EXPECT_THAT(loaded.Message(), HasSubstr(fmt::format("identifier {} repeated (also in ", trigger)));
}

TEST_F(BrainFileTest, SeveralProblemsAreCountedAfterTheFirst) {
    std::string text = Broken("\"Name\": \"Base\"", "\"Name\": 1");
    // Both lengths are those of the searched texts, 9 and 14 characters. Unlike Broken, a text
    // that is not found makes replace throw std::out_of_range, because npos lies past the end.
    text.replace(text.find("\"Init\": 1"), 9, "\"Init\": true");
    text.replace(text.find("\"Name\": \"Done\""), 14, "\"Name\": []");
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(text, options);
    ASSERT_FALSE(loaded);
    // Three values have the wrong type, so the message gives the layer's name in full and counts
    // the other two. Matching the whole message also fixes which problem comes first.
    EXPECT_EQ(loaded.Message(), "brains/Test.json: Layers[0].Name: expected a text (and 2 more problems)");
}

TEST_F(BrainFileTest, AHugeListIsRefusedBeforeParsing) {
    std::string text = "{\"Layers\": [";
    // Writes one zero more than the limit, and the closing 0 below adds another while keeping the
    // JSON valid: 1000002 elements for a limit of 1000000. At two bytes each the text is about 2
    // MB, far below the 64 MiB limit, so the element count is what refuses it.
    for (std::size_t i = 0; i <= kMaxBrainContainerElements; ++i) {
        text += "0,";
    }
    text += "0]}";
    platform::Result<std::shared_ptr<Brain>> loaded = LoadBrain(text, options);
    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.Message(), HasSubstr("more than 1000000 elements"));
}

} // namespace
} // namespace kestrel::ai

namespace kestrel::ai {
namespace {

// Every shipped brain file is in the canonical form, so formatting it leaves it byte-identical
// and a diff of an edited file shows only the edit.
TEST(ShippedBrainFiles, AreCanonical) {
    // KESTREL_ASSETS_DIR comes from the build as a string literal. directory_iterator does not
    // enter subfolders, and it throws if the folder does not exist.
    const std::filesystem::path folder = std::filesystem::path(KESTREL_ASSETS_DIR) / "brains";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ++files;
        platform::Result<std::string> text = ReadBrainText(entry.path());
        ASSERT_TRUE(text) << text.Message();
        // A resolver for each file, used for both reading and storing, so object references come
        // out as the texts they were read from.
        KeptReferences references;
        BrainReadOptions options;
        options.Registry = &EveryClass::Registry();
        options.Objects = &references;
        BrainReading reading = ReadBrain(text.Value(), options);
        // ASSERT stops at a file that cannot be read without problems, while the EXPECT below lets
        // the loop go on and report every file that is not in canonical form.
        ASSERT_THAT(reading.Problems, ::testing::IsEmpty());
        EXPECT_EQ(StoreBrain(*reading.Brain, &references), text.Value());
    }
    // Without this, a folder holding no .json file would pass the test with nothing compared.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace kestrel::ai
