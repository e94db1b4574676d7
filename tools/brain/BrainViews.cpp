/*
 * Turns a loaded brain into two texts: an indented outline of the whole brain, and a DOT graph of
 * one layer. Both entry points build the parent-to-children index once, start from the layer's
 * actions that have no parent, and recurse through that index into super actions. The helpers
 * append to one output string passed down by reference, so the order of the calls is the order of
 * the text. Ids that lead to no node or trigger are spelled out as "(nothing)" in much of the
 * outline, while the graph leaves them out.
 */
#include "BrainViews.h"

#include "ai/model/ClassDescriptor.h"
#include "ai/storage/BrainFile.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

namespace kestrel::tools {

namespace {

using ai::ActionNode;
using ai::Brain;
using ai::LayerNode;

// Nested super actions are drawn this deep at most; deeper ones are not authored brains.
constexpr int kMaxNesting = 32;

// The actions inside each super action, found once.
using Children = std::multimap<std::int32_t, std::int32_t>;

// Inverts the Parent links. Parent 0 means the action sits directly in its layer, and an action
// naming itself as parent is skipped so that the recursion over this map cannot re-enter it.
// Siblings keep the order in which brain.Actions yields them, because a multimap inserts equal
// keys at the end of their range.
Children ChildrenOf(const Brain& brain) {
    Children children;
    for (const auto& [id, node] : brain.Actions) {
        if (node.Parent != 0 && node.Parent != id) {
            children.emplace(node.Parent, id);
        }
    }
    return children;
}

// Three cases: a node with an attachment gives its descriptor's name; one without an attachment
// but with a stored type name gives "unresolved" and that name; one with neither is taken for a
// super action.
std::string ClassOf(const LayerNode& node) {
    if (const ai::Attachment* attachment = node.GetAttachment()) {
        return std::string(attachment->Descriptor().Name);
    }
    return node._type.has_value() && !node._type->empty() ? fmt::format("unresolved {}", *node._type)
                                                          : std::string("super action");
}

// Walks the node's field descriptors and reads each value out of the attachment, one "name = text"
// line per field. References are shown by what they refer to, not by raw id. A node without an
// attachment has nothing to read from and gives an empty string, so callers append the result
// unconditionally.
std::string Fields(const Brain& brain, const LayerNode& node) {
    const ai::Attachment* attachment = node.GetAttachment();
    std::string out;
    if (attachment == nullptr) {
        return out;
    }
    for (const ai::FieldDescriptor& field : node.GetFields()) {
        std::string text;
        switch (field.Kind) {
        case ai::FieldKind::Value:
            text = field.ValueIn(*attachment).GetText(brain);
            break;
        case ai::FieldKind::ValueArray: {
            std::string elements;
            for (const ai::Value& element : field.ValueArrayIn(*attachment)) {
                // The separator goes in front of later elements, so two elements 1 and 2 become
                // "[1, 2]" and an empty array "[]".
                elements += (elements.empty() ? "" : ", ") + element.GetText(brain);
            }
            text = "[" + elements + "]";
            break;
        }
        case ai::FieldKind::VariableReference:
            text = brain.GetText(field.VariableReferenceIn(*attachment).ID);
            break;
        case ai::FieldKind::TriggerReference: {
            const ai::Trigger* trigger = brain.GetTrigger(field.TriggerReferenceIn(*attachment).ID);
            text = trigger != nullptr ? trigger->Name : std::string("None");
            break;
        }
        case ai::FieldKind::Event:
            text = fmt::format("event {}", static_cast<int>(field.EventIn(*attachment)));
            break;
        }
        out += fmt::format("      {} = {}\n", field.Name, text);
    }
    return out;
}

// Targets -3 and -4 are not action ids but ways out, so they are handled before the lookup. Any
// other number is looked up: 7 gives 7 "Walk" if action 7 has that name, else 7 (nothing).
std::string TargetName(const Brain& brain, std::int32_t target) {
    if (target == -3) {
        return "exit";
    }
    if (target == -4) {
        return "fail";
    }
    const ActionNode* node = brain.GetAction(target);
    return node != nullptr ? fmt::format("{} \"{}\"", target, node->Name) : fmt::format("{} (nothing)", target);
}

// Builds one line from the role, the trigger's name, its condition and its target, for example:
// success "Done" -> 7 "Walk". A Basic trigger has no condition, so kind stays empty and adds
// nothing.
std::string TriggerLine(const Brain& brain, std::string_view role, std::int32_t id) {
    const ai::NodeTrigger* trigger = brain.GetNodeTrigger(id);
    if (trigger == nullptr) {
        return fmt::format("      {} {} (nothing)\n", role, id);
    }
    std::string kind;
    switch (trigger->Type) {
    case ai::NodeTriggerType::Basic:
        break;
    case ai::NodeTriggerType::Expression:
        kind = fmt::format(" when {} is {}", trigger->Expression.GetText(brain), trigger->ExpressionValue);
        break;
    case ai::NodeTriggerType::Custom: {
        const ai::Trigger* custom = brain.GetTrigger(trigger->ID);
        kind = fmt::format(" on custom trigger {}", custom != nullptr ? custom->Name : std::to_string(trigger->ID));
        break;
    }
    case ai::NodeTriggerType::Event:
        kind = fmt::format(" on event {}", static_cast<int>(trigger->Event));
        break;
    }
    return fmt::format("      {} \"{}\"{} -> {}\n", role, trigger->Name, kind, TargetName(brain, trigger->Target));
}

void TriggersOf(std::string& out, const Brain& brain, const ai::TriggeredNode& node) {
    for (const std::int32_t id : node.Triggers) {
        out += TriggerLine(brain, "trigger", id);
    }
}

// Prints the node, its fields, its triggers and its extensions, then recurses into its children.
// Depth starts at 0 for actions directly in a layer; depth 32 is still printed and depth 33 is cut
// off together with everything below it.
void ActionOutline(std::string& out, const Brain& brain, const Children& children, std::int32_t id, int depth) {
    const ActionNode* node = brain.GetAction(id);
    if (depth > kMaxNesting) {
        return;
    }
    // Two spaces per level come before the four fixed ones, so a node at depth 2 starts at column
    // 8.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (node == nullptr) {
        out += fmt::format("{}    node {} (nothing)\n", indent, id);
        return;
    }
    out += fmt::format("{}    node {} \"{}\" ({})\n", indent, id, node->Name, ClassOf(*node));
    out += Fields(brain, *node);
    // The three outcome triggers live in slots of their own, apart from the Triggers list, and 0
    // marks an empty slot.
    for (const auto& [role, slot] :
         {std::pair{"success", node->SuccessTrigger}, std::pair{"failure", node->FailureTrigger},
          std::pair{"time-out", node->TimeOutTrigger}}) {
        if (slot != 0) {
            out += TriggerLine(brain, role, slot);
        }
    }
    TriggersOf(out, brain, *node);
    for (const std::int32_t extension : node->Extensions) {
        if (const ai::ExtensionNode* inner = brain.GetExtension(extension)) {
            out += fmt::format("      extension {} ({})\n", extension, ClassOf(*inner));
            out += Fields(brain, *inner);
        }
    }
    for (auto [child, end] = children.equal_range(id); child != end; ++child) {
        ActionOutline(out, brain, children, child->second, depth + 1);
    }
}

// Makes a DOT string literal. Quotes and backslashes inside the text get a backslash in front, so
// a name such as say "hi" cannot end the literal early.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// Writes one edge per trigger leaving the node. Triggers kept outside the common list depend on
// the node's real type, hence the casts: an entry's Init goes first, an action's outcome slots go
// last. The name of the starting point is passed in because entries and actions are named
// differently in the graph.
void DotEdges(std::string& out, const Brain& brain, const std::string& from, const ai::TriggeredNode& node) {
    std::vector<std::int32_t> triggers(node.Triggers.begin(), node.Triggers.end());
    if (const auto* entry = dynamic_cast<const ai::EntryNode*>(&node); entry != nullptr && entry->Init != 0) {
        triggers.insert(triggers.begin(), entry->Init);
    }
    if (const auto* action = dynamic_cast<const ActionNode*>(&node)) {
        for (const std::int32_t slot : {action->SuccessTrigger, action->FailureTrigger, action->TimeOutTrigger}) {
            if (slot != 0) {
                triggers.push_back(slot);
            }
        }
    }
    for (const std::int32_t id : triggers) {
        const ai::NodeTrigger* trigger = brain.GetNodeTrigger(id);
        // Target 0 leads nowhere, so there is no edge to draw.
        if (trigger == nullptr || trigger->Target == 0) {
            continue;
        }
        out += fmt::format("  {} -> n{} [label={}];\n", from, trigger->Target, Quoted(trigger->Name));
    }
}

// Draws a node's box, then its children, then its own edges. Children are visited even if the node
// is not drawn as a cluster; their boxes then land in whatever cluster is open.
void DotAction(std::string& out, const Brain& brain, const Children& children, std::int32_t id, int depth) {
    const ActionNode* node = brain.GetAction(id);
    if (node == nullptr || depth > kMaxNesting) {
        return;
    }
    const bool super = node->GetAttachment() == nullptr && node->Entry != nullptr;
    if (super) {
        out += fmt::format("  subgraph cluster_{} {{\n  label={};\n", id, Quoted(node->Name));
        out += fmt::format("  n{}_entry [label=\"Entry\", shape=ellipse];\n", id);
    }
    // Quoted pieces joined by DOT's own line break.
    std::string label = Quoted(node->Name);
    label.pop_back();
    // Both texts are escaped separately, then the closing quote of the first and the opening quote
    // of the second are dropped: "Patrol" and "super action" become "Patrol\nsuper action".
    // Quoting the joined text instead would double the backslash of the line break.
    label += "\\n" + Quoted(ClassOf(*node)).substr(1);
    out += fmt::format("  n{} [label={}];\n", id, label);
    for (auto [child, end] = children.equal_range(id); child != end; ++child) {
        DotAction(out, brain, children, child->second, depth + 1);
    }
    if (super) {
        // The cluster is closed before this super action's own edges are written, since DOT puts
        // the nodes an edge names into the subgraph where the edge stands.
        out += "  }\n";
        DotEdges(out, brain, fmt::format("n{}_entry", id), *node->Entry);
    }
    DotEdges(out, brain, fmt::format("n{}", id), *node);
}

} // namespace

std::string Outline(Brain& brain) {
    std::string out;
    // The settings are the brain record's plain members; comparing stored texts lists them all.
    Brain defaults;
    const auto stored = nlohmann::ordered_json::parse(ai::StoreBrain(brain));
    const auto fresh = nlohmann::ordered_json::parse(ai::StoreBrain(defaults));
    out += "settings that differ from the defaults:\n";
    const Children children = ChildrenOf(brain);
    // Goes by the keys of the default brain, so a key that only the stored brain has is not
    // listed. Arrays and objects are skipped, as the sections below print the content, and so is
    // "_id". With a default of 1 and a stored 2, the line ends in "= 2".
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        if (!it.value().is_structured() && it.key() != "_id" && stored.contains(it.key()) &&
            stored[it.key()] != it.value()) {
            out += fmt::format("  {} = {}\n", it.key(), stored[it.key()].dump());
        }
    }
    for (std::size_t i = 0; i < brain.Layers.size(); ++i) {
        const ai::Layer* layer = brain.Layers[i].get();
        if (layer == nullptr) {
            continue;
        }
        // Null slots are skipped but still counted, so the number shown is the position in Layers.
        out += fmt::format("layer {} \"{}\"{}\n", i, layer->Name,
                           layer->IsFreezingLayersAbove ? " (freezes the layers above)" : "");
        if (layer->Entry != nullptr) {
            out += "    entry\n";
            if (layer->Entry->Init != 0) {
                out += TriggerLine(brain, "init", layer->Entry->Init);
            }
            TriggersOf(out, brain, *layer->Entry);
        }
        if (layer->Any != nullptr && !layer->Any->Triggers.IsEmpty()) {
            out += "    any\n";
            TriggersOf(out, brain, *layer->Any);
        }
        for (const std::int32_t id : layer->Actions) {
            // Inner actions are left to their parent's recursion, or they would appear twice. An
            // id without an action is let through, so that the outline reports it as nothing.
            if (const ActionNode* node = brain.GetAction(id); node == nullptr || node->Parent == 0) {
                ActionOutline(out, brain, children, id, 0);
            }
        }
    }
    out += "variables:\n";
    for (const auto& [id, variable] : brain.Variables) {
        out += fmt::format("  {} \"{}\" = {} (class {})\n", id, variable.Name, variable.Value.GetText(brain),
                           static_cast<int>(variable.Class));
    }
    out += "expressions:\n";
    for (const auto& [id, node] : brain.Expressions) {
        out += fmt::format("  {} {} ({})\n", id, brain.GetText(id), ClassOf(node));
        out += Fields(brain, node);
    }
    return out;
}

std::string Dot(const Brain& brain, int layerIndex) {
    std::string out = "digraph brain {\n  node [shape=box];\n";
    if (const ai::Layer* layer = brain.GetLayer(layerIndex)) {
        const Children children = ChildrenOf(brain);
        out += fmt::format("  label={};\n", Quoted(layer->Name));
        if (layer->Entry != nullptr) {
            out += "  entry [label=\"Entry\", shape=ellipse];\n";
            // Edges may come before the boxes they point to: DOT creates a node at its first
            // mention and takes its label when that follows.
            DotEdges(out, brain, "entry", *layer->Entry);
        }
        if (layer->Any != nullptr && !layer->Any->Triggers.IsEmpty()) {
            out += "  any [label=\"Any\", shape=ellipse];\n";
            DotEdges(out, brain, "any", *layer->Any);
        }
        for (const std::int32_t id : layer->Actions) {
            // Unlike the outline, ids without an action are dropped here.
            if (const ActionNode* node = brain.GetAction(id); node != nullptr && node->Parent == 0) {
                DotAction(out, brain, children, id, 0);
            }
        }
    }
    out += "}\n";
    return out;
}

} // namespace kestrel::tools
