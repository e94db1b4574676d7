// Scene files: what they build, how references resolve, templates, objects that survive scene
// changes, and the errors a broken file gives (the engine keeps the scene it had).

#include "platform/scenes/JsonSceneSource.h"

#include "platform/assets/AudioClip.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

// Fields of every kind a scene can set.
struct Probe : Component {
    // Scene files write this text as the "type" of a component, and error messages use it to name
    // the component.
    static constexpr std::string_view kTypeName = "Probe";
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    // Starts at zero so that an alpha of 1 after loading can only have been filled in by the
    // loader.
    glm::vec4 tint{0.0f};
    Ref<SceneObject> target;
    // Refers to a component, not an object: the file names an object and the loader looks for a
    // Probe on it.
    Ref<Probe> peer;
    Ref<Button> button;
    std::vector<Ref<SceneObject>> list;
    Ref<AudioClip> clip;
    // Not registered as a field, so no scene file can set it; it turns true when Start runs, which
    // tells live objects from templates.
    bool started = false;

    // Takes one whole number. A binding in a scene file has to give exactly one argument, written
    // as text, or the load is refused.
    void Ping(int amount) { count += amount; }

protected:
    void Start() override { started = true; }
};

// Game code that throws while a scene is built.
struct Thrower : Component {
    static constexpr std::string_view kTypeName = "Thrower";
    // Throwing in the constructor makes the failure happen while the object is half built.
    Thrower() { throw std::runtime_error("boom"); }
};

// A temporary assets folder and an engine that reads scenes from it. A test first writes the files
// it needs, then calls Start, then Load; Start has to come first because Load, ProbeOn and Errors
// all use the engine it makes. The constructor's files are defaults that a test may overwrite.
class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() {
        // Opening the source refuses a list that names a scene without a file, so all three scenes
        // get one below even where a test never loads them.
        m_folder.Write("scenes/build.json", R"({ "scenes": ["Good", "Bad", "Other"] })");
        // The single object Keep is what the broken-file tests look for after a failed load.
        m_folder.Write("scenes/Good.json",
                       R"({ "objects": [ { "name": "Keep", "components": [ { "type": "Probe" } ] } ] })");
        m_folder.Write("scenes/Bad.json", R"({ "objects": [] })");
        m_folder.Write("scenes/Other.json", R"({ "objects": [] })");
        // Scenes refer to this clip as "audio/theme", the path below resources without its ending.
        m_folder.Write("resources/audio/theme.json", R"({ "type": "AudioClip", "length": 2.5 })");
    }

    // Builds the engine on demand instead of in the constructor, so that a test can prepare the
    // folder beforehand. Component types are registered before any scene is loaded, since a type
    // that the registry does not know makes the load fail.
    Engine& Start() {
        EngineSettings settings = testing::QuietSettings();
        settings.AssetsDir = m_folder.Path();
        m_engine = std::make_unique<Engine>(settings);
        RegisterPlatformComponents(m_engine->GetRegistry());
        // The names given here are the keys a scene file uses under "fields"; the handler name is
        // what a binding gives as its "operation".
        m_engine->GetRegistry()
            .Register<Probe>()
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("button", &Probe::button)
            .Field("list", &Probe::list)
            .Field("clip", &Probe::clip)
            .Handler("Ping", &Probe::Ping);
        m_engine->GetRegistry().Register<Thrower>();
        auto source = JsonSceneSource::Open(m_folder.Path());
        EXPECT_TRUE(source) << source.Message();
        // A source that failed to open is reported above and not unwrapped; the engine then has no
        // scene source set.
        if (source) {
            m_engine->SetSceneSource(std::move(source).Value());
        }
        return *m_engine;
    }

    // Loads a scene the way the game does (asked for, then settled).
    Scene& Load(const std::string& name) {
        static_cast<void>(m_engine->LoadScene(name)); // the tests read failures from the log
        m_engine->Settle();
        // After a failed load this is still the previous scene, so callers check its name.
        return m_engine->GetActiveScene();
    }

    // Looks in the active scene alone, not among persistent objects. The path must lead to an
    // object with a Probe, because the result is a reference.
    Probe& ProbeOn(const std::string& path) {
        SceneObject* object = m_engine->GetActiveScene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        Probe* probe = object != nullptr ? object->FindComponent<Probe>() : nullptr;
        EXPECT_NE(probe, nullptr) << path;
        return *probe;
    }

    // Joins the error lines logged since the log was last cleared, one per line. Warnings and
    // notes are left out, so an empty text means that no error was logged.
    std::string Errors() const {
        std::string text;
        for (const LogLine& line : m_engine->GetLog().Lines()) {
            if (line.Level == LogLevel::Error) {
                text += line.Text + "\n";
            }
        }
        return text;
    }

    // Declared ahead of the engine so that the folder is made first and destroyed last, outliving
    // the engine that reads from it.
    testing::TempFolder m_folder;
    std::unique_ptr<Engine> m_engine;
};

TEST_F(SceneFiles, BuildsObjectsAndResolvesReferencesAnywhereInTheFile) {
    // Reader stands first and points at objects written after it, so its references can be
    // resolved only once those objects exist. The target is given as a path, the peer as an id
    // with "@", and the button as a record naming object and component.
    m_folder.Write("scenes/Good.json", R"(
    // Comments are allowed.
    {
        "objects": [
            {
                "name": "Reader",
                "components": [
                    {
                        "type": "Probe",
                        "fields": {
                            "count": 3, "speed": 2.5, "flag": true, "label": "hello",
                            "offset": [1, 2, 3], "tint": [0.5, 0.25, 1],
                            "target": "Canvas/Home/Play",
                            "peer": "@play",
                            "button": { "object": "Canvas/Home/Play", "component": "Button" },
                            "list": ["Canvas", "@play", null],
                            "clip": "audio/theme"
                        }
                    }
                ]
            },
            {
                "name": "Canvas", "tag": "UI", "layer": 5,
                "children": [
                    {
                        "name": "Home", "shown": false, "position": [0, 10, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                        "children": [
                            {
                                "name": "Play", "id": "play",
                                "components": [
                                    { "type": "Probe", "enabled": false },
                                    { "type": "Button", "fields": { "interactable": false, "onClick": [
                                        { "target": "@play", "component": "Probe", "operation": "Ping", "args": ["4"] }
                                    ] } }
                                ]
                            }
                        ]
                    }
                ]
            }
        ]
    })");
    Start();
    Scene& scene = Load("Good");
    ASSERT_EQ(scene.GetName(), "Good") << Errors();

    Probe& reader = ProbeOn("Reader");
    SceneObject* play = scene.FindByPath("Canvas/Home/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(reader.count, 3);
    EXPECT_FLOAT_EQ(reader.speed, 2.5f);
    EXPECT_TRUE(reader.flag);
    EXPECT_EQ(reader.label, "hello");
    EXPECT_EQ(reader.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(reader.tint, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f)); // alpha defaults to 1
    EXPECT_EQ(reader.target.Get(), play);
    // The field's type decides what "@play" means: here the Probe on that object, in the list of
    // objects below the object itself.
    EXPECT_EQ(reader.peer.Get(), play->FindComponent<Probe>());
    EXPECT_EQ(reader.button.Get(), play->FindComponent<Button>());
    ASSERT_EQ(reader.list.size(), 3u);
    EXPECT_EQ(reader.list[0].Get(), scene.FindByPath("Canvas"));
    EXPECT_EQ(reader.list[1].Get(), play);
    // A null entry keeps its place as an empty reference, so the list still has three items.
    EXPECT_TRUE(reader.list[2].IsNone());
    ASSERT_TRUE(reader.clip);
    EXPECT_FLOAT_EQ(reader.clip->GetLength(), 2.5f);

    SceneObject& canvas = *scene.FindByPath("Canvas");
    EXPECT_EQ(canvas.GetTag(), "UI");
    EXPECT_EQ(canvas.GetLayer(), 5);
    SceneObject& home = *scene.FindByPath("Canvas/Home");
    EXPECT_FALSE(home.IsShownSelf());
    // Play has no "shown" of its own; it is hidden because its parent Home is.
    EXPECT_FALSE(play->IsShownInHierarchy());
    EXPECT_EQ(home.GetTransform().GetLocalPosition(), glm::vec3(0, 10, 0));
    // Compared with a tolerance, since an angle read back from a rotation may differ by rounding.
    EXPECT_NEAR(home.GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(home.GetTransform().GetLocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(play->FindComponent<Probe>()->IsEnabled());

    const Button& button = *play->FindComponent<Button>();
    EXPECT_FALSE(button.interactable);
    ASSERT_EQ(button.onClick.size(), 1u);
    // The binding keeps the object as its target, although the file also names the component on
    // it.
    EXPECT_EQ(button.onClick[0].Target.Get(), play);
    EXPECT_EQ(button.onClick[0].Operation, "Ping");
    // Arguments stay text in the binding, even though Ping takes a number.
    EXPECT_EQ(button.onClick[0].Args, std::vector<std::string>{"4"});
    EXPECT_EQ(Errors(), "");
}

// Each broken file fails the load with a message naming the file, the object and the field; the
// engine stays on the scene it had and nothing of the broken one remains.
struct BrokenCase {
    // Also becomes part of the test's name, so labels must be unique and hold nothing but letters,
    // digits and underscores.
    const char* Label;
    const char* Scene; // contents of Bad.json; null for no file at all
    // Fragments that must all appear in the logged errors, in no set order.
    std::vector<std::string> Expected;
    // Defaults to null so that rows without a template can leave it out.
    const char* Template = nullptr; // contents of templates/Broken.json, when the case needs it

    // Test names in CTest show the label, not the bytes of the case.
    friend void PrintTo(const BrokenCase& value, std::ostream* out) { *out << value.Label; }
};

// Joins the fixture with one row of the table per test, so each broken file gets its own folder
// and engine.
class BrokenSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFiles, FailWithAClearErrorAndKeepTheOldScene) {
    const BrokenCase& broken = GetParam();
    // Files are written before Start because opening the source already checks that each listed
    // scene has one.
    if (broken.Scene != nullptr) {
        m_folder.Write("scenes/Bad.json", broken.Scene);
    }
    if (broken.Template != nullptr) {
        m_folder.Write("templates/Broken.json", broken.Template);
    }
    Start();
    if (broken.Scene == nullptr) {
        std::filesystem::remove(m_folder.Path() / "scenes" / "Bad.json"); // gone since the build list was read
    }
    // Good is loaded first so that there is a scene to fall back on. The reference to Keep would
    // become empty if that object were destroyed, even if an equal one were built in its place.
    Load("Good");
    Ref<SceneObject> keep(m_engine->GetActiveScene().FindByPath("Keep"));
    ASSERT_TRUE(keep);

    Scene& after = Load("Bad");
    EXPECT_EQ(after.GetName(), "Good");
    EXPECT_TRUE(keep);
    // Good holds one object, so a count of 1 shows that nothing from Bad was added.
    EXPECT_EQ(after.Objects().size(), 1u);
    const std::string errors = Errors();
    EXPECT_NE(errors.find("Cannot load scene \"Bad\""), std::string::npos) << errors;
    for (const std::string& expected : broken.Expected) {
        EXPECT_NE(errors.find(expected), std::string::npos) << "missing \"" << expected << "\" in: " << errors;
    }
    m_engine->RunFrames(2); // the old scene goes on running
    EXPECT_TRUE(keep->FindComponent<Probe>()->started);
}

// Messages place an error by object path, then component, then field. Components and list items
// count from 0: "component 1" in UnknownComponentType is the second, after Probe, and "list[1]" is
// "@nobody", after "A". IntOutOfRange uses 4294967296, which is 2 to the power 32 and too large
// for a 32-bit int, while LayerOutOfRange uses 32 as a layer number that is refused.
// BrokenTemplateFile asks for the same broken template twice, so one error is spelled out and the
// other is counted as "1 more". Changing the wording of a message means changing its fragment
// here.
const BrokenCase kBrokenCases[] = {
    {"MalformedJson", R"({ "objects": [ { "name": "A" ] })", {"Bad.json: malformed JSON", "line 1"}},
    {"MissingFile", nullptr, {"Bad.json: file not found"}},
    {"KeyWrittenTwice",
     R"({ "objects": [ { "name": "A", "position": [0, 0, 0], "position": [1, 0, 0] } ] })",
     {"Bad.json: the key \"position\" is written twice in one record"}},
    {"NameWithASlash",
     R"({ "objects": [ { "name": "A/B" } ] })",
     {"the name \"A/B\" may not contain '/' or control characters"}},
    {"NameWithANul",
     R"({ "objects": [ { "name": "A", "children": [ { "name": "B\u0000C" } ] } ] })",
     {"a child of \"A\": the name \"B\\x00C\" may not contain"}},
    {"NotARecord", R"([1, 2])", {"Bad.json", "expected a record"}},
    {"UnknownComponentType",
     R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
        "components": [ { "type": "Probe" }, { "type": "Nope" } ] } ] } ] })",
     {"Bad.json: object \"A/B\", component 1: unknown component type \"Nope\""}},
    {"UnknownField",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "cuont": 1 } } ] } ] })",
     {"Bad.json: object \"A\", component Probe, field \"cuont\": unknown field", "count"}},
    {"WrongValueKind",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "count": "three" } } ] } ] })",
     {"object \"A\", component Probe, field \"count\": expected a whole number, found the text \"three\""}},
    {"FloatForInt",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "count": 1.5 } } ] } ] })",
     {"field \"count\": expected a whole number"}},
    {"IntOutOfRange",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "count": 4294967296 } } ] } ] })",
     {"field \"count\"", "does not fit"}},
    {"ShortVector",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "offset": [1, 2] } } ] } ] })",
     {"field \"offset\": expected [x, y, z]"}},
    {"DanglingPath",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "target": "A/Missing" } } ] } ] })",
     {"object \"A\", component Probe, field \"target\": no object at path \"A/Missing\""}},
    {"DanglingId",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "list": ["A", "@nobody"] } } ] } ] })",
     {"field \"list[1]\": no object has the id \"nobody\""}},
    {"ComponentNotThere",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "peer": "B" } } ] },
        { "name": "B" } ] })",
     {"field \"peer\": \"B\" has no Probe"}},
    {"MissingAsset",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "clip": "audio/none" } } ] } ] })",
     {"field \"clip\"", "audio/none"}},
    {"MissingTemplate",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "target": { "template": "Ghost" } } } ] } ] })",
     {"field \"target\": no template \"Ghost\""}},
    {"BrokenTemplateFile",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": {
        "list": [{ "template": "Broken" }, { "template": "Broken" }] } } ] } ] })",
     {"templates/Broken.json: object \"Broken/Inner\", component 0: unknown component type \"Nope\"",
      "(and 1 more error(s))"},
     R"({ "children": [ { "name": "Inner", "components": [ { "type": "Nope" } ] } ] })"},
    {"BindingTypo",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Button", "fields": { "onClick": [
        { "target": "A", "component": "Probe", "operation": "Ping", "argz": [] } ] } } ] } ] })",
     {"field \"onClick[0]\": unknown member \"argz\""}},
    {"BindingMissingMember",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Button", "fields": { "onClick": [
        { "target": "A", "operation": "Ping" } ] } } ] } ] })",
     {"field \"onClick[0]\": missing \"component\""}},
    {"BindingUnknownHandler",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Button", "fields": { "onClick": [
        { "target": "A", "component": "Probe", "operation": "Pong" } ] } } ] } ] })",
     {"field \"onClick[0]\": Probe has no handler \"Pong\""}},
    {"BindingWrongArity",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Button", "fields": { "onClick": [
        { "target": "A", "component": "Probe", "operation": "Ping" } ] } } ] } ] })",
     {"Probe.Ping takes 1 argument(s), the binding gives 0"}},
    {"UnknownObjectProperty",
     R"({ "objects": [ { "name": "A", "postion": [0, 0, 0] } ] })",
     {"object \"A\", \"postion\": unknown property"}},
    {"ObjectWithoutName",
     R"({ "objects": [ { "name": "A", "children": [ { "tag": "x" } ] } ] })",
     {"a child of \"A\": every object needs a \"name\""}},
    {"DuplicateId",
     R"({ "objects": [ { "name": "A", "id": "x" }, { "name": "B", "id": "x" } ] })",
     {"object \"B\", \"id\": the id \"x\" is given twice"}},
    {"PersistentChild",
     R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "persistent": true } ] } ] })",
     {"object \"A/B\", \"persistent\": only top-level objects"}},
    {"ThrowingComponent",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Thrower" } ] } ] })",
     {"Bad.json: loading failed: boom"}},
    {"LayerOutOfRange",
     R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
     {"object \"A\", \"layer\": 32 is not a layer"}},
};

// Makes one test per row, so a new row in the table needs no other code.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneFiles, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             return std::string(param.param.Label);
                         });

// A chain of objects depth levels deep, named L1, L2, ...
std::string NestedScene(int depth) {
    // For depth 2 the result is { "objects": [{ "name": "L1", "children": [{ "name": "L2",
    // "children": []}]}] }. The text is put together in two flat loops, so even 10,000 levels need
    // no recursion here.
    std::string text = R"({ "objects": [)";
    for (int level = 1; level <= depth; ++level) {
        // Doubled braces are how fmt writes a single one; the lone pair takes the level number.
        text += fmt::format(R"({{ "name": "L{}", "children": [)", level);
    }
    for (int level = 1; level <= depth; ++level) {
        // Each round closes one child list and then the object that holds it, from the innermost
        // outwards.
        text += "]}";
    }
    return text + "] }";
}

// Deep nesting used to overflow the stack (10,000 levels) and cost the square of the depth; it is
// refused past the documented depth with an error naming the file.
TEST_F(SceneFiles, ChildrenNestingPastTheLimitIsRefusedNamingTheFile) {
    // Taken from the loader's own constant, so the test follows if the limit is changed.
    const int limit = JsonSceneSource::kMaxDepth;
    // Exactly at the limit must still load without an error; Other then serves as the scene to be
    // kept in the loop below.
    m_folder.Write("scenes/Other.json", NestedScene(limit));
    Start();
    Load("Other");
    EXPECT_EQ(Errors(), "");
    // Builds "L1/L2/..." down to the last level, so finding it proves that the whole chain was
    // built and not cut short.
    std::string deepest = "L1";
    for (int level = 2; level <= limit; ++level) {
        deepest += fmt::format("/L{}", level);
    }
    EXPECT_NE(m_engine->GetActiveScene().FindByPath(deepest), nullptr);

    // The first depth is the smallest that must be refused, the second one far beyond it.
    for (const int depth : {limit + 1, 10000}) {
        // Written after the engine has started: scene files are read at each load, so one engine
        // can serve both depths.
        m_folder.Write("scenes/Bad.json", NestedScene(depth));
        Load("Bad");
        EXPECT_EQ(m_engine->GetActiveScene().GetName(), "Other") << depth;
        const std::string errors = Errors();
        EXPECT_NE(errors.find("Bad.json"), std::string::npos) << errors;
        EXPECT_NE(errors.find(fmt::format("objects nest deeper than {} levels", limit)), std::string::npos) << errors;
        // Without this the second round could pass on the messages left by the first.
        m_engine->GetLog().Clear();
    }
}

TEST_F(SceneFiles, ATemplateCopyIsShownAndPointsIntoItself) {
    // Enemy comes from the scene's own "templates" list, while Turret has a file of its own.
    // Enemy's Probe refers to its Gun by path and by id, and to World, which lies outside the
    // template.
    m_folder.Write("scenes/Good.json", R"({
        "objects": [
            { "name": "Spawner", "components": [ { "type": "Probe", "fields": {
                "target": { "template": "Enemy" }, "list": [{ "template": "Turret" }, { "template": "Turret" }] } } ] },
            { "name": "World" }
        ],
        "templates": [
            { "name": "Enemy", "children": [ { "name": "Gun", "id": "gun" } ],
              "components": [ { "type": "Probe", "fields": { "target": "Enemy/Gun", "list": ["@gun", "World"] } } ] }
        ]
    })");
    // The record has no "name": the template is called Turret after its file, and paths inside it
    // begin with that name.
    m_folder.Write("templates/Turret.json", R"({
        "components": [ { "type": "Probe", "fields": { "target": "Turret/Barrel", "label": "turret" } } ],
        "children": [ { "name": "Barrel" } ]
    })");
    Start();
    Load("Good");
    ASSERT_EQ(Errors(), "");
    // A step gives Start the chance to run, so that finding it not run on the template below means
    // something.
    m_engine->Step();

    Probe& spawner = ProbeOn("Spawner");
    ASSERT_TRUE(spawner.target);
    SceneObject& enemy = *spawner.target;
    EXPECT_FALSE(enemy.IsShownInHierarchy()); // templates never run
    EXPECT_FALSE(enemy.FindComponent<Probe>()->started);
    // Lookup by name passes over templates, even though the spawner holds a reference to one.
    EXPECT_EQ(m_engine->Find("Enemy"), nullptr);

    SceneObject& copy = m_engine->Copy(enemy);
    // The copy's Start runs in this step, not in the call to Copy that the test has just made.
    m_engine->Step();
    EXPECT_TRUE(copy.IsShownInHierarchy());
    Probe& copied = *copy.FindComponent<Probe>();
    EXPECT_TRUE(copied.started);
    ASSERT_TRUE(copied.target);
    // Comparing roots shows that the Gun belongs to the copy's tree; the name alone would fit the
    // template's Gun too.
    EXPECT_EQ(&copied.target->GetTransform().Root(), &copy.GetTransform()); // its own Gun, not the template's
    EXPECT_EQ(copied.target->GetName(), "Gun");
    // "@gun" and "Enemy/Gun" led to one object in the template, so both must lead to one object in
    // the copy as well.
    EXPECT_EQ(copied.list[0].Get(), copied.target.Get());
    EXPECT_EQ(copied.list[1].Get(), m_engine->Find("World")); // outside references stay

    // A template file named twice is loaded once.
    ASSERT_EQ(spawner.list.size(), 2u);
    EXPECT_EQ(spawner.list[0].Get(), spawner.list[1].Get());
    SceneObject& turret = m_engine->Copy(*spawner.list[0]);
    // A copy keeps the template's name with nothing added.
    EXPECT_EQ(turret.GetName(), "Turret");
    EXPECT_EQ(turret.FindComponent<Probe>()->label, "turret");
    EXPECT_EQ(turret.FindComponent<Probe>()->target->GetName(), "Barrel");
    EXPECT_TRUE(turret.FindComponent<Probe>()->target->GetTransform().IsChildOf(turret.GetTransform()));
}

TEST_F(SceneFiles, PersistentObjectsSurviveASceneChange) {
    // Manager survives the change and Local does not, so the reference between them crosses the
    // line that the change draws.
    m_folder.Write("scenes/Good.json", R"({ "objects": [
        { "name": "Manager", "persistent": true, "children": [ { "name": "Child" } ],
          "components": [ { "type": "Probe", "fields": { "target": "Local" } } ] },
        { "name": "Local" } ] })");
    m_folder.Write("scenes/Other.json", R"({ "objects": [ { "name": "There" } ] })");
    Start();
    Load("Good");
    ASSERT_EQ(Errors(), "");
    // The reference follows this very object, so a Manager built anew by the next scene would not
    // satisfy the check after the change.
    Ref<SceneObject> manager(m_engine->Find("Manager"));
    ASSERT_TRUE(manager);
    // A persistent object lives in a separate scene from the start, not moved there when the
    // active scene is replaced.
    EXPECT_EQ(&manager->GetScene(), &m_engine->GetPersistentScene());
    m_engine->Step();

    Load("Other");
    EXPECT_EQ(m_engine->GetActiveScene().GetName(), "Other");
    ASSERT_TRUE(manager);
    // Child is not marked persistent itself; it survives along with its parent.
    EXPECT_NE(m_engine->Find("Child"), nullptr);
    EXPECT_TRUE(manager->FindComponent<Probe>()->target.IsNone()); // it pointed into the old scene
    EXPECT_EQ(m_engine->Find("Local"), nullptr);
    EXPECT_NE(m_engine->Find("There"), nullptr);
}

// A failed load must not leave its persistent objects behind either.
TEST_F(SceneFiles, AFailedLoadKeepsNoneOfItsPersistentObjects) {
    // Manager stands ahead of the broken object, so a loader that handed it over before the whole
    // file was accepted would leave it behind.
    m_folder.Write("scenes/Bad.json", R"({ "objects": [
        { "name": "Manager", "persistent": true },
        { "name": "A", "components": [ { "type": "Nope" } ] } ] })");
    Start();
    Load("Good");
    Load("Bad");
    EXPECT_EQ(m_engine->GetActiveScene().GetName(), "Good");
    // Good has no persistent objects, so anything found here would have come from Bad.
    EXPECT_TRUE(m_engine->GetPersistentScene().Objects().empty());
    EXPECT_EQ(m_engine->Find("Manager"), nullptr);
}

// Opens the source without an engine, because the build list is read and checked before any scene
// is loaded.
TEST(SceneBuildList, ReadsTheOrderAndRejectsBrokenLists) {
    testing::TempFolder folder;
    const auto missing = JsonSceneSource::Open(folder.Path());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Message().find("build.json: file not found"), std::string::npos) << missing.Message();

    // Pairs of a build list and a fragment of the message it must give. A text in place of the
    // list gives the same message as an empty list.
    const std::pair<const char*, const char*> broken[] = {
        {R"({ "scenes": [] })", "at least one scene"},
        {R"({ "scenes": ["../etc"] })", "is not a scene name"},
        {R"({ "scenes": ["A", "A"] })", "listed twice"},
        {R"({ "scenes": "A" })", "at least one scene"},
        {R"({ "scenes": ["Splash", "Nowhere"] })", "\"Nowhere\" has no file"},
    };
    // These files exist before the broken lists are tried, so "A" twice fails for being repeated
    // and not for a missing file, and Nowhere is the one name in its list without a file.
    for (const char* name : {"Splash", "Home", "GamePlay", "A"}) {
        folder.Write(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
    }
    for (const auto& [text, expected] : broken) {
        // Overwrites the list of the round before; Open reads it afresh each time.
        folder.Write("scenes/build.json", text);
        const auto rejected = JsonSceneSource::Open(folder.Path());
        EXPECT_FALSE(rejected) << text;
        EXPECT_NE(rejected.Message().find(expected), std::string::npos) << rejected.Message();
    }

    folder.Write("scenes/build.json", R"({ "scenes": ["Splash", "Home", "GamePlay"] })");
    const auto source = JsonSceneSource::Open(folder.Path());
    ASSERT_TRUE(source) << source.Message();
    // The order must be the one written. Sorted by name it would begin with GamePlay, so this list
    // tells the two apart.
    EXPECT_EQ(source.Value()->BuildList(), (std::vector<std::string>{"Splash", "Home", "GamePlay"}));
}

} // namespace
} // namespace kestrel::platform
