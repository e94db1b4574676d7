/*
 * Builds a scene's objects and components from JSON files. Opening the source checks the list of
 * scene names; loading a scene runs one short-lived SceneReader over that scene's file. Its first
 * pass creates objects and components and queues their field records, and its second pass reads
 * the queue through JsonFieldSource nodes, when the objects that references name exist. A template
 * file is parsed at the first reference to it, which lengthens the queue while it is being worked
 * off. Errors inside a scene are counted and the first is kept, so one bad object does not hide
 * how many others there are.
 */
#include "platform/scenes/JsonSceneSource.h"

// Sections:
//   1. Files and names
//   2. Documents: one parsed file with its roots, ids and templates
//   3. JsonFieldSource: the FieldSource over one JSON value
//   4. SceneReader: the two passes over a scene file (and the template files it names)
//   5. JsonSceneSource

#include "platform/assets/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFile.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

namespace kestrel::platform {

namespace {

using Json = nlohmann::json;

// --- 1. Files and names ------------------------------------------------------------------------

// Scene and template names become file names, so they stay plain: no folders, no climbing out.
bool IsPlainName(std::string_view name) {
    // The empty test must come first, since front() needs a character. Refusing a leading dot
    // rules out "." and "..", and refusing '/' and '\' below keeps a name such as "a/b" from
    // reaching another folder; "Mission 1.5" passes.
    if (name.empty() || name.front() == '.' || name.front() == ' ') {
        return false;
    }
    // The ranges are spelled out for ASCII, so the answer does not depend on the locale. Accented
    // letters are refused, because their UTF-8 bytes lie outside these ranges.
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Words the "found ..." half of an error message. A null pointer stands for a value that is not
// there, unlike a JSON null that was written. Arrays and records are only summed up, to keep the
// message short: [1, 2] becomes "an array of 2".
std::string Describe(const Json* value) {
    if (value == nullptr) {
        return "nothing";
    }
    switch (value->type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value->dump();
    case Json::value_t::string:
        return "the text " + value->dump();
    case Json::value_t::array:
        return fmt::format("an array of {}", value->size());
    case Json::value_t::object:
        return "a record";
    default:
        return "an unreadable value";
    }
}

// Reads and parses one file; the error names the file and, for bad JSON, where in it.
Result<Json> ParseFile(const std::filesystem::path& file) {
    const Result<std::string> text = ReadTextFile(file);
    if (!text) {
        return text.GetStatus();
    }
    // The parser keeps the last of two equal keys in one record without a word; a level designer
    // who wrote a field twice means one of them, so that is an error.
    std::vector<std::set<std::string, std::less<>>> keysOfOpenRecords;
    std::string repeated;
    // Keeps one set of keys for each record that is still open, the innermost last, so equal keys
    // clash only within the same record. For {"a": {"b": 1}, "b": 2} the inner set holds b and is
    // dropped at the closing brace, and the outer b then joins a without a clash. Only the first
    // repeat is remembered.
    const Json::parser_callback_t watchKeys = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keysOfOpenRecords.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !keysOfOpenRecords.empty()) {
            keysOfOpenRecords.pop_back();
        } else if (event == Json::parse_event_t::key && !keysOfOpenRecords.empty() && repeated.empty() &&
                   !keysOfOpenRecords.back().insert(parsed.get<std::string>()).second) {
            repeated = parsed.get<std::string>();
        }
        // Returning false would make the parser discard the value; this callback only watches.
        return true;
    };
    try {
        // Exceptions are switched on here, so malformed text leaves through the catch below. The
        // repeated key is looked at only after the whole text has parsed, which means a syntax
        // error is reported in preference to it.
        Json parsed = Json::parse(text.Value(), watchKeys, true, /*ignore_comments=*/true);
        if (!repeated.empty()) {
            return Status::Error(fmt::format("{}: the key \"{}\" is written twice in one record", file.string(),
                                             repeated.size() > 40 ? repeated.substr(0, 40) + "..." : repeated));
        }
        return parsed;
    } catch (const Json::exception& parseError) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string_view what = parseError.what();
        if (const auto tagEnd = what.find("] "); what.starts_with('[') && tagEnd != std::string_view::npos) {
            what.remove_prefix(tagEnd + 2);
        }
        return Status::Error(fmt::format("{}: malformed JSON: {}", file.string(), what));
    }
}

// A name as an error message shows it: control characters as \xNN.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there,
        // count as less than 0x20 and be shown as escapes. A tab comes out as \x09, and a letter
        // stays as it is.
        if (static_cast<unsigned char>(c) < 0x20) {
            shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
        } else {
            shown += c;
        }
    }
    return shown;
}

// Unknown keys of a record: the first one not in allowed, or empty.
std::string UnknownKey(const Json& record, std::initializer_list<std::string_view> allowed) {
    // The record must be a JSON object. Its keys are stored sorted, so of two unknown keys the
    // alphabetically first is reported, not the one written first.
    for (const auto& item : record.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            return item.key();
        }
    }
    return {};
}

// --- 2. Documents ------------------------------------------------------------------------------

// One parsed file. Paths and ids in a file resolve within that file only: a scene file sees its
// objects and its own templates, a template file sees its own object tree.
struct Document {
    std::filesystem::path File;
    // Queued field records and the nodes of a running read point into this tree, so it must not be
    // changed once the file has been parsed.
    Json Data;
    // Objects are owned by the scene; nothing is destroyed while a load runs.
    std::vector<SceneObject*> Roots;
    // Keys are stored without the '@' that a reference puts in front.
    std::unordered_map<std::string, SceneObject*> Ids;
    std::unordered_map<std::string, SceneObject*> Templates; // the scene file's "templates" by name
};

// A component whose fields wait for the second pass.
struct PendingFields {
    // These are plain pointers that own nothing. The document, and with it the field record, lives
    // in the reader until the load ends; the component belongs to its object. ObjectPath serves
    // only for messages.
    Document* Doc;
    Component* Target;
    const ComponentType* Type;
    const Json* Fields;
    std::string ObjectPath;
};

// The source points back to its FieldRead, while FieldRead holds sources by value and so needs the
// full class. That is why the class comes first and its members that use the reader are defined
// further down.
class SceneReader;
struct FieldRead;

// --- 3. JsonFieldSource ------------------------------------------------------------------------

// One JSON value seen through FieldSource. value is null for an element past the end of an
// array, which reads as missing.
class JsonFieldSource final : public FieldSource {
public:
    // The node keeps a pointer to the read that made it, and does not own the JSON value; both
    // must outlive it.
    JsonFieldSource(FieldRead& read, const Json* value, std::string path)
        : m_read(&read), m_value(value), m_path(std::move(path)) {}

    bool Read(bool& out) override {
        // The readers of this class share one contract: on failure they return false, leave out as
        // it was and have reported why, so a component keeps its earlier value.
        if (!Expect(m_value != nullptr && m_value->is_boolean(), "true or false")) {
            return false;
        }
        out = m_value->get<bool>();
        return true;
    }

    bool Read(int& out) override {
        if (!Expect(m_value != nullptr && m_value->is_number_integer(), "a whole number")) {
            return false;
        }
        // The parser stores a non-negative whole number as unsigned and a negative one as signed,
        // so each is compared in its own type. Read as signed straight away, 18446744073709551615
        // could turn into -1 and pass. 3000000000 is refused because the largest int is
        // 2147483647, and -5 takes the second branch.
        const bool fits =
            m_value->is_number_unsigned()
                ? m_value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : m_value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      m_value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Error(fmt::format("{} does not fit a 32-bit whole number", m_value->dump()));
            return false;
        }
        // After the range test, both stored forms convert to the same value without loss.
        out = static_cast<int>(m_value->get<std::int64_t>());
        return true;
    }

    bool Read(float& out) override {
        float value = 0.0f;
        if (!Number(m_value, value)) {
            Expect(false, "a number");
            return false;
        }
        out = value;
        return true;
    }

    bool Read(std::string& out) override {
        if (!Expect(m_value != nullptr && m_value->is_string(), "a text in quotes")) {
            return false;
        }
        out = m_value->get<std::string>();
        return true;
    }

    // Writing through the address of x relies on the vector's components lying next to each other
    // in memory.
    bool Read(glm::vec2& out) override { return Numbers(&out.x, 2, 2, "[x, y]"); }
    bool Read(glm::vec3& out) override { return Numbers(&out.x, 3, 3, "[x, y, z]"); }
    bool Read(glm::vec4& out) override {
        // Starting from ones makes the fourth number optional: [0.5, 0, 0] gives (0.5, 0, 0, 1),
        // an opaque colour.
        glm::vec4 value{1.0f};
        if (!Numbers(&value.x, 3, 4, "[r, g, b] or [r, g, b, a]")) {
            return false;
        }
        out = value;
        return true;
    }
    bool Read(glm::quat& out) override {
        // Rotations are written as three angles, so four quaternion numbers are refused by the
        // count. The conversion is left to Transform.
        glm::vec3 degrees{0.0f};
        if (!Numbers(&degrees.x, 3, 3, "Euler angles in degrees [x, y, z]")) {
            return false;
        }
        out = Transform::QuatFromEuler(degrees);
        return true;
    }

    bool ReadObject(Ref<SceneObject>& out) override;
    bool ReadComponent(Ref<Component>& out, bool (*accepts)(const Component&), std::string_view typeName) override;
    bool ReadAsset(Ref<Object>& out, AssetType type) override;

    bool ArraySize(std::size_t& size) override {
        // No error is reported here. If the field's reader gives up because of this answer,
        // ReadPendingFields supplies a general message.
        if (m_value == nullptr || !m_value->is_array()) {
            return false;
        }
        size = m_value->size();
        return true;
    }
    FieldSource& Element(std::size_t index) override;
    FieldSource* Member(std::string_view name, bool required) override;
    void Error(std::string_view message) override;

    // After a successful read: a member of a record that nobody asked for is most likely a typo.
    void CheckUnknownMembers();

private:
    // Converts without reporting, so each caller can word its own error.
    static bool Number(const Json* value, float& out) {
        if (value == nullptr || !value->is_number()) {
            return false;
        }
        const double number = value->get<double>();
        // The range is tested while the number is still a double, because converting a double
        // beyond the float range is undefined behaviour. 1e39 is refused, since a float ends near
        // 3.4e38.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }

    bool Numbers(float* out, std::size_t minCount, std::size_t maxCount, std::string_view shape) {
        // Checks the shape as a whole before converting, so that the two kinds of mistake get
        // different messages: [1, "a", 3] is reported as the wrong shape, while [1, 2, 1e39] has
        // the right shape and is reported at element 2.
        const bool ok = m_value != nullptr && m_value->is_array() && m_value->size() >= minCount &&
                        m_value->size() <= maxCount &&
                        std::all_of(m_value->begin(), m_value->end(), [](const Json& v) { return v.is_number(); });
        if (!ok) {
            Error(fmt::format("expected {}, found {}", shape, Describe(m_value)));
            return false;
        }
        // The buffer keeps out untouched when a later element fails. It has room for four numbers,
        // so maxCount must not exceed 4.
        float values[4] = {};
        for (std::size_t i = 0; i < m_value->size(); ++i) {
            if (!Number(&(*m_value)[i], values[i])) {
                Error(fmt::format("element {} is out of range", i));
                return false;
            }
        }
        // Copies as many numbers as the file gave, not maxCount, so a fourth value preset by the
        // caller survives a list of three.
        std::copy(values, values + m_value->size(), out);
        return true;
    }

    // Hands the condition back so that a check and its message fit into one if. Called with false,
    // it only reports.
    bool Expect(bool ok, std::string_view wanted) {
        if (!ok) {
            Error(fmt::format("expected {}, found {}", wanted, Describe(m_value)));
        }
        return ok;
    }

    bool ResolveTarget(SceneObject*& out);

    FieldRead* m_read;
    const Json* m_value;
    std::string m_path;
    // Tells a value read as a record from one read in another way. A reference such as
    // {"template": "Crate"} is a JSON record too, but no members are asked of it, so
    // CheckUnknownMembers leaves it alone.
    bool m_membersAsked = false;
    std::set<std::string, std::less<>> m_askedMembers; // ordered, so messages list them the same way each time
};

// One top-level field (or object property) being read: where it is, for messages, and the nodes
// handed out for its members and elements (a deque keeps them in place as it grows).
struct FieldRead {
    SceneReader* Reader;
    Document* Doc;
    std::string Where; // "<file>: object "A/B", component Button, field "
    std::deque<JsonFieldSource> Nodes;
    // Empty means no failure so far. One field yields at most one message, the earliest, because
    // later ones tend to follow from it.
    std::string FirstError;

    [[nodiscard]] bool Failed() const noexcept { return !FirstError.empty(); }
    // The new node stores the address of this FieldRead, so a FieldRead must not be copied or
    // moved once it has handed out nodes.
    JsonFieldSource& Node(const Json* value, std::string path) {
        return Nodes.emplace_back(*this, value, std::move(path));
    }
    void Report(std::string_view path, std::string_view message) {
        if (FirstError.empty()) {
            FirstError = fmt::format("{}\"{}\": {}", Where, path, message);
        }
    }
};

// --- 4. SceneReader ----------------------------------------------------------------------------

class SceneReader {
public:
    // A reader serves one load of one scene; its error count, caches and queue are not reset in
    // between.
    SceneReader(Scene& scene, const JsonSceneSource& source)
        : m_scene(&scene), m_engine(&scene.GetEngine()), m_source(&source) {}

    Status Load(const std::filesystem::path& file);

    // Resolves an object reference of doc: "Path/From/Root", "@id" or {"template": "Name"}.
    Result<SceneObject*> ResolveObject(Document& doc, const Json& value);
    Result<Ref<Object>> LoadAsset(std::string_view path, AssetType type) {
        return m_engine->GetAssets().Load(path, type);
    }

private:
    Result<Document*> Parse(const std::filesystem::path& file);
    SceneObject* CreateObject(Document& doc, const Json& entry, Transform* parent, const std::string& parentPath,
                              bool sceneRoot, std::string_view defaultName);
    void CreateComponent(Document& doc, SceneObject& object, const Json& entry, const std::string& objectPath,
                         std::size_t index);
    template <class T>
    bool ReadProperty(Document& doc, const std::string& where, const Json& entry, const char* key, T& out);
    Result<SceneObject*> Template(Document& from, const std::string& name);
    Transform& TemplateHolder();
    void ReadPendingFields();
    void CheckBindings(const PendingFields& pending, const Button& button);
    // Records an error without stopping the pass, so the remaining objects are still checked. The
    // rising count is also how Template notices that something went wrong inside a template's
    // tree.
    void Fail(std::string message) {
        if (m_errorCount++ == 0) {
            m_firstError = std::move(message);
        }
    }

    Scene* m_scene;
    Engine* m_engine;
    const JsonSceneSource* m_source;
    // Each document has its own allocation, so pointers to it and into its JSON stay valid when
    // template files are added later.
    std::deque<std::unique_ptr<Document>> m_documents;
    // Filled by CreateComponent and worked off by ReadPendingFields, which may cause more entries
    // to be added.
    std::vector<PendingFields> m_pending;
    // Holds the roots of template files already built, by name; a null entry marks a file whose
    // tree had errors, so it is not built a second time.
    std::unordered_map<std::string, SceneObject*> m_templateFiles;
    SceneObject* m_templateHolder = nullptr;
    // Only collected during the first pass; Load acts on it once nothing can fail any more.
    std::vector<SceneObject*> m_persistent;
    // The depth of the object being created below its file's top level (0 for a root).
    int m_depth = 0;
    std::string m_firstError;
    int m_errorCount = 0;
};

// Needs a value to look at, so callers rule out a null pointer first. The reference is resolved in
// the document the field was written in, and a failure is reported under this node's own path.
bool JsonFieldSource::ResolveTarget(SceneObject*& out) {
    const Result<SceneObject*> resolved = m_read->Reader->ResolveObject(*m_read->Doc, *m_value);
    if (!resolved) {
        Error(resolved.Message());
        return false;
    }
    out = resolved.Value();
    return true;
}

bool JsonFieldSource::ReadObject(Ref<SceneObject>& out) {
    if (m_value == nullptr) {
        Expect(false, "an object reference");
        return false;
    }
    // A written null clears the reference and counts as a successful read, whereas a missing
    // value, just above, is an error.
    if (m_value->is_null()) {
        out = nullptr;
        return true;
    }
    SceneObject* target = nullptr;
    if (!ResolveTarget(target)) {
        return false;
    }
    out = Ref<SceneObject>(target);
    return true;
}

bool JsonFieldSource::ReadComponent(Ref<Component>& out, bool (*accepts)(const Component&), std::string_view typeName) {
    if (m_value == nullptr) {
        Expect(false, "a component reference");
        return false;
    }
    if (m_value->is_null()) {
        out = nullptr;
        return true;
    }
    // {"object": REF, "component": "Type"} names the component; a plain object reference takes the
    // first component of the field's type on that object.
    if (m_value->is_object() && m_value->contains("component")) {
        if (const std::string unknown = UnknownKey(*m_value, {"object", "component"}); !unknown.empty()) {
            Error(fmt::format("unknown member \"{}\" in a component reference (members: object, component)", unknown));
            return false;
        }
        // The find result is tested before it is used, and the member "component" is known to
        // exist from the test above; on a const record, asking for an absent key with [] is
        // undefined.
        const auto object = m_value->find("object");
        const Json& component = (*m_value)["component"];
        if (object == m_value->end() || !component.is_string()) {
            Error("a component reference needs \"object\" and \"component\" (a type name)");
            return false;
        }
        // A node of its own makes a bad reference show up under the path ending in ".object".
        // ResolveTarget is called directly, not ReadObject, so a null object is an error here: a
        // named component has to sit on something.
        JsonFieldSource& objectSource = m_read->Node(&*object, m_path + ".object");
        SceneObject* target = nullptr;
        if (!objectSource.ResolveTarget(target)) {
            return false;
        }
        const std::string& name = component.get_ref<const std::string&>();
        Component* found = target->FindComponentByName(name);
        if (found == nullptr) {
            Error(fmt::format("\"{}\" has no {}", target->GetName(), name));
            return false;
        }
        // The name comes from the file and may be a real component on that object, yet of a kind
        // the field cannot hold; this test must pass before the reference is stored.
        if (!accepts(*found)) {
            Error(fmt::format("{} on \"{}\" is not a {}", name, target->GetName(), typeName));
            return false;
        }
        out = Ref<Component>(found);
        return true;
    }
    SceneObject* target = nullptr;
    if (!ResolveTarget(target)) {
        return false;
    }
    // When several components fit, the order of the object's list decides. The longer form with
    // "component" is the way to ask for a type by name.
    for (const auto& component : target->Components()) {
        if (accepts(*component)) {
            out = Ref<Component>(component.get());
            return true;
        }
    }
    Error(fmt::format("\"{}\" has no {}", target->GetName(), typeName));
    return false;
}

bool JsonFieldSource::ReadAsset(Ref<Object>& out, AssetType type) {
    // Null means no asset. Anything else must be a path, and a failed load is passed on with the
    // asset loader's own message.
    if (m_value != nullptr && m_value->is_null()) {
        out = nullptr;
        return true;
    }
    if (!Expect(m_value != nullptr && m_value->is_string(), "a resource path in quotes")) {
        return false;
    }
    const Result<Ref<Object>> asset = m_read->Reader->LoadAsset(m_value->get_ref<const std::string&>(), type);
    if (!asset) {
        Error(asset.Message());
        return false;
    }
    out = asset.Value();
    return true;
}

// Asking past the end is no error in itself: it yields a node without a value, and the read on
// that node then reports "found nothing" under a path such as positions[2].
FieldSource& JsonFieldSource::Element(std::size_t index) {
    const Json* element =
        m_value != nullptr && m_value->is_array() && index < m_value->size() ? &(*m_value)[index] : nullptr;
    return m_read->Node(element, fmt::format("{}[{}]", m_path, index));
}

// Returns null in three cases: the value is not a record, a required member is absent (both
// reported), or an optional member is absent (not reported). A null result alone therefore does
// not mean failure.
FieldSource* JsonFieldSource::Member(std::string_view name, bool required) {
    if (m_value == nullptr || !m_value->is_object()) {
        Expect(false, "a record { ... }");
        return nullptr;
    }
    // The name is noted before the lookup, so an optional member that this record leaves out still
    // appears in the list of members read when another key is misspelt.
    m_membersAsked = true;
    m_askedMembers.emplace(name);
    const auto found = m_value->find(name);
    if (found == m_value->end()) {
        if (required) {
            Error(fmt::format("missing \"{}\"", name));
        }
        return nullptr;
    }
    return &m_read->Node(&*found, fmt::format("{}.{}", m_path, name));
}

void JsonFieldSource::Error(std::string_view message) {
    m_read->Report(m_path, message);
}

void JsonFieldSource::CheckUnknownMembers() {
    // Only values read as records are checked. A report from here turns a read that had succeeded
    // into a failed one, and it stops at the first unknown key.
    if (!m_membersAsked || m_value == nullptr || !m_value->is_object()) {
        return;
    }
    for (const auto& item : m_value->items()) {
        if (!m_askedMembers.contains(item.key())) {
            std::string known;
            for (const std::string& asked : m_askedMembers) {
                known += known.empty() ? asked : ", " + asked;
            }
            Error(fmt::format("unknown member \"{}\" (members read: {})", item.key(), known));
            return;
        }
    }
}

// Hands out a pointer that is good until the reader goes. A file that cannot be read or parsed
// adds no document.
Result<Document*> SceneReader::Parse(const std::filesystem::path& file) {
    Result<Json> data = ParseFile(file);
    if (!data) {
        return data.GetStatus();
    }
    auto doc = std::make_unique<Document>();
    doc->File = file;
    doc->Data = std::move(data).Value();
    m_documents.push_back(std::move(doc));
    return m_documents.back().get();
}

// Reads one property during the first pass. False covers both an absent property, which is fine,
// and a bad one, which has been counted as an error; either way the caller skips its setter and
// the object keeps its default.
template <class T>
bool SceneReader::ReadProperty(Document& doc, const std::string& where, const Json& entry, const char* key, T& out) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return false;
    }
    FieldRead read{this, &doc, where, {}, {}};
    if (!ReadField(read.Node(&*found, key), out) || read.Failed()) {
        // ReadField may refuse a value without having reported anything, so a general message
        // stands in and the failure cannot pass unnoticed.
        Fail(read.Failed() ? read.FirstError : fmt::format("{}\"{}\": is not valid", where, key));
        return false;
    }
    return true;
}

// Creates an object, then its properties, components and children, depth first. Null means that no
// object was made; for lesser errors the object is still returned, so its remaining parts get
// checked as well. parentPath serves for messages and paths shown in them, and sceneRoot says
// whether the object may be persistent.
SceneObject* SceneReader::CreateObject(Document& doc, const Json& entry, Transform* parent,
                                       const std::string& parentPath, bool sceneRoot, std::string_view defaultName) {
    const std::string file = doc.File.string();
    if (!entry.is_object()) {
        Fail(fmt::format("{}: {}: expected an object record {{ \"name\": ... }}, found {}", file,
                         parentPath.empty() ? "top level" : fmt::format("children of \"{}\"", parentPath),
                         Describe(&entry)));
        return nullptr;
    }
    // A template file's root may leave out its name and takes the file's: the root of Crate.json
    // is then called Crate. Other callers pass an empty default, which makes the name compulsory.
    // A name that is given but is not text is an error even when there is a default.
    std::string name(defaultName);
    if (const auto given = entry.find("name"); given != entry.end() && given->is_string()) {
        name = given->get<std::string>();
    } else if (given != entry.end() || name.empty()) {
        Fail(fmt::format("{}: {}: every object needs a \"name\" in quotes", file,
                         parentPath.empty() ? "top level" : fmt::format("a child of \"{}\"", parentPath)));
        return nullptr;
    }
    // Paths separate names with '/', and a control character is no name anyone can see or type.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20; })) {
        Fail(fmt::format("{}: {}: the name \"{}\" may not contain '/' or control characters", file,
                         parentPath.empty() ? "top level" : fmt::format("a child of \"{}\"", parentPath),
                         Printable(name)));
        return nullptr;
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = fmt::format("{}: object \"{}\", ", file, path);
    if (const std::string unknown = UnknownKey(entry, {"name", "id", "tag", "layer", "shown", "persistent", "position",
                                                       "rotation", "scale", "components", "children"});
        !unknown.empty()) {
        Fail(fmt::format("{}\"{}\": unknown property (properties: name, id, tag, layer, shown, persistent, "
                         "position, rotation, scale, components, children)",
                         where, unknown));
    }

    SceneObject& object = m_scene->CreateObject(name, parent);
    // Direct children of the template holder count as roots as well, so a path in a scene file can
    // begin with one of its templates, and a path in a template file begins with its own root. The
    // holder is not listed itself, so no path leads through it.
    if (parent == nullptr || (m_templateHolder != nullptr && parent == &m_templateHolder->GetTransform())) {
        doc.Roots.push_back(&object);
    }
    std::string text;
    if (ReadProperty(doc, where, entry, "tag", text)) {
        object.SetTag(text);
    }
    int layer = 0;
    if (ReadProperty(doc, where, entry, "layer", layer)) {
        if (layer < 0 || layer > 31) {
            Fail(fmt::format("{}\"layer\": {} is not a layer (0 to 31)", where, layer));
        }
        object.SetLayer(layer);
    }
    bool flag = true;
    if (ReadProperty(doc, where, entry, "shown", flag)) {
        object.SetShown(flag);
    }
    // Ids are noted in the first pass, so a field may refer to an object written further down in
    // the file. A repeated id keeps its first object and fails the load.
    if (ReadProperty(doc, where, entry, "id", text)) {
        if (text.empty()) {
            Fail(fmt::format("{}\"id\": an id cannot be empty", where));
        } else if (!doc.Ids.emplace(text, &object).second) {
            Fail(fmt::format("{}\"id\": the id \"{}\" is given twice in this file", where, text));
        }
    }
    // Reset because the variable still holds the value of "shown". Writing "persistent": false is
    // accepted at any level; only true is limited to a scene's own roots.
    flag = false;
    if (ReadProperty(doc, where, entry, "persistent", flag) && flag) {
        if (!sceneRoot) {
            Fail(fmt::format("{}\"persistent\": only top-level objects of a scene's \"objects\" can survive "
                             "scene changes",
                             where));
        } else {
            m_persistent.push_back(&object);
        }
    }
    glm::vec3 vector{0.0f};
    if (ReadProperty(doc, where, entry, "position", vector)) {
        object.GetTransform().SetLocalPosition(vector);
    }
    if (ReadProperty(doc, where, entry, "rotation", vector)) {
        object.GetTransform().SetLocalEulerAngles(vector);
    }
    if (ReadProperty(doc, where, entry, "scale", vector)) {
        object.GetTransform().SetLocalScale(vector);
    }
    if (const auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            Fail(fmt::format("{}\"components\": expected an array, found {}", where, Describe(&*components)));
        } else {
            for (std::size_t i = 0; i < components->size(); ++i) {
                CreateComponent(doc, object, (*components)[i], path, i);
            }
        }
    }
    if (const auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array()) {
            Fail(fmt::format("{}\"children\": expected an array, found {}", where, Describe(&*children)));
        } else {
            // Bounds the recursion, and with it the stack a deeply nested file can use. With a
            // limit of 3, a root has depth 0 and its grandchildren depth 2; children below those
            // are refused, since 2 + 1 reaches 3. An empty list is accepted at any depth.
            if (!children->empty() && m_depth + 1 >= JsonSceneSource::kMaxDepth) {
                Fail(fmt::format("{}\"children\": objects nest deeper than {} levels", where,
                                 JsonSceneSource::kMaxDepth));
                return &object;
            }
            // Raised once around the loop, because siblings share a depth. It must be back at its
            // old value afterwards, so no return may be added between here and the decrement.
            ++m_depth;
            for (const Json& child : *children) {
                // A child that fails has already been counted, so its result is not needed and its
                // siblings are still built.
                CreateObject(doc, child, &object.GetTransform(), path, false, {});
            }
            --m_depth;
        }
    }
    return &object;
}

// Adds one component in the first pass, but leaves its field values for later, since they may
// refer to objects not yet created. An entry with a missing or unknown type adds nothing.
void SceneReader::CreateComponent(Document& doc, SceneObject& object, const Json& entry, const std::string& objectPath,
                                  std::size_t index) {
    const std::string where = fmt::format("{}: object \"{}\", component {}", doc.File.string(), objectPath, index);
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        Fail(fmt::format("{}: expected a record with a \"type\", found {}", where, Describe(&entry)));
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    if (typeName == "Transform") {
        Fail(fmt::format("{}: the Transform is not listed; give the object a position, rotation and scale", where));
        return;
    }
    const ComponentType* registered = m_engine->GetRegistry().Find(typeName);
    if (registered == nullptr) {
        Fail(fmt::format("{}: unknown component type \"{}\"", where, typeName));
        return;
    }
    // Once the type is known, messages name it instead of giving the position: "component 0"
    // becomes "component Camera".
    const std::string typedWhere =
        fmt::format("{}: object \"{}\", component {}, ", doc.File.string(), objectPath, typeName);
    if (const std::string unknown = UnknownKey(entry, {"type", "enabled", "fields"}); !unknown.empty()) {
        Fail(fmt::format("{}\"{}\": unknown property (properties: type, enabled, fields)", typedWhere, unknown));
    }
    std::unique_ptr<Component> component = registered->Create();
    bool enabled = true;
    // Set before the component is attached, so one that the file switches off is already off when
    // the object receives it.
    if (ReadProperty(doc, typedWhere, entry, "enabled", enabled)) {
        component->SetEnabled(enabled);
    }
    // Ownership passes to the object here; from now on the component is reached through the
    // returned reference.
    Component& added = object.AddComponent(std::move(component), registered->Name);
    if (const auto fields = entry.find("fields"); fields != entry.end()) {
        if (!fields->is_object()) {
            Fail(fmt::format("{}\"fields\": expected a record of field values, found {}", typedWhere,
                             Describe(&*fields)));
            return;
        }
        // A component without a "fields" record is not queued: it keeps the values it was
        // constructed with, and the check of Button bindings is not run for it.
        m_pending.push_back(PendingFields{&doc, &added, registered, &*fields, objectPath});
    }
}

// Made at the first need, so a scene that uses no templates gets no extra object.
Transform& SceneReader::TemplateHolder() {
    if (m_templateHolder == nullptr) {
        // Templates wait under a hidden root: they never run, but their own active flags are
        // kept, so a copy made with Engine::Copy comes out shown.
        m_templateHolder = &m_scene->CreateObject("Templates");
        m_templateHolder->SetShown(false);
    }
    return m_templateHolder->GetTransform();
}

Result<SceneObject*> SceneReader::Template(Document& from, const std::string& name) {
    // A template defined in the asking file wins over a template file of the same name. Only Load
    // fills this map, so references written inside a template file go on to the cache and the
    // disk.
    if (const auto local = from.Templates.find(name); local != from.Templates.end()) {
        return local->second;
    }
    if (const auto loaded = m_templateFiles.find(name); loaded != m_templateFiles.end()) {
        if (loaded->second == nullptr) {
            return Status::Error(fmt::format("template \"{}\" has errors", name));
        }
        return loaded->second;
    }
    // Must come before the path is built, so that a name like "../x" never reaches the file
    // system.
    if (!IsPlainName(name)) {
        return Status::Error(fmt::format("\"{}\" is not a template name", name));
    }
    const std::filesystem::path file = m_source->TemplatesDir() / (name + ".json");
    // With an error code the test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return Status::Error(
            fmt::format("no template \"{}\" (neither in this file's \"templates\" nor as {})", name, file.string()));
    }
    const Result<Document*> doc = Parse(file);
    if (!doc) {
        return doc.GetStatus();
    }
    // The root can be returned even though something below it failed, so comparing the count
    // before and after is what reveals errors deeper in the tree.
    const int errorsBefore = m_errorCount;
    // The empty parent path makes messages and paths start at the template's own root. Its
    // components join the queue, to be filled in after those already waiting.
    SceneObject* root = CreateObject(*doc.Value(), doc.Value()->Data, &TemplateHolder(), {}, false, name);
    if (root == nullptr || m_errorCount != errorsBefore) {
        m_templateFiles.emplace(name, nullptr);
        return Status::Error(fmt::format("template \"{}\" ({}) has errors", name, file.string()));
    }
    // Entered before the template's own fields are read, which is what ends circles: if A refers
    // to B and B to A, each file is built once, and the later reference finds the entry here.
    m_templateFiles.emplace(name, root);
    return root;
}

// Only looks up, except that a template reference may load a file. Ids and paths are searched in
// the given document alone.
Result<SceneObject*> SceneReader::ResolveObject(Document& doc, const Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.starts_with('@')) {
            const auto found = doc.Ids.find(text.substr(1));
            if (found == doc.Ids.end()) {
                return Status::Error(fmt::format("no object has the id \"{}\" in this file", text.substr(1)));
            }
            return found->second;
        }
        // "Car/Wheel" splits into the root name "Car" and the rest "Wheel". Without a slash the
        // whole text is the root name and the rest is empty.
        const auto slash = text.find('/');
        const std::string_view rootName = std::string_view(text).substr(0, slash);
        // Roots may share a name, so a miss below one does not end the search: with two roots
        // named Car, of which only the second has a Wheel, "Car/Wheel" finds the second.
        for (SceneObject* root : doc.Roots) {
            if (root->GetName() != rootName) {
                continue;
            }
            const std::string_view rest =
                slash == std::string::npos ? std::string_view() : std::string_view(text).substr(slash + 1);
            if (Transform* at = root->GetTransform().FindPath(rest)) {
                return &at->GetSceneObject();
            }
        }
        return Status::Error(fmt::format("no object at path \"{}\" in this file", text));
    }
    // The size test refuses extra members instead of ignoring them. The contains test has to come
    // before the [] on this const record, which needs the key to exist.
    if (value.is_object() && value.size() == 1 && value.contains("template") && value["template"].is_string()) {
        return Template(doc, value["template"].get<std::string>());
    }
    return Status::Error(
        fmt::format("expected an object reference (\"Path/From/Root\", \"@id\" or {{\"template\": \"Name\"}}), "
                    "found {}",
                    Describe(&value)));
}

void SceneReader::ReadPendingFields() {
    // Reading a template reference can load a template file and add its components here.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        // Copied on purpose: a field read below can append to the queue and move its storage,
        // which would leave a reference to this entry dangling. The loop goes by index and asks
        // for the size again each time for the same reason.
        const PendingFields pending = m_pending[i];
        const std::string where = fmt::format("{}: object \"{}\", component {}, field ", pending.Doc->File.string(),
                                              pending.ObjectPath, pending.Type->Name);
        bool ok = true;
        for (const auto& item : pending.Fields->items()) {
            const ComponentField* field = pending.Type->FindField(item.key());
            if (field == nullptr) {
                std::string known;
                for (const ComponentField& each : pending.Type->Fields) {
                    known += known.empty() ? each.Name : ", " + each.Name;
                }
                Fail(fmt::format("{}\"{}\": unknown field (fields of {}: {})", where, item.key(), pending.Type->Name,
                                 known.empty() ? "none" : known));
                ok = false;
                continue;
            }
            // Each field gets a fresh read, so a failure in one does not silence the message of
            // the next.
            FieldRead read{this, pending.Doc, where, {}, {}};
            JsonFieldSource& root = read.Node(&item.value(), item.key());
            const bool readOk = field->Read(*pending.Target, root);
            if (readOk) {
                // Done only after success, because a read that stopped early has not asked for its
                // remaining members, and correct ones would be reported as unknown.
                for (JsonFieldSource& node : read.Nodes) {
                    node.CheckUnknownMembers();
                }
            } else if (!read.Failed()) {
                // Covers readers that return false without a report, so that the test below still
                // sees a failure.
                read.Report(item.key(), fmt::format("not a valid value: {}", item.value().dump()));
            }
            if (read.Failed()) {
                Fail(read.FirstError);
                ok = false;
            }
        }
        // Waits until this button's fields are all read, and is skipped when one of them failed,
        // since half-read bindings would only add follow-on errors.
        if (const auto* button = dynamic_cast<const Button*>(pending.Target); button != nullptr && ok) {
            CheckBindings(pending, *button);
        }
    }
}

// A binding that names a missing component or handler would only fail at the first click; say so
// while the file is loaded instead.
void SceneReader::CheckBindings(const PendingFields& pending, const Button& button) {
    const ComponentRegistry& registry = m_engine->GetRegistry();
    for (std::size_t i = 0; i < button.onClick.size(); ++i) {
        const ButtonBinding& binding = button.onClick[i];
        const std::string where =
            fmt::format("{}: object \"{}\", component Button, field \"onClick[{}]\": ", pending.Doc->File.string(),
                        pending.ObjectPath, i);
        // The checks build on each other: a target, then a known type, then that component on the
        // target, then the handler and its argument count. The first that fails ends this binding,
        // and the loop goes on with the next.
        if (!binding.Target) {
            Fail(where + "a binding needs a target object");
            continue;
        }
        const ComponentType* type = registry.Find(binding.Component);
        if (type == nullptr) {
            Fail(fmt::format("{}unknown component type \"{}\"", where, binding.Component));
            continue;
        }
        // A registered type is not enough; the target object itself must carry the component.
        if (binding.Target->FindComponentByName(binding.Component) == nullptr) {
            Fail(fmt::format("{}\"{}\" has no {}", where, binding.Target->GetName(), binding.Component));
            continue;
        }
        const ComponentHandler* handler = type->FindHandler(binding.Operation);
        if (handler == nullptr) {
            // Only the number of arguments is compared: a handler taking 1 and a binding giving 2
            // is an error, while the kinds of the values are not looked at here.
            Fail(fmt::format("{}{} has no handler \"{}\"", where, binding.Component, binding.Operation));
        } else if (handler->Arity != binding.Args.size()) {
            Fail(fmt::format("{}{}.{} takes {} argument(s), the binding gives {}", where, binding.Component,
                             binding.Operation, handler->Arity, binding.Args.size()));
        }
    }
}

// Runs both passes over a scene file and reports one status for the whole. A file that cannot be
// parsed, or is no record at its top, ends the load at once; later mistakes are gathered. Leaving
// out "objects" or "templates" is allowed.
Status SceneReader::Load(const std::filesystem::path& file) {
    const Result<Document*> parsed = Parse(file);
    if (!parsed) {
        return parsed.GetStatus();
    }
    Document* doc = parsed.Value();
    const std::string where = doc->File.string();
    if (!doc->Data.is_object()) {
        return Status::Error(
            fmt::format("{}: expected a record {{ \"objects\": [...] }}, found {}", where, Describe(&doc->Data)));
    }
    if (const std::string unknown = UnknownKey(doc->Data, {"objects", "templates"}); !unknown.empty()) {
        Fail(fmt::format("{}: \"{}\": unknown property (properties: objects, templates)", where, unknown));
    }
    // Pass 1: every object and component, scene objects first so they keep the file's order.
    const auto objects = doc->Data.find("objects");
    if (objects != doc->Data.end() && !objects->is_array()) {
        Fail(fmt::format("{}: \"objects\": expected an array, found {}", where, Describe(&*objects)));
    } else if (objects != doc->Data.end()) {
        for (const Json& entry : *objects) {
            CreateObject(*doc, entry, nullptr, {}, true, {});
        }
    }
    const auto templates = doc->Data.find("templates");
    if (templates != doc->Data.end() && !templates->is_array()) {
        Fail(fmt::format("{}: \"templates\": expected an array, found {}", where, Describe(&*templates)));
    } else if (templates != doc->Data.end()) {
        for (const Json& entry : *templates) {
            // The parent path "templates" only marks messages, as in "templates/Crate"; references
            // use the name Crate alone. Passing false for sceneRoot keeps templates from being
            // made persistent.
            if (SceneObject* root = CreateObject(*doc, entry, &TemplateHolder(), "templates", false, {})) {
                if (!doc->Templates.emplace(root->GetName(), root).second) {
                    Fail(fmt::format("{}: templates: two templates are named \"{}\"", where, root->GetName()));
                }
            }
        }
    }
    // Pass 2: fields, once everything a reference can point at exists.
    if (m_errorCount == 0) {
        ReadPendingFields();
    }
    if (m_errorCount > 0) {
        // With three errors the message is the first one followed by "(and 2 more error(s))".
        return Status::Error(m_errorCount == 1
                                 ? m_firstError
                                 : fmt::format("{} (and {} more error(s))", m_firstError, m_errorCount - 1));
    }
    // Left to the very end, so a load that fails makes none of its objects persistent.
    for (SceneObject* object : m_persistent) {
        m_engine->MakePersistent(*object);
    }
    return Status::Ok();
}

} // namespace

// --- 5. JsonSceneSource ------------------------------------------------------------------------

JsonSceneSource::JsonSceneSource(std::filesystem::path scenesDir, std::filesystem::path templatesDir,
                                 std::vector<std::string> buildList)
    : m_scenesDir(std::move(scenesDir)), m_templatesDir(std::move(templatesDir)), m_buildList(std::move(buildList)) {}

// Reads the list of scenes and refuses it as a whole if one entry is wrong, so a missing scene
// shows up at the start rather than when it is first needed. Scene files are only checked for
// existence; their contents are parsed by Load.
Result<std::unique_ptr<JsonSceneSource>> JsonSceneSource::Open(const std::filesystem::path& assetsDir) {
    const std::filesystem::path scenesDir = assetsDir / "scenes";
    const std::filesystem::path file = scenesDir / "build.json";
    const Result<Json> parsed = ParseFile(file);
    if (!parsed) {
        return parsed.GetStatus();
    }
    const Json& data = parsed.Value();
    const auto scenes = data.is_object() ? data.find("scenes") : data.end();
    if (!data.is_object() || scenes == data.end() || !scenes->is_array() || scenes->empty()) {
        return Status::Error(
            fmt::format("{}: expected {{ \"scenes\": [\"First\", ...] }} with at least one scene name", file.string()));
    }
    std::vector<std::string> names;
    for (const Json& entry : *scenes) {
        // The type test comes first, because get<std::string>() throws for a value that is not
        // text and nothing here would catch it.
        if (!entry.is_string() || !IsPlainName(entry.get<std::string>())) {
            return Status::Error(
                fmt::format("{}: \"scenes\": {} is not a scene name (letters, digits, spaces, '_', '-', '.')",
                            file.string(), entry.dump()));
        }
        // Names are compared exactly, so "City" and "city" count as different entries.
        if (std::find(names.begin(), names.end(), entry.get<std::string>()) != names.end()) {
            return Status::Error(
                fmt::format("{}: \"scenes\": \"{}\" is listed twice", file.string(), entry.get<std::string>()));
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(scenesDir / (entry.get<std::string>() + ".json"), ec)) {
            return Status::Error(fmt::format("{}: \"scenes\": \"{}\" has no file {}", file.string(),
                                             entry.get<std::string>(),
                                             (scenesDir / (entry.get<std::string>() + ".json")).string()));
        }
        names.push_back(entry.get<std::string>());
    }
    // The names keep the order of the file. The templates folder is not checked here; its absence
    // shows when a template is looked up.
    return std::unique_ptr<JsonSceneSource>(new JsonSceneSource(scenesDir, assetsDir / "templates", std::move(names)));
}

Status JsonSceneSource::Load(Scene& scene) {
    // The name is tested again because it comes from the caller and becomes part of a path. It
    // need not be in the list that Open read.
    if (!IsPlainName(scene.GetName())) {
        return Status::Error(fmt::format("\"{}\" is not a scene name", scene.GetName()));
    }
    const std::filesystem::path file = m_scenesDir / (scene.GetName() + ".json");
    // Component constructors and field readers are game code; whatever they throw fails this
    // load only.
    try {
        // The parsed files and the queue live only as long as this reader, so field values have to
        // be complete when Load returns.
        SceneReader reader(scene, *this);
        return reader.Load(file);
    } catch (const std::exception& thrown) {
        return Status::Error(fmt::format("{}: loading failed: {}", file.string(), thrown.what()));
    }
}

} // namespace kestrel::platform
