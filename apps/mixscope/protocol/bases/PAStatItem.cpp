#include "apps/mixscope/protocol/bases/PAStatItem.h"

#include <cstring>

void PAStatItem::Clear(PAStatItem &node)
{
    node.id = -1;
    node.parentId = 0;
    std::memset(node.szName, 0, sizeof node.szName);
    node.key = 0;
    node.value1 = -1;
    node.value2 = -1;
    node.children.reset();
    node.records.clear();
}

void PAStatItem::SetName(const char *text)
{
    std::memset(szName, 0, sizeof szName);
    if (text)
        std::strncpy(szName, text, sizeof szName - 1);
}

void PAClearStatTree(PAStatList &list)
{
    for (PAStatItem &node : list) {
        if (!node.children)
            continue;
        // Only the last holder empties the nested levels; a list still shared stays whole for
        // the other holder.
        if (node.children.use_count() == 1)
            PAClearStatTree(*node.children);
        node.children.reset();
    }
    list.clear();
}

void PACopyStatTree(PAStatList &dest, const PAStatList &source)
{
    if (&dest == &source)
        return;
    PAClearStatTree(dest);
    for (const PAStatItem &node : source) {
        PAStatItem copy = node;
        copy.children.reset();
        if (node.children && !node.children->isEmpty()) {
            copy.children = std::make_shared<PAStatList>();
            PACopyStatTree(*copy.children, *node.children);
        }
        dest.append(copy);
    }
}
