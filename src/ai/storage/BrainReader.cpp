// Reading: the text is measured, parsed, and walked record by record. Every field is optional (a
// missing field keeps its default, as a record gains fields over time) but a present field must
// have its type and range; each problem is noted with its place and reading goes on, so one pass
// reports them all.

#include "ai/model/ClassRegistry.h"
#include "ai/storage/BrainFile.h"
#include "ai/storage/BrainNodes.h"
#include "ai/storage/JsonDocument.h"
#include "ai/storage/JsonText.h"
#include "ai/storage/ObjectResolver.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace kestrel::ai {

namespace {

using Json = json_doc::Value;

// The largest number each stored enumeration has.
constexpr std::int32_t kLastValueType = static_cast<std::int32_t>(ValueType::AudioClip);
constexpr std::int32_t kLastVariableClass = static_cast<std::int32_t>(VariableClass::Parameter);
constexpr std::int32_t kLastNodeTriggerType = static_cast<std::int32_t>(NodeTriggerType::Event);
constexpr std::int32_t kLastEvent = static_cast<std::int32_t>(AIEvent::EnemySpawned);
// Loading may issue identifiers (outcome triggers and their parameters), so the stored counter
// keeps far from the end of the 32-bit range.
constexpr std::int32_t kMaxStoredId = 1'000'000'000;
// Values nest through their arrays; deeper than this is not an authored brain.
constexpr int kMaxValueNesting = 16;

class Reader {
public:
    Reader(const BrainReadOptions& options, std::vector<std::string>& problems)
        : m_registry(options.Registry != nullptr ? *options.Registry : ClassRegistry::Instance()),
          m_objects(options.Objects), m_problems(problems) {}

    void BrainRecord(const Json& in, Brain& brain) {
        if (!in.is_object()) {
            Problem("a brain is a JSON object");
            return;
        }
        Bool(in, "TriggerInvestigation", brain.TriggerInvestigation);
        Float(in, "CoverInvestigationTimer", brain.CoverInvestigationTimer);
        Float(in, "UncoveredInvestigationTimer", brain.UncoveredInvestigationTimer);
        Float(in, "CoverCheckRange", brain.CoverCheckRange);
        Bool(in, "HandleReceivedHits", brain.HandleReceivedHits);
        Bool(in, "SetAttackerAsTarget", brain.SetAttackerAsTarget);
        Bool(in, "SearchIfUnknownEnemies", brain.SearchIfUnknownEnemies);
        Bool(in, "SetVisibleTargetIfNone", brain.SetVisibleTargetIfNone);
        Bool(in, "UnsetDeadTargets", brain.UnsetDeadTargets);
        Bool(in, "SetVeryCloseTargets", brain.SetVeryCloseTargets);
        Float(in, "SetCloseTargetThreshold", brain.SetCloseTargetThreshold);
        Bool(in, "ReactToEnemySounds", brain.ReactToEnemySounds);
        Bool(in, "HearSoundSetTargetIfCurrentInvisible", brain.HearSoundSetTargetIfCurrentInvisible);
        Bool(in, "HearSoundSearchIfNoEnemies", brain.HearSoundSearchIfNoEnemies);
        Bool(in, "TriggerTargetTooClose", brain.TriggerTargetTooClose);
        Float(in, "TargetTooCloseThreshold", brain.TargetTooCloseThreshold);
        Bool(in, "ReactToFriendTargets", brain.ReactToFriendTargets);
        Bool(in, "SetFriendTargetIfNone", brain.SetFriendTargetIfNone);
        Bool(in, "SetNewFriendTargetIfOwnInvisible", brain.SetNewFriendTargetIfOwnInvisible);
        Bool(in, "UpdateFriendTargetIfSameAndVisible", brain.UpdateFriendTargetIfSameAndVisible);
        Bool(in, "TellFriendsAboutTarget", brain.TellFriendsAboutTarget);
        Float(in, "CommunicationDistance", brain.CommunicationDistance);
        Float(in, "CommunicateDelay", brain.CommunicateDelay);
        Bool(in, "OnlyVisibleDeath", brain.OnlyVisibleDeath);
        Bool(in, "OnlyVisibleResurrection", brain.OnlyVisibleResurrection);
        Bool(in, "OnlyVisibleSpawn", brain.OnlyVisibleSpawn);
        Bool(in, "GenerateSpecificDeathEvents", brain.GenerateSpecificDeathEvents);
        Bool(in, "GenerateSpecificResurrectionEvents", brain.GenerateSpecificResurrectionEvents);
        Bool(in, "GenerateSpecificSpawnEvents", brain.GenerateSpecificSpawnEvents);
        Bool(in, "StopOnDeath", brain.StopOnDeath);
        Bool(in, "ContinueOnResurrection", brain.ContinueOnResurrection);
        Bool(in, "SearchIfFindDeathWithNoTarget", brain.SearchIfFindDeathWithNoTarget);
        // The counter first: map keys are checked against it.
        Int(in, "_id", brain._id);
        if (brain._id < 0 || brain._id > kMaxStoredId) {
            At("_id", [&] { Problem(fmt::format("{} is outside 0 to {}", brain._id, kMaxStoredId)); });
            brain._id = 0;
        }
        m_lastId = brain._id;
        if (const Json* layers = Member(in, "Layers")) {
            At("Layers", [&] {
                if (!layers->is_array()) {
                    Problem("expected a list of layers");
                    return;
                }
                for (std::size_t i = 0; i < layers->size(); ++i) {
                    AtIndex(i, [&] {
                        const Json& layer = (*layers)[i];
                        brain.Layers.push_back(layer.is_null() ? nullptr : LayerRecord(layer));
                    });
                }
            });
        }
        Map(in, "Actions", brain.Actions, [this](const Json& record, ActionNode& node) { ActionRecord(record, node); });
        Map(in, "Variables", brain.Variables,
            [this](const Json& record, Variable& item) { VariableRecord(record, item); });
        Map(in, "Expressions", brain.Expressions,
            [this](const Json& record, ExpressionNode& node) { NodeRecord(record, node); });
        Map(in, "Extensions", brain.Extensions, [this](const Json& record, ExtensionNode& node) {
            NodeRecord(record, node);
            Int(record, "Owner", node.Owner);
        });
        Map(in, "Comments", brain.Comments, [this](const Json& record, CommentNode& node) {
            NodeRecord(record, node);
            String(record, "Text", node.Text);
        });
        Map(in, "Triggers", brain.Triggers, [this](const Json& record, Trigger& item) { TriggerRecord(record, item); });
        Map(in, "NodeTriggers", brain.NodeTriggers,
            [this](const Json& record, NodeTrigger& item) { NodeTriggerRecord(record, item); });
    }

    void Problem(const std::string& what) {
        m_problems.push_back(m_place.empty() ? what : fmt::format("{}: {}", m_place, what));
    }

private:
    // --- Places: the dotted path of the field being read, for problems.
    template <class F> void At(std::string_view key, F&& read) {
        const std::size_t length = m_place.size();
        if (!m_place.empty()) {
            m_place += '.';
        }
        m_place += key;
        read();
        m_place.resize(length);
    }
    template <class F> void AtIndex(std::size_t index, F&& read) {
        const std::size_t length = m_place.size();
        fmt::format_to(std::back_inserter(m_place), "[{}]", index);
        read();
        m_place.resize(length);
    }

    static const Json* Member(const Json& record, std::string_view key) { return record.Find(key); }

    // --- Scalars. Each leaves out untouched when the field is missing or wrong.
    void Bool(const Json& record, std::string_view key, bool& out) {
        if (const Json* field = Member(record, key)) {
            if (field->is_boolean()) {
                out = field->Bool();
            } else {
                At(key, [&] { Problem("expected true or false"); });
            }
        }
    }
    bool FloatOf(const Json& field, float& out) {
        if (field.is_number()) {
            const double number = field.Number();
            if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
                Problem("number outside the range of a float");
                return false;
            }
            out = static_cast<float>(number);
            return true;
        }
        if (field.is_string()) {
            const std::string_view text = field.String();
            if (text == "NaN") {
                out = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (text == "Infinity" || text == "-Infinity") {
                out = text.front() == '-' ? -std::numeric_limits<float>::infinity()
                                          : std::numeric_limits<float>::infinity();
                return true;
            }
        }
        Problem("expected a number");
        return false;
    }
    void Float(const Json& record, std::string_view key, float& out) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] { static_cast<void>(FloatOf(*field, out)); });
        }
    }
    bool IntOf(const Json& field, std::int32_t& out) {
        if (field.is_number_integer()) {
            const auto number = field.Int();
            if (field.is_number_unsigned() && field.Unsigned() > std::uint64_t{INT32_MAX}) {
                Problem("integer outside the 32-bit range");
                return false;
            }
            if (number < INT32_MIN || number > INT32_MAX) {
                Problem("integer outside the 32-bit range");
                return false;
            }
            out = static_cast<std::int32_t>(number);
            return true;
        }
        Problem("expected an integer");
        return false;
    }
    void Int(const Json& record, std::string_view key, std::int32_t& out) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] { static_cast<void>(IntOf(*field, out)); });
        }
    }
    template <class E> void Enum(const Json& record, std::string_view key, E& out, std::int32_t last) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] {
                std::int32_t number = 0;
                if (IntOf(*field, number)) {
                    if (number < 0 || number > last) {
                        Problem(fmt::format("{} is not one of 0 to {}", number, last));
                    } else {
                        out = static_cast<E>(number);
                    }
                }
            });
        }
    }
    void String(const Json& record, std::string_view key, std::string& out) {
        if (const Json* field = Member(record, key)) {
            if (field->is_string()) {
                out = std::string(field->String());
            } else {
                At(key, [&] { Problem("expected a text"); });
            }
        }
    }
    void Vector2(const Json& record, std::string_view key, glm::vec2& out) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] {
                if (!field->is_object()) {
                    Problem("expected {\"x\", \"y\"}");
                    return;
                }
                Float(*field, "x", out.x);
                Float(*field, "y", out.y);
            });
        }
    }
    void RectField(const Json& record, std::string_view key, Rect& out) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] {
                if (!field->is_object()) {
                    Problem("expected {\"x\", \"y\", \"width\", \"height\"}");
                    return;
                }
                Float(*field, "x", out.x);
                Float(*field, "y", out.y);
                Float(*field, "width", out.width);
                Float(*field, "height", out.height);
            });
        }
    }
    void Ids(const Json& record, std::string_view key, IdArray& out) {
        const Json* field = Member(record, key);
        if (field == nullptr) {
            return;
        }
        At(key, [&] {
            if (field->is_null()) {
                out = IdArray();
                return;
            }
            if (!field->is_array()) {
                Problem("expected a list of identifiers or null");
                return;
            }
            IdArray ids = IdArray::Empty();
            for (std::size_t i = 0; i < field->size(); ++i) {
                AtIndex(i, [&] {
                    std::int32_t id = 0;
                    if (IntOf((*field)[i], id)) {
                        ids.Append(id);
                    }
                });
            }
            out = std::move(ids);
        });
    }

    // --- Values.
    void ValueRecord(const Json& in, Value& out, int depth) {
        if (!in.is_object()) {
            Problem("expected a value record");
            return;
        }
        Enum(in, "Type", out.Type, kLastValueType);
        Int(in, "ID", out.ID);
        if (const Json* vector = Member(in, "Vector")) {
            At("Vector", [&] {
                if (!vector->is_object()) {
                    Problem("expected {\"x\", \"y\", \"z\"}");
                    return;
                }
                Float(*vector, "x", out.Vector.x);
                Float(*vector, "y", out.Vector.y);
                Float(*vector, "z", out.Vector.z);
            });
        }
        if (const Json* object = Member(in, "Object"); object != nullptr && !object->is_null()) {
            At("Object", [&] { ObjectReference(*object, out.Object); });
        }
        if (const Json* text = Member(in, "Text"); text != nullptr && !text->is_null()) {
            if (text->is_string()) {
                out.Text = std::make_shared<const std::string>(std::string(text->String()));
            } else {
                At("Text", [&] { Problem("expected a text or null"); });
            }
        }
        if (const Json* array = Member(in, "Array"); array != nullptr && !array->is_null()) {
            At("Array", [&] {
                if (depth >= kMaxValueNesting) {
                    Problem(fmt::format("values nested deeper than {} levels", kMaxValueNesting));
                    return;
                }
                std::vector<Value> elements;
                if (ValueList(*array, elements, depth + 1)) {
                    out.Array = std::make_shared<std::vector<Value>>(std::move(elements));
                }
            });
        }
        Enum(in, "SubType", out.SubType, kLastValueType);
        RectField(in, "LocalEditorRect", out.LocalEditorRect);
        if (out.Type == ValueType::Array && out.IsConstant()) {
            const std::int32_t count = out.Count();
            const std::size_t length = out.Array != nullptr ? out.Array->size() : 0;
            if (count < 0 || static_cast<std::size_t>(count) > length || out.Vector.x != static_cast<float>(count)) {
                At("Vector", [&] {
                    Problem(fmt::format("array count {} is not a whole number from 0 to its {} elements", out.Vector.x,
                                        length));
                });
            }
        }
    }
    bool ValueList(const Json& in, std::vector<Value>& out, int depth) {
        if (!in.is_array()) {
            Problem("expected a list of values");
            return false;
        }
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            AtIndex(i, [&] { ValueRecord(in[i], out[i], depth); });
        }
        return true;
    }
    void ValueField(const Json& record, std::string_view key, Value& out) {
        if (const Json* field = Member(record, key)) {
            At(key, [&] { ValueRecord(*field, out, 0); });
        }
    }
    void ObjectReference(const Json& in, ObjectRef& out) {
        if (!in.is_string()) {
            Problem("expected a reference text or null");
            return;
        }
        const std::string_view reference = in.String();
        if (m_objects == nullptr) {
            Problem(fmt::format("\"{}\": object references cannot be resolved here", reference));
            return;
        }
        platform::Result<ObjectRef> resolved = m_objects->Resolve(reference);
        if (!resolved) {
            Problem(resolved.Message());
            return;
        }
        out = std::move(resolved).Value();
    }

    // --- Nodes.
    template <class T, class F>
    void OptionalList(const Json& record, std::string_view key, std::optional<std::vector<T>>& out, F&& element) {
        const Json* field = Member(record, key);
        if (field == nullptr) {
            return;
        }
        At(key, [&] {
            if (field->is_null()) {
                out.reset();
                return;
            }
            if (!field->is_array()) {
                Problem("expected a list or null");
                return;
            }
            std::vector<T> items(field->size());
            for (std::size_t i = 0; i < field->size(); ++i) {
                AtIndex(i, [&] { element((*field)[i], items[i]); });
            }
            out = std::move(items);
        });
    }
    void EditablePart(const Json& in, Editable& out) {
        Float(in, "LabelWidth", out.LabelWidth);
        Float(in, "CurrentLabelWidth", out.CurrentLabelWidth);
        Float(in, "PropertyWidth", out.PropertyWidth);
        Float(in, "CurrentPropertyWidth", out.CurrentPropertyWidth);
    }
    bool IsRecord(const Json& in) {
        if (!in.is_object()) {
            Problem("expected a record");
            return false;
        }
        return true;
    }
    void NodeRecord(const Json& in, LayerNode& out) {
        if (!IsRecord(in)) {
            return;
        }
        EditablePart(in, out);
        Int(in, "Parent", out.Parent);
        Vector2(in, "EditorPosition", out.EditorPosition);
        Float(in, "EditorWidth", out.EditorWidth);
        Float(in, "EditorHeight", out.EditorHeight);
        Bool(in, "HasEditorTopConnection", out.HasEditorTopConnection);
        Bool(in, "HasEditorLeftConnection", out.HasEditorLeftConnection);
        Bool(in, "HasEditorRightConnection", out.HasEditorRightConnection);
        Bool(in, "HasEditorBottomConnection", out.HasEditorBottomConnection);
        if (const Json* type = Member(in, "_type"); type != nullptr && !type->is_null()) {
            if (type->is_string()) {
                out._type = std::string(type->String());
            } else {
                At("_type", [&] { Problem("expected a class name or null"); });
            }
        }
        OptionalList(in, "_fieldNames", out._fieldNames, [this](const Json& name, std::string& item) {
            if (name.is_string()) {
                item = std::string(name.String());
            } else {
                Problem("expected a field name");
            }
        });
        const auto value = [this](const Json& record, Value& item) { ValueRecord(record, item, 0); };
        OptionalList(in, "_serializedValues", out._serializedValues, value);
        OptionalList(in, "_serializedValueArray", out._serializedValueArray, value);
        OptionalList(in, "_serializedVariableReferences", out._serializedVariableReferences,
                     [this](const Json& record, VariableReference& item) {
                         if (IsRecord(record)) {
                             Int(record, "ID", item.ID);
                         }
                     });
        OptionalList(in, "_serializedTriggerReferences", out._serializedTriggerReferences,
                     [this](const Json& record, TriggerReference& item) {
                         if (IsRecord(record)) {
                             Int(record, "ID", item.ID);
                         }
                     });
        OptionalList(in, "_serializedEvents", out._serializedEvents, [this](const Json& record, AIEvent& item) {
            std::int32_t number = 0;
            if (IntOf(record, number)) {
                if (number < 0 || number > kLastEvent) {
                    Problem(fmt::format("{} is not one of 0 to {}", number, kLastEvent));
                } else {
                    item = static_cast<AIEvent>(number);
                }
            }
        });
    }
    void TriggeredRecord(const Json& in, TriggeredNode& out) {
        NodeRecord(in, out);
        Ids(in, "Triggers", out.Triggers);
    }
    // A nested node record of the fixed class T; null leaves none.
    template <class T, class F>
    void Inline(const Json& record, std::string_view key, std::unique_ptr<T>& out, F&& read) {
        const Json* field = Member(record, key);
        if (field == nullptr) {
            return;
        }
        At(key, [&] {
            if (field->is_null()) {
                out.reset();
                return;
            }
            auto node = std::make_unique<T>();
            read(*field, *node);
            out = std::move(node);
        });
    }
    void EntryRecord(const Json& in, EntryNode& out) {
        TriggeredRecord(in, out);
        Int(in, "Init", out.Init);
    }
    void ActionRecord(const Json& in, ActionNode& out) {
        TriggeredRecord(in, out);
        String(in, "Name", out.Name);
        Bool(in, "HasLimitedTime", out.HasLimitedTime);
        ValueField(in, "TimeLimit", out.TimeLimit);
        Int(in, "TimeOutTrigger", out.TimeOutTrigger);
        Int(in, "SuccessTrigger", out.SuccessTrigger);
        Int(in, "FailureTrigger", out.FailureTrigger);
        Ids(in, "Extensions", out.Extensions);
        const auto triggered = [this](const Json& record, TriggeredNode& node) { TriggeredRecord(record, node); };
        Inline(in, "Entry", out.Entry, [this](const Json& record, EntryNode& node) { EntryRecord(record, node); });
        Inline(in, "Any", out.Any, triggered);
        Inline(in, "Exit", out.Exit, triggered);
        Inline(in, "Fail", out.Fail, triggered);
        Float(in, "EditorDebugValue", out.EditorDebugValue);
    }
    std::unique_ptr<Layer> LayerRecord(const Json& in) {
        auto layer = std::make_unique<Layer>();
        if (!IsRecord(in)) {
            return layer;
        }
        String(in, "Name", layer->Name);
        Bool(in, "IsFreezingLayersAbove", layer->IsFreezingLayersAbove);
        Ids(in, "Actions", layer->Actions);
        Ids(in, "Expressions", layer->Expressions);
        Ids(in, "GlobalSaves", layer->GlobalSaves);
        Ids(in, "Comments", layer->Comments);
        Inline(in, "Entry", layer->Entry, [this](const Json& record, EntryNode& node) { EntryRecord(record, node); });
        Inline(in, "Any", layer->Any,
               [this](const Json& record, TriggeredNode& node) { TriggeredRecord(record, node); });
        return layer;
    }
    void NodeTriggerRecord(const Json& in, NodeTrigger& out) {
        if (!IsRecord(in)) {
            return;
        }
        EditablePart(in, out);
        String(in, "Name", out.Name);
        Int(in, "Target", out.Target);
        Int(in, "Owner", out.Owner);
        RectField(in, "LocalEditorRect", out.LocalEditorRect);
        Float(in, "EditorDebugValue", out.EditorDebugValue);
        Enum(in, "Type", out.Type, kLastNodeTriggerType);
        Int(in, "ID", out.ID);
        Enum(in, "Event", out.Event, kLastEvent);
        ValueField(in, "Expression", out.Expression);
        Bool(in, "ExpressionValue", out.ExpressionValue);
        Ids(in, "Values", out.Values);
        Ids(in, "Saves", out.Saves);
    }
    void VariableRecord(const Json& in, Variable& out) {
        if (!IsRecord(in)) {
            return;
        }
        String(in, "Name", out.Name);
        ValueField(in, "Value", out.Value);
        Enum(in, "Class", out.Class, kLastVariableClass);
        RectField(in, "LocalEditorRect", out.LocalEditorRect);
        RectField(in, "ScreenEditorRect", out.ScreenEditorRect);
        Int(in, "OwningNode", out.OwningNode);
        Bool(in, "HasConnection", out.HasConnection);
    }
    void TriggerRecord(const Json& in, Trigger& out) {
        if (!IsRecord(in)) {
            return;
        }
        String(in, "Name", out.Name);
        const Json* values = Member(in, "Values");
        if (values == nullptr || values->is_null()) {
            return;
        }
        At("Values", [&] {
            if (!values->is_array()) {
                Problem("expected a list of trigger values or null");
                return;
            }
            out.Values.resize(values->size());
            for (std::size_t i = 0; i < values->size(); ++i) {
                AtIndex(i, [&] {
                    if (IsRecord((*values)[i])) {
                        String((*values)[i], "Name", out.Values[i].Name);
                        Enum((*values)[i], "Type", out.Values[i].Type, kLastValueType);
                    }
                });
            }
        });
    }

    // --- Maps: keys and values in step, every key unique and issued (1 to _id).
    template <class T, class F> void Map(const Json& record, std::string_view key, IdTable<T>& out, F&& read) {
        const Json* map = Member(record, key);
        if (map == nullptr) {
            return;
        }
        At(key, [&] {
            if (!map->is_object()) {
                Problem("expected {\"keys\", \"values\"}");
                return;
            }
            const Json* keys = Member(*map, "keys");
            const Json* values = Member(*map, "values");
            if (keys == nullptr || values == nullptr || !keys->is_array() || !values->is_array()) {
                Problem("expected the lists \"keys\" and \"values\"");
                return;
            }
            if (keys->size() != values->size()) {
                Problem(fmt::format("{} keys but {} values", keys->size(), values->size()));
                return;
            }
            for (std::size_t i = 0; i < keys->size(); ++i) {
                std::int32_t id = 0;
                bool usable = false;
                At("keys", [&] {
                    AtIndex(i, [&] {
                        if (!IntOf((*keys)[i], id)) {
                            return;
                        }
                        if (id <= 0 || id > m_lastId) {
                            Problem(fmt::format("identifier {} outside 1 to _id ({})", id, m_lastId));
                        } else if (out.contains(id)) {
                            Problem(fmt::format("identifier {} repeated", id));
                        } else if (const auto [other, added] = m_mapOfId.emplace(id, key); !added) {
                            // One identifier names one record: removing either would clear the
                            // other's every reference.
                            Problem(fmt::format("identifier {} repeated (also in {})", id, other->second));
                        } else {
                            usable = true;
                        }
                    });
                });
                if (!usable) {
                    continue;
                }
                T item{};
                At("values", [&] { AtIndex(i, [&] { read((*values)[i], item); }); });
                out.emplace(id, std::move(item));
            }
        });
    }

    const ClassRegistry& m_registry;
    ObjectResolver* m_objects;
    // The map each identifier was first read in.
    std::map<std::int32_t, std::string_view> m_mapOfId;
    std::vector<std::string>& m_problems;
    std::string m_place;
    std::int32_t m_lastId = 0;

public:
    [[nodiscard]] const ClassRegistry& Registry() const noexcept { return m_registry; }
};

} // namespace

BrainReading ReadBrain(std::string_view text, const BrainReadOptions& options) {
    BrainReading reading;
    if (text.size() > kMaxBrainFileBytes) {
        reading.Problems.push_back(fmt::format("larger than {} MiB", kMaxBrainFileBytes >> 20U));
        return reading;
    }
    if (std::optional<std::string> problem =
            json_text::MeasureProblem(text, kMaxBrainNesting, kMaxBrainContainerElements)) {
        reading.Problems.push_back(std::move(*problem));
        return reading;
    }
    json_doc::Document document;
    try {
        if (std::optional<json_doc::Document::Error> error = json_doc::Document::Parse(text, document)) {
            reading.Problems.push_back(fmt::format("{}: {}", json_text::Place(text, error->Offset), error->Message));
            return reading;
        }
    } catch (const std::exception& error) {
        reading.Problems.push_back(error.what());
        return reading;
    }
    auto brain = std::make_unique<Brain>();
    Reader reader(options, reading.Problems);
    reader.BrainRecord(document.Root(), *brain);
    // An outcome trigger belongs to one outcome of one action: two outcomes naming the same one
    // would each set it up for themselves on every load, so the file could never be read back as it
    // was written.
    std::map<std::int32_t, std::int32_t> outcomeOwners;
    for (auto& [id, node] : brain->Actions) {
        // An outcome slot naming no node trigger names nothing; left as it is, the identifier could
        // be handed to another action's new outcome trigger below, and both would then share it.
        for (std::int32_t* slot : {&node.SuccessTrigger, &node.FailureTrigger, &node.TimeOutTrigger}) {
            if (*slot != 0 && brain->GetNodeTrigger(*slot) == nullptr) {
                *slot = 0;
            }
        }
    }
    // A node trigger's parameters are variables; an identifier of anything else among them would
    // have that thing's every reference cleared when the trigger drops its parameters.
    for (auto& [id, trigger] : brain->NodeTriggers) {
        const std::vector<std::int32_t> listed = trigger.Values.Ids();
        for (const std::int32_t value : listed) {
            if (brain->GetVariable(value) == nullptr) {
                trigger.Values.Remove(value);
            }
        }
    }
    for (const auto& [id, node] : brain->Actions) {
        for (const std::int32_t trigger : {node.SuccessTrigger, node.FailureTrigger, node.TimeOutTrigger}) {
            if (trigger == 0) {
                continue;
            }
            if (const auto [owner, added] = outcomeOwners.emplace(trigger, id); !added) {
                reading.Problems.push_back(
                    fmt::format("Actions: {} and {} share the outcome trigger {}", owner->second, id, trigger));
            }
        }
    }
    // The load order: every record is in, so each node rebuilds its attachment, then the brain
    // aligns its outcome triggers with the rebuilt actions.
    ForEachNode(*brain, [&reader](LayerNode& node) { node.OnAfterDeserialize(reader.Registry()); });
    brain->OnAfterDeserialize();
    reading.Brain = std::move(brain);
    return reading;
}

std::string DescribeProblems(std::string_view source, const std::vector<std::string>& problems) {
    if (problems.empty()) {
        return std::string(source);
    }
    if (problems.size() == 1) {
        return fmt::format("{}: {}", source, problems.front());
    }
    return fmt::format("{}: {} (and {} more problem{})", source, problems.front(), problems.size() - 1,
                       problems.size() == 2 ? "" : "s");
}

platform::Result<std::shared_ptr<Brain>> LoadBrain(std::string_view text, const BrainReadOptions& options) {
    BrainReading reading = ReadBrain(text, options);
    if (!reading.Problems.empty() || reading.Brain == nullptr) {
        return platform::Status::Error(DescribeProblems(options.Source, reading.Problems));
    }
    return std::shared_ptr<Brain>(std::move(reading.Brain));
}

platform::Result<std::string> ReadBrainText(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return platform::Status::Error(fmt::format("{}: cannot be read ({})", file.string(), error.message()));
    }
    if (size > kMaxBrainFileBytes) {
        return platform::Status::Error(fmt::format("{}: larger than {} MiB", file.string(), kMaxBrainFileBytes >> 20U));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return platform::Status::Error(fmt::format("{}: cannot be read", file.string()));
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

platform::Result<std::shared_ptr<Brain>> LoadBrainFile(const std::filesystem::path& file, BrainReadOptions options) {
    platform::Result<std::string> text = ReadBrainText(file);
    if (!text) {
        return text.GetStatus();
    }
    options.Source = file.string();
    return LoadBrain(text.Value(), options);
}

} // namespace kestrel::ai
