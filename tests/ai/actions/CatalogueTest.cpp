// The catalogue's class list: every action and extension class is registered under its name with
// the metadata authors and the run time read — folder, outcome labels, success parameters, the
// one-shot mark, admitted extension classes, extension class — and makes objects with their
// documented defaults.

#include "ai/actions/ActionClasses.h"
#include "ai/actions/EventActions.h"
#include "ai/actions/FlowActions.h"
#include "ai/model/BaseAction.h"
#include "ai/model/BaseExtension.h"
#include "ai/model/ClassRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::ai {
namespace {

// What one action class is expected to be registered with. EveryActionCarriesItsRowsMetadata
// checks each column against the class's descriptor, so a change to a class's attributes needs the
// same change in its row.
struct Row {
    const char* Name;
    const char* Folder;
    const char* Success;
    const char* Failure;
    // True when the descriptor carries the one-shot attribute at all; its contents aren't
    // compared.
    bool Immediate;
    // Each letter is looked up on its own, so their order doesn't matter, but a letter left out
    // asserts that the class refuses that kind of extension.
    const char* Admits; // M, A, F, C
    // Compared as a list, so the order counts as well as the names.
    std::vector<std::string> Parameters;
};

// The table is built on the first call and shared from then on; the extension test also uses its
// size. Add a row here when an action without tests of its own joins the catalogue.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"Aim", "Aim", "", "", false, "MC", {}},
        {"Turn", "Aim", "Done", "", false, "MC", {}},
        {"TurnFrom", "Aim", "Done", "", false, "MC", {}},
        {"TurnTowards", "Aim", "Done", "", false, "MC", {}},
        {"SetAnimatorTrigger", "Animator", "Done", "", true, "", {}},
        {"SetAnimatorValue", "Animator", "Done", "", true, "", {}},
        {"AddTo", "Array", "Done", "", true, "", {}},
        {"RemoveFrom", "Array", "Done", "", true, "", {}},
        {"BurstFire", "Attack", "Done", "Can't", false, "MC", {}},
        {"Fire", "Attack", "", "Can't", false, "MC", {}},
        {"Reload", "Attack", "Done", "Can't", false, "MC", {}},
        {"ThrowGrenade", "Attack", "Attack", "", false, "MC", {}},
        {"PlayAudioAt", "Audio", "Done", "", true, "", {}},
        {"FollowWaypoints", "Complex", "", "None", false, "AFC", {}},
        {"LeaveCover", "Cover", "Done", "", true, "", {}},
        {"DetectActors", "Detect", "Found", "None", false, "MAFC", {"All", "Closest", "Average Position"}},
        {"DetectGrenades", "Detect", "Found", "None", false, "MAFC", {"All", "Closest", "Average Position"}},
        {"DetectSingleActor", "Detect", "Found", "None", false, "MAFC", {"Object"}},
        {"FreezeAboveLayers", "Layer", "Done", "", true, "", {}},
        {"UnfreezeAboveLayers", "Layer", "Done", "", true, "", {}},
        {"RestartLayer", "Layer", "", "", true, "", {}},
        {"RestartNode", "Layer", "", "", true, "", {}},
        {"Block", "Melee", "", "Can't", false, "MAC", {}},
        {"Hit", "Melee", "", "Can't", false, "MAC", {}},
        {"Activate", "Object", "Done", "Null", true, "", {}},
        {"Deactivate", "Object", "Done", "Null", true, "", {}},
        {"Instantiate", "Object", "Done", "Null", true, "", {"Object"}},
        {"InstantiateAt", "Object", "Done", "Null", true, "", {"Object"}},
        {"SetFieldOfView", "Property", "Done", "", true, "", {}},
        {"SetViewDistance", "Property", "Done", "", true, "", {}},
        {"QueryActors", "Query", "Found", "None", false, "MAFC", {"Array", "Closest", "Average Position"}},
        {"Roll", "Roll", "Done", "", false, "", {}},
        {"RollFrom", "Roll", "Done", "", false, "", {}},
        {"RollTowards", "Roll", "Done", "", false, "", {}},
        {"SetOffInvestigate", "Set Off", "Done", "", true, "", {}},
        {"SetOffSearch", "Set Off", "Done", "", true, "", {}},
        {"SetTarget", "Target", "Done", "", true, "", {}},
        {"SetTargetAt", "Target", "Done", "", true, "", {}},
        {"SetTargetPosition", "Target", "Done", "", true, "", {}},
        {"UnsetTarget", "Target", "Done", "", true, "", {}},
        {"SpreadTargetToFriends", "Target", "Success", "Nobody/no target", true, "", {}},
        {"ArmAnyGun", "Weapon", "Success", "Failure", false, "MAC", {}},
        {"ArmGun", "Weapon", "Success", "Failure", false, "MAC", {}},
        {"ArmMelee", "Weapon", "Success", "Failure", false, "MAC", {}},
        {"Disarm", "Weapon", "Done", "", false, "MAC", {}},
        {"ChanceIf", "", "Yes", "No", true, "", {}},
        {"Crouch", "", "", "", false, "MAF", {}},
        {"CustomAction", "", "Done", "", false, "", {}},
        {"GenerateEvent", "", "Done", "", true, "", {}},
        {"Hold", "", "", "", false, "MAFC", {}},
        {"If", "", "True", "False", true, "", {}},
        {"Log", "", "Done", "", true, "", {}},
        {"NextFrame", "", "Done", "", true, "", {}},
        {"SendEventInArea", "", "Done", "None", true, "", {}},
        {"SendEventTo", "", "Done", "Unable", true, "", {}},
        {"SetOff", "", "Done", "", true, "", {}},
        {"SetOffFor", "", "Done", "Unable", true, "", {}},
        {"SetOffInArea", "", "Done", "None", true, "", {}},
        {"SetValue", "", "Done", "", true, "", {}},
        {"Wait", "", "Done", "", false, "MAFC", {}},
    };
    return rows;
}

// Googletest makes a new fixture for each test, so every test starts from a registry filled once
// by RegisterActionClasses and can't see what another did to it.
class CatalogueTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the registry declared below is ready to be
    // filled.
    CatalogueTest() { RegisterActionClasses(registry); }
    ClassRegistry registry;
};

// Looks each row up by name, compares the descriptor column by column, then creates an object to
// show that the name also leads to a working factory.
TEST_F(CatalogueTest, EveryActionCarriesItsRowsMetadata) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.Name);
        const ClassDescriptor* type = registry.Find(row.Name);
        // Fatal because the pointer is dereferenced below; it ends the whole test, so rows after a
        // missing class go unchecked in that run.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Kind, AttachmentKind::Action);
        // Folder and the two outcome labels are optional pointers. A null one is compared as an
        // empty view, which is how the table writes a missing attribute.
        EXPECT_EQ(type->Folder ? type->Folder->Folder : std::string_view(), row.Folder);
        EXPECT_EQ(type->Success ? type->Success->Name : std::string_view(), row.Success);
        EXPECT_EQ(type->Failure ? type->Failure->Name : std::string_view(), row.Failure);
        EXPECT_EQ(type->Immediate.has_value(), row.Immediate);
        const std::string admits = row.Admits;
        // Each of the four questions is checked for yes and for no. "MC" demands move and crouch
        // and also refuses aim and fire, so an extension class admitted by mistake fails just like
        // one that is missing.
        EXPECT_EQ(BaseExtension::AllowsMove(*type), admits.find('M') != std::string::npos);
        EXPECT_EQ(BaseExtension::AllowsAim(*type), admits.find('A') != std::string::npos);
        EXPECT_EQ(BaseExtension::AllowsFire(*type), admits.find('F') != std::string::npos);
        EXPECT_EQ(BaseExtension::AllowsCrouch(*type), admits.find('C') != std::string::npos);
        // Only the names are gathered, in registered order. For DetectActors that is All, Closest,
        // Average Position, the order in which its result values come.
        std::vector<std::string> parameters;
        for (const SuccessParameterAttribute& parameter : type->SuccessParameters) {
            parameters.emplace_back(parameter.Name);
        }
        EXPECT_EQ(parameters, row.Parameters);
        // The table has no column for failure parameters because none of its classes has any; one
        // that gains some will fail here.
        EXPECT_TRUE(type->FailureParameters.empty());

        const std::unique_ptr<Attachment> made = registry.Create(row.Name);
        ASSERT_NE(made, nullptr);
        // Addresses are compared, not contents: the object must point at the very descriptor the
        // registry holds, not at an equal copy.
        EXPECT_EQ(&made->Descriptor(), type);
    }
}

// Extensions have fewer attributes to check than actions, so their table holds only the name and
// the class; the short name is worked out from the full one.
TEST_F(CatalogueTest, EveryExtensionCarriesItsClassAndShortName) {
    struct Extension {
        const char* Name;
        ExtensionClass Class;
    };
    const Extension extensions[] = {
        {"AimExtension", ExtensionClass::Aim},          {"TurnExtension", ExtensionClass::Aim},
        {"TurnFromExtension", ExtensionClass::Aim},     {"TurnTowardsExtension", ExtensionClass::Aim},
        {"BlockExtension", ExtensionClass::Fire},       {"HitExtension", ExtensionClass::Fire},
        {"FireExtension", ExtensionClass::AimAndFire},  {"BurstFireExtension", ExtensionClass::AimAndFire},
        {"CrouchExtension", ExtensionClass::Crouch},    {"MoveExtension", ExtensionClass::Move},
        {"MoveFromExtension", ExtensionClass::Move},    {"MoveToExtension", ExtensionClass::Move},
        {"MoveTowardsExtension", ExtensionClass::Move},
    };
    for (const Extension& extension : extensions) {
        SCOPED_TRACE(extension.Name);
        const ClassDescriptor* type = registry.Find(extension.Name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Kind, AttachmentKind::Extension);
        const auto made = registry.Create(extension.Name);
        // The pointer form of dynamic_cast gives null both when nothing was created and when the
        // object isn't a BaseExtension, so the next line covers both.
        const auto* object = dynamic_cast<const BaseExtension*>(made.get());
        ASSERT_NE(object, nullptr);
        // Class is asked of the object, not the descriptor, which is why one has to be created
        // first.
        EXPECT_EQ(object->Class(), extension.Class);
        const std::string name = extension.Name;
        // "Extension" is nine letters long: "AimExtension" has twelve, which leaves "Aim". A name
        // in the table must end in that word, since a shorter one would make the unsigned
        // subtraction wrap.
        EXPECT_EQ(object->Name(), name.substr(0, name.size() - 9));
    }
    // The whole catalogue: 75 actions and 14 extensions, those of cover, movement and search (their
    // own tests) with the rows above.
    EXPECT_EQ(registry.Classes().size(), 75u + 14u);
    // The tables hold 60 actions and 13 extensions, 73 in all, against the 89 above. The exact
    // count is the one to raise when a class is registered; this bound only catches tables that
    // outgrow the registry.
    EXPECT_GE(registry.Classes().size(), Rows().size() + std::size(extensions));
}

// Defaults are read from freshly created objects, as an author would get them before setting any
// field.
TEST_F(CatalogueTest, DefaultsOfTheCatalogue) {
    const auto area = registry.Create("SendEventInArea");
    // The reference form of dynamic_cast throws on a wrong type, which fails the test. The
    // reference looks into the object owned by area, so area has to stay alive while send is used.
    const auto& send = dynamic_cast<const SendEventInArea&>(*area);
    // Built-in values are told apart by negative IDs: the enumerator's number with its sign
    // turned.
    EXPECT_EQ(send.Center.ID, -static_cast<std::int32_t>(BuiltinValue::SelfPosition));
    // Exact comparison is fine for this and the other float defaults, since 10, 1 and 0.5 have
    // exact binary forms.
    EXPECT_EQ(send.Radius.Float(), 10.0f);
    EXPECT_EQ(send.Team.Team(), ActorTeam::Friendly);
    EXPECT_EQ(send.Event, AIEvent::Investigate);
    // The fields in catalogue order, the four payload slots last.
    std::vector<std::string> names;
    for (const FieldDescriptor& field : send.Descriptor().Fields) {
        names.emplace_back(field.Name);
    }
    // The full list in order is compared, so moving, renaming or adding a field in SendEventInArea
    // shows up here.
    EXPECT_EQ(names, (std::vector<std::string>{"Center", "Radius", "Team", "IncludeDead", "IncludeSelf", "Event",
                                               "Value0", "Value1", "Value2", "Value3"}));

    const auto wait = registry.Create("Wait");
    EXPECT_EQ(dynamic_cast<const Wait&>(*wait).Duration.Float(), 1.0f);
    const auto chance = registry.Create("ChanceIf");
    EXPECT_EQ(dynamic_cast<const ChanceIf&>(*chance).Fraction.Float(), 0.5f);
}

} // namespace
} // namespace kestrel::ai
