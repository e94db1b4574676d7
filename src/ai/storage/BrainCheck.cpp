/*
 * Walks a whole brain and lists, as text, the identifiers it finds leading nowhere and the parent
 * chains that loop. CheckBrain makes a Checker for a single run, which goes through layers,
 * actions, parent chains, expressions, extensions and node triggers in that order. Helpers that
 * descend into a node extend a place such as Actions[7].Entry.Triggers on the way, and Finding
 * joins that place to the fault and appends it to one shared list. A finding does not end the run,
 * so one call can return many, and the brain is only read.
 */
#include "ai/storage/BrainCheck.h"

#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <vector>

namespace kestrel::ai {

namespace {

// Reserved targets a node trigger may lead to inside a super action.
constexpr std::int32_t kExitId = -3;
constexpr std::int32_t kFailId = -4;

class Checker {
public:
    explicit Checker(const Brain& brain) : m_brain(brain) {}

    std::vector<std::string> Run() {
        for (std::size_t i = 0; i < m_brain.Layers.size(); ++i) {
            // An empty layer slot is passed over without a finding; i still counts it, so the
            // number in a place is the layer's real index.
            const Layer* layer = m_brain.Layers[i].get();
            if (layer == nullptr) {
                continue;
            }
            const std::string place = fmt::format("Layers[{}]", i);
            InMap(place + ".Actions", layer->Actions, m_brain.Actions, "action");
            InMap(place + ".Expressions", layer->Expressions, m_brain.Expressions, "expression");
            InMap(place + ".GlobalSaves", layer->GlobalSaves, m_brain.Expressions, "expression");
            InMap(place + ".Comments", layer->Comments, m_brain.Comments, "comment");
            if (layer->Entry != nullptr) {
                Entry(place + ".Entry", *layer->Entry);
            }
            if (layer->Any != nullptr) {
                Triggered(place + ".Any", *layer->Any);
            }
        }
        for (const auto& [id, node] : m_brain.Actions) {
            const std::string place = fmt::format("Actions[{}]", id);
            Triggered(place, node);
            // Zero means the slot has no trigger. A used slot is wrapped in a one-element list so
            // that InMap can look it up and word the finding.
            for (const std::int32_t slot : {node.SuccessTrigger, node.FailureTrigger, node.TimeOutTrigger}) {
                if (slot != 0) {
                    InMap(place, IdArray{slot}, m_brain.NodeTriggers, "node trigger");
                }
            }
            InMap(place + ".Extensions", node.Extensions, m_brain.Extensions, "extension");
            if (node.Entry != nullptr) {
                Entry(place + ".Entry", *node.Entry);
            }
            // The pairs hold plain pointers to nodes the action owns; any of the three may be null
            // and is then skipped.
            for (const auto& [name, inner] : {std::pair{".Any", node.Any.get()}, std::pair{".Exit", node.Exit.get()},
                                              std::pair{".Fail", node.Fail.get()}}) {
                if (inner != nullptr) {
                    Triggered(place + name, *inner);
                }
            }
        }
        ParentCycles();
        for (const auto& [id, node] : m_brain.Expressions) {
            Node(fmt::format("Expressions[{}]", id), node);
        }
        for (const auto& [id, node] : m_brain.Extensions) {
            Node(fmt::format("Extensions[{}]", id), node);
        }
        for (const auto& [id, trigger] : m_brain.NodeTriggers) {
            const std::string place = fmt::format("NodeTriggers[{}] \"{}\"", id, trigger.Name);
            // A positive target must be an action, a negative one must be one of the two reserved
            // identifiers, and zero passes as no target. So -3 passes, while -5 is reported.
            // Whether the trigger sits inside a super action is not looked at here.
            if (trigger.Target > 0 ? !m_brain.Actions.contains(trigger.Target)
                                   : trigger.Target < 0 && trigger.Target != kExitId && trigger.Target != kFailId) {
                Finding(place, fmt::format("target {} is no node", trigger.Target));
            }
            InMap(place + ".Values", trigger.Values, m_brain.Variables, "variable");
            InMap(place + ".Saves", trigger.Saves, m_brain.Expressions, "expression");
            // Only a Custom trigger's ID is looked up among the brain's triggers; for other types
            // it is ignored.
            if (trigger.Type == NodeTriggerType::Custom && !m_brain.Triggers.contains(trigger.ID)) {
                Finding(place, fmt::format("custom trigger {} does not exist", trigger.ID));
            }
            ValueRefers(place + ".Expression", trigger.Expression);
        }
        // A member is not moved out by a plain return, so the move is spelled out to spare a copy.
        // It gives the list away, which is why a checker serves one run.
        return std::move(m_findings);
    }

private:
    void Finding(const std::string& place, const std::string& what) {
        m_findings.push_back(fmt::format("{}: {}", place, what));
    }
    // Gives one finding per missing entry, so an identifier listed twice is reported twice, and an
    // empty list gives none.
    template <class T>
    void InMap(const std::string& place, const IdArray& ids, const IdTable<T>& table, const char* what) {
        for (const std::int32_t id : ids) {
            if (!table.contains(id)) {
                Finding(place, fmt::format("{} {} does not exist", what, id));
            }
        }
    }
    void ValueRefers(const std::string& place, const Value& value) {
        // Zero and negative identifiers pass unchecked. The reference fields in Node are stricter:
        // there anything but zero must exist.
        if (value.ID > 0 && !m_brain.Variables.contains(value.ID) && !m_brain.Expressions.contains(value.ID)) {
            Finding(place, fmt::format("refers to {}, which is neither a variable nor an expression", value.ID));
        }
    }
    void Node(const std::string& place, const LayerNode& node) {
        // The parent of any node, expressions and extensions included, must be an action; zero
        // means it has none.
        if (node.Parent != 0 && !m_brain.Actions.contains(node.Parent)) {
            Finding(place, fmt::format("parent {} is no action", node.Parent));
        }
        const Attachment* attachment = node.GetAttachment();
        if (attachment == nullptr) {
            // Without an attachment there are no fields to read. A node that names a class is
            // reported; one with no class name, or an empty one, is accepted.
            if (node._type.has_value() && !node._type->empty()) {
                Finding(place, fmt::format("class \"{}\" is not registered", *node._type));
            }
            return;
        }
        for (const FieldDescriptor& field : node.GetFields()) {
            const std::string fieldPlace = fmt::format("{}.{}", place, field.Name);
            switch (field.Kind) {
            case FieldKind::Value:
                ValueRefers(fieldPlace, field.ValueIn(*attachment));
                break;
            case FieldKind::ValueArray:
                for (const Value& element : field.ValueArrayIn(*attachment)) {
                    ValueRefers(fieldPlace, element);
                }
                break;
            case FieldKind::VariableReference:
                if (const std::int32_t id = field.VariableReferenceIn(*attachment).ID;
                    id != 0 && !m_brain.Variables.contains(id)) {
                    Finding(fieldPlace, fmt::format("variable {} does not exist", id));
                }
                break;
            case FieldKind::TriggerReference:
                if (const std::int32_t id = field.TriggerReferenceIn(*attachment).ID;
                    id != 0 && !m_brain.Triggers.contains(id)) {
                    Finding(fieldPlace, fmt::format("custom trigger {} does not exist", id));
                }
                break;
            case FieldKind::Event:
                break;
            }
        }
    }
    void Triggered(const std::string& place, const TriggeredNode& node) {
        Node(place, node);
        InMap(place + ".Triggers", node.Triggers, m_brain.NodeTriggers, "node trigger");
    }
    // Checks build on each other: an entry node is checked as a triggered node, which is first
    // checked as a plain node.
    void Entry(const std::string& place, const EntryNode& node) {
        Triggered(place, node);
        if (node.Init != 0) {
            InMap(place + ".Init", IdArray{node.Init}, m_brain.NodeTriggers, "node trigger");
        }
    }
    // Each action is walked once: a walk stops at an action an earlier walk finished, so a long
    // chain of parents costs its length, not its square.
    void ParentCycles() {
        // Walking marks actions on the path of the current walk, Done those of finished walks.
        // Only meeting a Walking one proves a loop; meeting a Done one just means two chains join.
        enum class Mark : std::uint8_t { Walking, Done };
        std::map<std::int32_t, Mark> marks;
        std::vector<std::int32_t> path;
        for (const auto& [start, unused] : m_brain.Actions) {
            path.clear();
            std::int32_t id = start;
            // The walk also ends at a parent that is no action; Node reports that one.
            while (id != 0 && m_brain.Actions.contains(id)) {
                const auto [mark, fresh] = marks.try_emplace(id, Mark::Walking);
                if (!fresh) {
                    if (mark->second == Mark::Walking) {
                        Finding(fmt::format("Actions[{}]", id), "its parents lead back to it");
                    }
                    break;
                }
                path.push_back(id);
                id = m_brain.GetAction(id)->Parent;
            }
            // Must follow every walk, or a later chain joining this path would be taken for a
            // loop. With parents 1 to 2, 2 to 3 and 3 to 2, the walk from 1 meets 2 again and
            // reports it; walks from 2 and 3 then stop at Done, so the loop is reported once.
            for (const std::int32_t walked : path) {
                marks[walked] = Mark::Done;
            }
        }
    }

    // Held by reference, so the brain must outlive the checker.
    const Brain& m_brain;
    std::vector<std::string> m_findings;
};

} // namespace

std::vector<std::string> CheckBrain(const Brain& brain) {
    return Checker(brain).Run();
}

} // namespace kestrel::ai
