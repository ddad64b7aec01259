#pragma once
// A module's copy of a constant statistics node, for the modules that link the protocol core.

#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/tables/protocol/PaTableRecords.h"

namespace jx::pa {

// id, child count (the item's second field), name, key and the two counters; no children and
// no records.
inline PAStatItem PaStatItemFromNode(const PaStatNode &node)
{
    PAStatItem item;
    item.id = static_cast<int16_t>(node.id);
    item.parentId = static_cast<int16_t>(node.childCount);
    item.SetName(node.name);
    item.key = node.key;
    item.value1 = node.count;
    item.value2 = node.total;
    return item;
}

} // namespace jx::pa
