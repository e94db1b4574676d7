/*
 * Feeds hand-built values through the code that fills a Button's click list and checks what
 * arrives. FakeField answers the reader's FieldSource calls from a variant, and nested fields
 * report into one error list owned by the fixture. The first test goes through the registry,
 * finding the onClick field by name as scene loading would; the second calls ReadField directly on
 * a single binding. Both therefore judge a read by its return value, the data filled in and the
 * exact errors collected.
 */
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>
#include <vector>

// GCC 12 at -O2 takes the moved-from alternatives of the variant below for uninitialised reads.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace kestrel::platform {
namespace {

// A stored value as a scene file would hold it: text, an object reference, an array or a record.
class FakeField final : public FieldSource {
public:
    using Record = std::map<std::string, FakeField, std::less<>>;

    // Only the address of the error list is kept, so that vector must outlive this field and the
    // fields nested in it.
    FakeField(std::vector<std::string>& errors,
              std::variant<std::string, SceneObject*, std::vector<FakeField>, Record> value)
        : m_errors(&errors), m_value(std::move(value)) {}

    bool Read(std::string& out) override { return Take(out); }
    // The variant holds a raw pointer, so the value is taken as one and then wrapped. On a
    // mismatch out keeps what it had.
    bool ReadObject(Ref<SceneObject>& out) override {
        SceneObject* object = nullptr;
        if (!Take(object)) {
            return false;
        }
        out = Ref<SceneObject>(object);
        return true;
    }
    // A value that is not an array gives size 0 and false without reporting an error, unlike Take.
    bool ArraySize(std::size_t& size) override {
        auto* array = std::get_if<std::vector<FakeField>>(&m_value);
        size = array != nullptr ? array->size() : 0;
        return array != nullptr;
    }
    // Throws when the value is not an array or the index is past the end, so ask ArraySize first.
    FieldSource& Element(std::size_t index) override { return std::get<std::vector<FakeField>>(m_value).at(index); }
    // A value that is not a record behaves like a record lacking the member: null, with an error
    // only if it was required. The pointer returned points into this field and lasts no longer
    // than it.
    FieldSource* Member(std::string_view name, bool required) override {
        auto* record = std::get_if<Record>(&m_value);
        if (record != nullptr) {
            if (auto found = record->find(name); found != record->end()) {
                return &found->second;
            }
        }
        if (required) {
            Error("missing member \"" + std::string(name) + "\"");
        }
        return nullptr;
    }
    void Error(std::string_view message) override { m_errors->emplace_back(message); }

    bool Read(bool&) override { return Unsupported(); }
    bool Read(int&) override { return Unsupported(); }
    bool Read(float&) override { return Unsupported(); }
    bool Read(glm::vec2&) override { return Unsupported(); }
    bool Read(glm::vec3&) override { return Unsupported(); }
    bool Read(glm::vec4&) override { return Unsupported(); }
    bool Read(glm::quat&) override { return Unsupported(); }
    bool ReadComponent(Ref<Component>&, bool (*)(const Component&), std::string_view) override { return Unsupported(); }
    bool ReadAsset(Ref<Object>&, AssetType) override { return Unsupported(); }

private:
    // T must be exactly one of the variant's alternatives or get_if does not compile, which is why
    // the other Read overloads go straight to Unsupported.
    template <class T> bool Take(T& out) {
        if (auto* held = std::get_if<T>(&m_value)) {
            out = *held;
            return true;
        }
        return Unsupported();
    }
    bool Unsupported() {
        Error("wrong kind of value");
        return false;
    }

    std::vector<std::string>* m_errors;
    std::variant<std::string, SceneObject*, std::vector<FakeField>, Record> m_value;
};

class ButtonBindingReadTest : public ::testing::Test {
protected:
    ButtonBindingReadTest() { RegisterPlatformComponents(engine.GetRegistry()); }

    FakeField Text(std::string text) { return FakeField(errors, std::move(text)); }
    // The target and component are always present; the flags drop one member each, so a test can
    // show which of the two may be absent.
    FakeField Binding(bool withOperation, bool withArgs) {
        FakeField::Record record{{"target", FakeField(errors, &target)}, {"component", Text("AudioSource")}};
        if (withOperation) {
            record.emplace("operation", Text("Play"));
        }
        if (withArgs) {
            record.emplace("args", FakeField(errors, std::vector<FakeField>{Text("1"), Text("two")}));
        }
        return FakeField(errors, std::move(record));
    }

    Engine engine{testing::QuietSettings()};
    SceneObject& target = engine.CreateObject("Speaker");
    std::vector<std::string> errors;
};

TEST_F(ButtonBindingReadTest, SceneDataFillsTheClickListThroughTheRegisteredField) {
    Button& button = engine.CreateObject("Play").AddComponent<Button>();
    // The second binding has no args, and the empty error list below shows that leaving them out
    // is accepted.
    FakeField onClick(errors, std::vector<FakeField>{Binding(true, true), Binding(true, false)});
    const ComponentField* field = engine.GetRegistry().Find("Button")->FindField("onClick");
    ASSERT_NE(field, nullptr);

    ASSERT_TRUE(field->Read(button, onClick));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(button.onClick.size(), 2u);
    EXPECT_EQ(button.onClick[0].Target.Get(), &target);
    EXPECT_EQ(button.onClick[0].Component, "AudioSource");
    EXPECT_EQ(button.onClick[0].Operation, "Play");
    EXPECT_EQ(button.onClick[0].Args, (std::vector<std::string>{"1", "two"}));
    EXPECT_TRUE(button.onClick[1].Args.empty());
}

TEST_F(ButtonBindingReadTest, MissingOperationIsReportedAndLeavesTheBindingAsItWas) {
    // The starting values differ from those in the broken record, which has a real target and
    // "AudioSource", so a partial write before the failure would show.
    ButtonBinding binding{Ref<SceneObject>(), "Kept", "Kept", {}};
    FakeField broken = Binding(false, true);
    EXPECT_FALSE(ReadField(broken, binding));
    EXPECT_EQ(errors, (std::vector<std::string>{"missing member \"operation\""}));
    EXPECT_EQ(binding.Component, "Kept");
    EXPECT_TRUE(binding.Target.IsNone());
}

} // namespace
} // namespace kestrel::platform
