#pragma once
// One node of a protocol module's statistics tree. A node's children are held by shared
// ownership: a plain copy shares the children list with the original (as the statistics views
// expect of an assignment), and the list is freed by the last holder that lets it go.

#include <QList>

#include <cstdint>
#include <memory>

struct PAStatItem;
using PAStatList = QList<PAStatItem>;

struct PAStatItem
{
    int16_t id = -1;
    int16_t parentId = 0;
    char szName[64] = {};          // zero-terminated ("CAN Bus", "ID(1A3)")
    uint32_t key = 0;              // the value this node counts (an identifier, an address ...)
    int32_t value1 = -1;           // the module's counters
    int32_t value2 = -1;
    std::shared_ptr<PAStatList> children;   // null when the node has none
    QList<int32_t> records;        // kept by the module (record indices)

    // id -1, parent 0, empty name, key 0, both values -1, no children, no records.
    static void Clear(PAStatItem &node);
    void SetName(const char *text);
};

// Lets go of every children list in the tree (freeing those no other node shares, with their
// own children) and empties the list.
void PAClearStatTree(PAStatList &list);
// Replaces dest by a deep copy of source (no children list is shared afterwards).
void PACopyStatTree(PAStatList &dest, const PAStatList &source);
