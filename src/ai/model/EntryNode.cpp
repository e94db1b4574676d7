/*
 * Ties a new entry node to its trigger in the brain.
 */
#include "ai/model/EntryNode.h"

#include "ai/model/Brain.h"

namespace kestrel::ai {

EntryNode::EntryNode(Brain& brain) : Init(brain.AddNodeTrigger("Init")) {}

} // namespace kestrel::ai
