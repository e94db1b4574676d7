// Storing: every record becomes an object with its stored fields in declared order, leaving out
// the members that hold what a new record of that type holds (the reader starts from such a
// record, so a missing member reads back as the same thing). Files stay short and show what the
// author set.

#include "ai/storage/BrainFile.h"
#include "ai/storage/BrainNodes.h"
#include "ai/storage/JsonText.h"
#include "ai/storage/ObjectResolver.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace kestrel::ai {

namespace {

using Json = nlohmann::ordered_json;

// Equal as stored: unlike ==, -0 and 0 differ (a float keeps its sign through a file).
bool Same(const Json& a, const Json& b) {
    // Floats are compared by hand so that the sign of zero counts and NaN matches NaN; with == a
    // NaN field would differ from its own default and stay in the file. Both sides must be floats:
    // a float against an integer falls to the type check and counts as different.
    if (a.is_number_float() && b.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return (x == y && std::signbit(x) == std::signbit(y)) || (std::isnan(x) && std::isnan(y));
    }
    // The size check also keeps the paired loops below inside b, since they stop at the end of a.
    // Signed and unsigned integers are different types here, so two records match when the same
    // building code made both.
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    // Members are compared pairwise in stored order, so the same members in another order count as
    // different. One method builds the records of a type, in one order, which makes this enough.
    if (a.is_object()) {
        for (auto it = a.begin(), other = b.begin(); it != a.end(); ++it, ++other) {
            if (it.key() != other.key() || !Same(*it, *other)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// record without its members equal to those of defaults.
Json Pruned(Json record, const Json& defaults) {
    // The iterator steps on only past a kept member: erase already returns the position after the
    // removed one, and a further step would skip a member. end() is asked anew because erasing
    // moves it.
    for (auto it = record.begin(); it != record.end();) {
        const auto fallback = defaults.find(it.key());
        // A member is dropped or kept as a whole. If just the x of a vector differs from the
        // default, its other coordinates are written too. A member that defaults lacks is kept.
        if (fallback != defaults.end() && Same(*fallback, *it)) {
            it = record.erase(it);
        } else {
            ++it;
        }
    }
    return record;
}

struct Defaults;

// The methods named Part gather all members of a type, and the matching Record method prunes them
// against the same Part made from a new item. A field added to a Part is thus pruned with no
// further work. BrainRecord, NodeRecord, RectRecord and FullValueRecord return full objects
// despite their names.
class Writer {
public:
    // objects may be null, in which case object references are stored as null. The pointer is not
    // owned and has to outlive the writer.
    explicit Writer(const ObjectResolver* objects) : m_objects(objects) {}

    // The stored records of new items, computed once.
    [[nodiscard]] static const Defaults& Fresh();
    [[nodiscard]] static const Json& FreshValue();

    // Json keeps insertion order, so the order of these assignments is the order in the file. The
    // brain's own members are all present here, because Fresh needs the full set to compare with;
    // nested records arrive already pruned.
    [[nodiscard]] Json BrainRecord(const Brain& brain) const {
        Json out = Json::object();
        out["TriggerInvestigation"] = brain.TriggerInvestigation;
        out["CoverInvestigationTimer"] = Float(brain.CoverInvestigationTimer);
        out["UncoveredInvestigationTimer"] = Float(brain.UncoveredInvestigationTimer);
        out["CoverCheckRange"] = Float(brain.CoverCheckRange);
        out["HandleReceivedHits"] = brain.HandleReceivedHits;
        out["SetAttackerAsTarget"] = brain.SetAttackerAsTarget;
        out["SearchIfUnknownEnemies"] = brain.SearchIfUnknownEnemies;
        out["SetVisibleTargetIfNone"] = brain.SetVisibleTargetIfNone;
        out["UnsetDeadTargets"] = brain.UnsetDeadTargets;
        out["SetVeryCloseTargets"] = brain.SetVeryCloseTargets;
        out["SetCloseTargetThreshold"] = Float(brain.SetCloseTargetThreshold);
        out["ReactToEnemySounds"] = brain.ReactToEnemySounds;
        out["HearSoundSetTargetIfCurrentInvisible"] = brain.HearSoundSetTargetIfCurrentInvisible;
        out["HearSoundSearchIfNoEnemies"] = brain.HearSoundSearchIfNoEnemies;
        out["TriggerTargetTooClose"] = brain.TriggerTargetTooClose;
        out["TargetTooCloseThreshold"] = Float(brain.TargetTooCloseThreshold);
        out["ReactToFriendTargets"] = brain.ReactToFriendTargets;
        out["SetFriendTargetIfNone"] = brain.SetFriendTargetIfNone;
        out["SetNewFriendTargetIfOwnInvisible"] = brain.SetNewFriendTargetIfOwnInvisible;
        out["UpdateFriendTargetIfSameAndVisible"] = brain.UpdateFriendTargetIfSameAndVisible;
        out["TellFriendsAboutTarget"] = brain.TellFriendsAboutTarget;
        out["CommunicationDistance"] = Float(brain.CommunicationDistance);
        out["CommunicateDelay"] = Float(brain.CommunicateDelay);
        out["OnlyVisibleDeath"] = brain.OnlyVisibleDeath;
        out["OnlyVisibleResurrection"] = brain.OnlyVisibleResurrection;
        out["OnlyVisibleSpawn"] = brain.OnlyVisibleSpawn;
        out["GenerateSpecificDeathEvents"] = brain.GenerateSpecificDeathEvents;
        out["GenerateSpecificResurrectionEvents"] = brain.GenerateSpecificResurrectionEvents;
        out["GenerateSpecificSpawnEvents"] = brain.GenerateSpecificSpawnEvents;
        out["StopOnDeath"] = brain.StopOnDeath;
        out["ContinueOnResurrection"] = brain.ContinueOnResurrection;
        out["SearchIfFindDeathWithNoTarget"] = brain.SearchIfFindDeathWithNoTarget;
        Json layers = Json::array();
        for (const auto& layer : brain.Layers) {
            // A null layer is stored as null, not skipped, so that later layers keep their index:
            // A, null, B gives three entries with B still at index 2.
            layers.push_back(layer != nullptr ? LayerRecord(*layer) : Json());
        }
        out["Layers"] = std::move(layers);
        out["Actions"] = Map(brain.Actions, [this](const ActionNode& node) { return ActionRecord(node); });
        out["Variables"] = Map(brain.Variables, [this](const Variable& item) { return VariableRecord(item); });
        out["Expressions"] =
            Map(brain.Expressions, [this](const ExpressionNode& node) { return ExpressionRecord(node); });
        out["Extensions"] = Map(brain.Extensions, [this](const ExtensionNode& node) { return ExtensionRecord(node); });
        out["Comments"] = Map(brain.Comments, [this](const CommentNode& node) { return CommentRecord(node); });
        out["Triggers"] = Map(brain.Triggers, [](const Trigger& item) { return TriggerRecord(item); });
        out["NodeTriggers"] =
            Map(brain.NodeTriggers, [this](const NodeTrigger& item) { return NodeTriggerRecord(item); });
        out["_id"] = brain._id;
        return out;
    }
    [[nodiscard]] Json PrunedBrain(const Brain& brain) const;

private:
    // Widening to double is exact, so different floats stay different. A whole number such as 5.0f
    // also stays a float in Json and reaches the float branch of Same.
    static Json Float(float value) { return static_cast<double>(value); }
    static Json Vector2(glm::vec2 v) { return Json{{"x", Float(v.x)}, {"y", Float(v.y)}}; }
    static Json RectRecord(const Rect& r) {
        return Json{{"x", Float(r.x)}, {"y", Float(r.y)}, {"width", Float(r.width)}, {"height", Float(r.height)}};
    }
    // An absent list becomes null and an empty one becomes [], so Same tells them apart and the
    // difference survives pruning.
    static Json Ids(const IdArray& ids) {
        if (ids.IsAbsent()) {
            return Json();
        }
        Json out = Json::array();
        for (const std::int32_t id : ids) {
            out.push_back(id);
        }
        return out;
    }
    // A table is stored as two parallel arrays in the table's own order: ids 3 and 7 give keys [3,
    // 7] and values [a, b]. An item equal to a new one still adds an empty object, since leaving
    // it out would pair later keys with the wrong values.
    template <class T, class F> static Json Map(const IdTable<T>& table, F&& record) {
        Json keys = Json::array();
        Json values = Json::array();
        for (const auto& [id, item] : table) {
            keys.push_back(id);
            values.push_back(record(item));
        }
        return Json{{"keys", std::move(keys)}, {"values", std::move(values)}};
    }

    [[nodiscard]] Json FullValueRecord(const Value& value) const {
        Json out = Json::object();
        // Enums are stored by number here and in the other records, so changing the number of an
        // enumerator changes what existing files mean.
        out["Type"] = static_cast<std::int32_t>(value.Type);
        out["ID"] = value.ID;
        out["Vector"] = Json{{"x", Float(value.Vector.x)}, {"y", Float(value.Vector.y)}, {"z", Float(value.Vector.z)}};
        std::string reference;
        // Object ends up null when there is no object, no resolver, or an empty reference from the
        // resolver. The default record is made without a resolver, so its Object is null as well:
        // these cases are pruned, while a reference that was found is kept.
        if (const platform::Object* object = value.Object.Get(); object != nullptr && m_objects != nullptr) {
            reference = m_objects->ReferenceOf(*object);
        }
        out["Object"] = reference.empty() ? Json() : Json(reference);
        // A missing text is null and an empty one is a string, so the two stay distinct in the
        // file.
        out["Text"] = value.Text != nullptr ? Json(*value.Text) : Json();
        out["Array"] = value.Array != nullptr ? Values(*value.Array) : Json();
        out["SubType"] = static_cast<std::int32_t>(value.SubType);
        out["LocalEditorRect"] = RectRecord(value.LocalEditorRect);
        return out;
    }
    // Together with ValueRecord this recurses through arrays held inside values. Elements are
    // pruned one by one but keep their place: two values equal to new ones give [{}, {}].
    [[nodiscard]] Json Values(const std::vector<Value>& values) const {
        Json out = Json::array();
        for (const Value& value : values) {
            out.push_back(ValueRecord(value));
        }
        return out;
    }
    // Follows the same rule as Ids for optional vectors: no vector gives null, a vector without
    // items gives [].
    template <class T, class F> static Json Optional(const std::optional<std::vector<T>>& array, F&& element) {
        if (!array.has_value()) {
            return Json();
        }
        Json out = Json::array();
        for (const T& item : *array) {
            out.push_back(element(item));
        }
        return out;
    }

    // Writes into the caller's object instead of returning one, so these members come first in the
    // records of nodes and node triggers.
    static void EditablePart(Json& out, const Editable& item) {
        out["LabelWidth"] = Float(item.LabelWidth);
        out["CurrentLabelWidth"] = Float(item.CurrentLabelWidth);
        out["PropertyWidth"] = Float(item.PropertyWidth);
        out["CurrentPropertyWidth"] = Float(item.CurrentPropertyWidth);
    }

    // The common start of the triggered, expression, extension and comment parts. It does not
    // prune: the derived record is compared once, complete, against the defaults of its own type.
    [[nodiscard]] Json NodeRecord(const LayerNode& node) const {
        Json out = Json::object();
        EditablePart(out, node);
        out["Parent"] = node.Parent;
        out["EditorPosition"] = Vector2(node.EditorPosition);
        out["EditorWidth"] = Float(node.EditorWidth);
        out["EditorHeight"] = Float(node.EditorHeight);
        out["HasEditorTopConnection"] = node.HasEditorTopConnection;
        out["HasEditorLeftConnection"] = node.HasEditorLeftConnection;
        out["HasEditorRightConnection"] = node.HasEditorRightConnection;
        out["HasEditorBottomConnection"] = node.HasEditorBottomConnection;
        out["_type"] = node._type.has_value() ? Json(*node._type) : Json();
        out["_fieldNames"] = Optional(node._fieldNames, [](const std::string& name) { return Json(name); });
        out["_serializedValues"] = Optional(node._serializedValues, [this](const Value& v) { return ValueRecord(v); });
        out["_serializedValueArray"] =
            Optional(node._serializedValueArray, [this](const Value& v) { return ValueRecord(v); });
        // References are written whole, without Pruned, so the ID appears even where it equals
        // that of a new reference. The same goes for the trigger references below.
        out["_serializedVariableReferences"] =
            Optional(node._serializedVariableReferences, [](const VariableReference& r) {
                return Json{{"ID", r.ID}};
            });
        out["_serializedTriggerReferences"] =
            Optional(node._serializedTriggerReferences, [](const TriggerReference& r) {
                return Json{{"ID", r.ID}};
            });
        out["_serializedEvents"] =
            Optional(node._serializedEvents, [](AIEvent e) { return Json(static_cast<std::int32_t>(e)); });
        return out;
    }
    // Triggered, entry and action parts build on one another, each adding its members after those
    // of the part below it. Calling a Record method here instead would prune against the wrong
    // type's defaults.
    [[nodiscard]] Json TriggeredPart(const TriggeredNode& node) const {
        Json out = NodeRecord(node);
        out["Triggers"] = Ids(node.Triggers);
        return out;
    }
    [[nodiscard]] Json EntryPart(const EntryNode& node) const {
        Json out = TriggeredPart(node);
        out["Init"] = node.Init;
        return out;
    }
    // No node gives null, while a node equal to a new one gives {} after pruning. As the defaults
    // hold null here, the {} is kept and the node's existence is not lost.
    template <class T, class F> static Json Inline(const std::unique_ptr<T>& node, F&& record) {
        return node != nullptr ? record(*node) : Json();
    }
    [[nodiscard]] Json ActionPart(const ActionNode& node) const {
        Json out = TriggeredPart(node);
        out["Name"] = node.Name;
        out["HasLimitedTime"] = node.HasLimitedTime;
        // TimeLimit is pruned at two levels: its members against a new Value, then the result as a
        // whole against the TimeLimit of a new action, which went through the same first step.
        out["TimeLimit"] = ValueRecord(node.TimeLimit);
        out["TimeOutTrigger"] = node.TimeOutTrigger;
        out["SuccessTrigger"] = node.SuccessTrigger;
        out["FailureTrigger"] = node.FailureTrigger;
        out["Extensions"] = Ids(node.Extensions);
        const auto triggered = [this](const TriggeredNode& inner) { return TriggeredRecord(inner); };
        out["Entry"] = Inline(node.Entry, [this](const EntryNode& inner) { return EntryRecord(inner); });
        out["Any"] = Inline(node.Any, triggered);
        out["Exit"] = Inline(node.Exit, triggered);
        out["Fail"] = Inline(node.Fail, triggered);
        out["EditorDebugValue"] = Float(node.EditorDebugValue);
        return out;
    }
    // Actions, expressions and comments appear here as ids, their records being in the brain's
    // tables; Entry and Any are written in place.
    [[nodiscard]] Json LayerPart(const Layer& layer) const {
        Json out = Json::object();
        out["Name"] = layer.Name;
        out["IsFreezingLayersAbove"] = layer.IsFreezingLayersAbove;
        out["Actions"] = Ids(layer.Actions);
        out["Expressions"] = Ids(layer.Expressions);
        out["GlobalSaves"] = Ids(layer.GlobalSaves);
        out["Comments"] = Ids(layer.Comments);
        out["Entry"] = Inline(layer.Entry, [this](const EntryNode& inner) { return EntryRecord(inner); });
        out["Any"] = Inline(layer.Any, [this](const TriggeredNode& inner) { return TriggeredRecord(inner); });
        return out;
    }
    [[nodiscard]] Json NodeTriggerPart(const NodeTrigger& trigger) const {
        Json out = Json::object();
        EditablePart(out, trigger);
        out["Name"] = trigger.Name;
        out["Target"] = trigger.Target;
        out["Owner"] = trigger.Owner;
        out["LocalEditorRect"] = RectRecord(trigger.LocalEditorRect);
        out["EditorDebugValue"] = Float(trigger.EditorDebugValue);
        out["Type"] = static_cast<std::int32_t>(trigger.Type);
        out["ID"] = trigger.ID;
        out["Event"] = static_cast<std::int32_t>(trigger.Event);
        // This arrives pruned and is then compared as a whole with the Expression of a new
        // trigger, in the same way as TimeLimit of an action.
        out["Expression"] = ValueRecord(trigger.Expression);
        out["ExpressionValue"] = trigger.ExpressionValue;
        out["Values"] = Ids(trigger.Values);
        out["Saves"] = Ids(trigger.Saves);
        return out;
    }
    [[nodiscard]] Json VariablePart(const Variable& variable) const {
        Json out = Json::object();
        out["Name"] = variable.Name;
        out["Value"] = ValueRecord(variable.Value);
        out["Class"] = static_cast<std::int32_t>(variable.Class);
        out["LocalEditorRect"] = RectRecord(variable.LocalEditorRect);
        out["ScreenEditorRect"] = RectRecord(variable.ScreenEditorRect);
        out["OwningNode"] = variable.OwningNode;
        out["HasConnection"] = variable.HasConnection;
        return out;
    }
    // Needs no resolver, as a trigger holds no object references, and so can be static. The
    // entries of Values are written whole, with both Name and Type.
    static Json TriggerPart(const Trigger& trigger) {
        Json values = Json::array();
        for (const TriggerValue& value : trigger.Values) {
            values.push_back(Json{{"Name", value.Name}, {"Type", static_cast<std::int32_t>(value.Type)}});
        }
        return Json{{"Name", trigger.Name}, {"Values", std::move(values)}};
    }

    // Adds nothing to the node members, but gives Fresh and ExpressionRecord one shared place, so
    // that a new expression field reaches both.
    [[nodiscard]] Json ExpressionPart(const ExpressionNode& node) const { return NodeRecord(node); }
    [[nodiscard]] Json ExtensionPart(const ExtensionNode& node) const {
        Json out = NodeRecord(node);
        out["Owner"] = node.Owner;
        return out;
    }
    [[nodiscard]] Json CommentPart(const CommentNode& node) const {
        Json out = NodeRecord(node);
        out["Text"] = node.Text;
        return out;
    }

    // --- Complete records, without the members a new record of their type holds.
    [[nodiscard]] Json ValueRecord(const Value& value) const { return Pruned(FullValueRecord(value), FreshValue()); }
    // These are defined after Defaults because their bodies read its members and need the complete
    // type.
    [[nodiscard]] Json TriggeredRecord(const TriggeredNode& node) const;
    [[nodiscard]] Json EntryRecord(const EntryNode& node) const;
    [[nodiscard]] Json ActionRecord(const ActionNode& node) const;
    [[nodiscard]] Json LayerRecord(const Layer& layer) const;
    [[nodiscard]] Json NodeTriggerRecord(const NodeTrigger& trigger) const;
    [[nodiscard]] Json VariableRecord(const Variable& variable) const;
    [[nodiscard]] static Json TriggerRecord(const Trigger& trigger);
    [[nodiscard]] Json ExpressionRecord(const ExpressionNode& node) const;
    [[nodiscard]] Json ExtensionRecord(const ExtensionNode& node) const;
    [[nodiscard]] Json CommentRecord(const CommentNode& node) const;

    const ObjectResolver* m_objects;
};

// Holds one full, unpruned record of a new item per type. The record of a new Value is kept apart,
// in FreshValue.
struct Defaults {
    Json Brain, Layer, Triggered, Entry, Action, Expression, Extension, Comment, NodeTrigger, Variable, Trigger;
};

// Kept out of Defaults because building those calls ValueRecord, which needs this record; inside
// Fresh it would enter a static still being initialised. For the same reason a new Value must hold
// no array elements, as they would call ValueRecord from here.
const Json& Writer::FreshValue() {
    static const Json fresh = Writer(nullptr).FullValueRecord(Value());
    return fresh;
}

// Made from the parts, which hold nested records already pruned; new items hold no nested nodes,
// so this never asks for itself.
const Defaults& Writer::Fresh() {
    static const Defaults fresh = [] {
        const Writer writer(nullptr);
        Defaults made;
        // A Brain that started with a layer or a table entry would call a Record method, and
        // through it Fresh, before this static is ready. Anything a constructor adds has to
        // respect that.
        made.Brain = writer.BrainRecord(Brain());
        made.Layer = writer.LayerPart(Layer());
        made.Triggered = writer.TriggeredPart(TriggeredNode());
        made.Entry = writer.EntryPart(EntryNode());
        made.Action = writer.ActionPart(ActionNode());
        made.Expression = writer.ExpressionPart(ExpressionNode());
        made.Extension = writer.ExtensionPart(ExtensionNode());
        made.Comment = writer.CommentPart(CommentNode());
        made.NodeTrigger = writer.NodeTriggerPart(NodeTrigger());
        made.Variable = writer.VariablePart(Variable());
        made.Trigger = TriggerPart(Trigger());
        return made;
    }();
    return fresh;
}

// The brain is pruned last, after its nested records were pruned while being built. A brain whose
// fields all equal those of Brain() comes out as {}.
Json Writer::PrunedBrain(const Brain& brain) const {
    return Pruned(BrainRecord(brain), Fresh().Brain);
}
// Writes the members of TriggeredNode whatever the node's real type, since TriggeredPart is not
// virtual. An entry node has to go through EntryRecord, or its Init would be lost.
Json Writer::TriggeredRecord(const TriggeredNode& node) const {
    return Pruned(TriggeredPart(node), Fresh().Triggered);
}
Json Writer::EntryRecord(const EntryNode& node) const {
    return Pruned(EntryPart(node), Fresh().Entry);
}
Json Writer::ActionRecord(const ActionNode& node) const {
    return Pruned(ActionPart(node), Fresh().Action);
}
Json Writer::LayerRecord(const Layer& layer) const {
    return Pruned(LayerPart(layer), Fresh().Layer);
}
Json Writer::NodeTriggerRecord(const NodeTrigger& trigger) const {
    return Pruned(NodeTriggerPart(trigger), Fresh().NodeTrigger);
}
Json Writer::VariableRecord(const Variable& variable) const {
    return Pruned(VariablePart(variable), Fresh().Variable);
}
// Static so that the captureless lambda in BrainRecord can call it without a writer.
Json Writer::TriggerRecord(const Trigger& trigger) {
    return Pruned(TriggerPart(trigger), Fresh().Trigger);
}
Json Writer::ExpressionRecord(const ExpressionNode& node) const {
    return Pruned(ExpressionPart(node), Fresh().Expression);
}
Json Writer::ExtensionRecord(const ExtensionNode& node) const {
    return Pruned(ExtensionPart(node), Fresh().Extension);
}
Json Writer::CommentRecord(const CommentNode& node) const {
    return Pruned(CommentPart(node), Fresh().Comment);
}

} // namespace

// Takes the brain by non-const reference because the hooks run on it before it is stored. With
// null objects the text is still produced, but without object references.
std::string StoreBrain(Brain& brain, const ObjectResolver* objects) {
    // The hooks run before the writer, the brain's first and then those of its nodes, because the
    // writer reads the fields as they stand. Anything a hook sets later would be missing from the
    // text.
    brain.OnBeforeSerialize();
    ForEachNode(brain, [](LayerNode& node) { node.OnBeforeSerialize(); });
    return json_text::Print(Writer(objects).PrunedBrain(brain));
}

} // namespace kestrel::ai
