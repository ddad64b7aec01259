/*
 * Builds the eSPI statistics tree from two constant tables and adds counts to it. ResetTree turns
 * the table rows into items through itemOf: the root, then the top nodes, some with a child list.
 * An item's key carries its own id and its parent's, so Count can climb from a command to its
 * ancestors. Count also stamps the nodes it touches with m_iRecord, so that number has to be
 * current before the call.
 */
#include "apps/mixscope/protocol/modules/espi/ceSPIStat.h"

#include <iterator>

namespace {

struct StatNode
{
    int id;
    int parent;
    const char *name;
    int children;
};

const StatNode kTop[15] = {{1, -1, "Error Count", 7},
                       {2, 1, "OPCode Error", 0},
                       {3, 1, "Response Error", 0},
                       {4, 1, "Status Error", 0},
                       {5, 1, "Frame Length Error", 0},
                       {6, 1, "OPCode CRC Error", 0},
                       {7, 1, "Response CRC Error", 0},
                       {8, 1, "Wait Count Error", 0},
                       {10, -1, "Reset Count", 0},
                       {11, -1, "Peripheral Channel", 0},
                       {12, -1, "VWire Channel", 0},
                       {13, -1, "OOB Message Channel", 0},
                       {14, -1, "Flash Access Channel", 0},
                       {15, -1, "Channel Independent", 0},
                       {16, -1, "Response", 0}};

// Rows 22 to 27 belong to 21 and rows 29 to 34 to 28, yet they land in the flat list of node 11;
// the nesting shows in their parent ids.
const StatNode kChildren[] = {
    {17, 11, "PUT_PC", 0},         {18, 11, "PUT_NP", 0},           {19, 11, "GET_PC", 0},
    {20, 11, "GET_NP", 0},         {21, 11, "PUT_IO_SHORT", 6},     {22, 21, "IORD_SHORT x1", 0},
    {23, 21, "IORD_SHORT x2", 0},  {24, 21, "IORD_SHORT x4", 0},    {25, 21, "IOWR_SHORT x1", 0},
    {26, 21, "IOWR_SHORT x2", 0},  {27, 21, "IOWR_SHORT x4", 0},    {28, 11, "PUT_MEM32_SHORT", 6},
    {29, 28, "MEMRD32_SHORT x1", 0}, {30, 28, "MEMRD32_SHORT x2", 0}, {31, 28, "MEMRD32_SHORT x4", 0},
    {32, 28, "MEMWR32_SHORT x1", 0}, {33, 28, "MEMWR32_SHORT x2", 0}, {34, 28, "MEMWR32_SHORT x4", 0},
    {35, 12, "PUT_VWIRE", 0},      {36, 12, "GET_VWIRE", 0},        {37, 13, "PUT_OOB", 0},
    {38, 13, "GET_OOB", 0},        {39, 14, "PUT_FLASH_C", 0},      {40, 14, "GET_FLASH_NP", 0},
    {41, 14, "PUT_FLASH_NP_SAF", 0}, {42, 14, "GET_FLASH_C_SAF", 0}, {43, 15, "GET_STATUS", 0},
    {44, 15, "SET_CONFIGURATION", 0}, {45, 15, "GET_CONFIGURATION", 0}, {46, 16, "ACCEPT", 0},
    {47, 16, "DEFER", 0},          {48, 16, "NON_FATAL_ERROR", 0},  {49, 16, "FATAL_ERROR", 0}};

PAStatItem itemOf(const StatNode &n, int kind)
{
    PAStatItem item;
    item.id = int16_t(kind);
    item.parentId = int16_t(n.children);
    item.SetName(n.name);
    // The parent goes into the high half and the id into the low half: node 22 under 21 gives
    // 0x00150016. A parent of -1 is stored as 0xFFFF, so node 10 gets 0xFFFF000A.
    item.key = uint32_t(uint16_t(n.parent)) << 16 | uint16_t(n.id);
    item.value1 = 0;
    item.value2 = -1;
    return item;
}

int idOf(const PAStatItem &item) { return int(item.key & 0xFFFF); }
// The int16_t cast turns 0xFFFF back into -1, the value that ends the climb in Count.
int parentOf(const PAStatItem &item) { return int(int16_t(item.key >> 16)); }

} // namespace

ceSPIStat::ceSPIStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

ceSPIStat::~ceSPIStat() { ClearTree(m_tree); }

void ceSPIStat::ResetTree()
{
    ClearTree(m_tree);
    PAStatItem root = itemOf({0, 0, "eSPI Bus", 15}, 1);
    root.key = 0;
    root.value1 = -1;
    m_tree.append(root);
    for (const StatNode &n : kTop) {
        PAStatItem item = itemOf(n, 3);
        // The error nodes 2 to 8 get no list here: they sit in m_tree beside their parent, node 1.
        if (n.id >= 11 && n.id <= 16) {
            item.children = std::make_shared<PAStatList>();
            for (const StatNode &c : kChildren) {
                // Children of the channel node, or of its two grouping nodes.
                const bool under = c.parent == n.id || ((c.parent == 21 || c.parent == 28) && n.id == 11);
                if (under)
                    item.children->append(itemOf(c, 3));
            }
        }
        m_tree.append(item);
    }
    m_iRecord = 0;
}

// Count(22) adds to 22, then 21, then 11, and stops at parent -1 without touching the root. A node
// gets the record number once per call, whatever the amount. An unknown id changes nothing.
void ceSPIStat::Count(int id, int amount)
{
    while (id != -1) {
        bool matched = false;
        int next = -1;
        for (PAStatItem &top : m_tree) {
            if (top.children)
                for (PAStatItem &c : *top.children)
                    if (idOf(c) == id) {
                        c.value1 += amount;
                        c.records.append(m_iRecord);
                        next = parentOf(c);
                        matched = true;
                    }
            if (idOf(top) == id) {
                top.value1 += amount;
                top.records.append(m_iRecord);
                next = parentOf(top);
                matched = true;
            }
            if (matched)
                break;
        }
        // The root's parent is 0, its own id, so without this check Count(0) would loop forever.
        if (!matched || next == 0)
            return;
        id = next;
    }
}

// The pointer leads into m_tree, so it must not be kept across ResetTree, which rebuilds the
// items.
const PAStatItem *ceSPIStat::Node(int id) const
{
    for (const PAStatItem &top : m_tree) {
        if (idOf(top) == id)
            return &top;
        if (top.children)
            for (const PAStatItem &c : *top.children)
                if (idOf(c) == id)
                    return &c;
    }
    return nullptr;
}

int ceSPIStat::CountOf(int id) const
{
    const PAStatItem *n = Node(id);
    return n ? n->value1 : -1;
}
