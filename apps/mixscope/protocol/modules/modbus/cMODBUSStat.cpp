/*
 * Keeps the statistics as one flat list of ten nodes, five per line: a group head followed by its
 * four members. ResetTree lays the list out and the Count methods reach a node by its position, so
 * the order built there must match the offsets used here. Each count also files m_iRecord, which
 * the decoder holds at the number of the record being built, so counting has to come before that
 * record is added.
 */
#include "apps/mixscope/protocol/modules/modbus/cMODBUSStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>
#include <iterator>

using jx::pa::ModbusStatNodes;

static_assert(std::size(ModbusStatNodes) == 11, "ten Modbus nodes and the end row");

namespace {

// Rows of the node table: the two group heads, the four members, and the member templates.
constexpr int kRequestRow = 0, kResponseRow = 1, kMemberRow = 2;
constexpr int kAddrTemplate = 6, kFunctionTemplate = 7;
// The first entry under each member: Addr (id 7), Function (id 4), CRC Error (id 9) and Timing
// Error (id 10).
constexpr int kFirstEntryRow[4] = {6, 3, 8, 9};

PAStatItem nodeOf(int row)
{
    PAStatItem n = jx::pa::PaStatItemFromNode(ModbusStatNodes[row]);
    n.key = 0;
    n.value1 = n.value2 = 0;
    return n;
}

int baseOf(int line) { return (line & 1) ? 5 : 0; }

} // namespace

cMODBUSStat::cMODBUSStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cMODBUSStat::~cMODBUSStat() { ClearTree(m_tree); }

void cMODBUSStat::ResetTree()
{
    ClearTree(m_tree);
    for (int group = 0; group < 2; ++group) {
        m_tree.append(nodeOf(group == 0 ? kRequestRow : kResponseRow));
        for (int m = 0; m < 4; ++m) {
            PAStatItem member = nodeOf(kMemberRow + m);
            member.children = std::make_shared<PAStatList>();
            member.children->append(nodeOf(kFirstEntryRow[m]));
            m_tree.append(member);
        }
    }
    m_iOneWord = 0;
    for (int32_t &w : m_iEightWords)
        w = 1;
}

void cMODBUSStat::count(PAStatItem &n)
{
    ++n.value1;
    n.records.append(m_iRecord);
}

// Counts the group head, the member and the value's own node, which is created on first sight. For
// at = 7 the head is 7 - 7 % 5 = 5. The head rises on each call, so a frame with an address and a
// function adds 2 to it.
void cMODBUSStat::countValue(int at, uint32_t value, int templateRow, const char *prefix)
{
    if (at >= m_tree.size())
        return;
    count(m_tree[at - (at % 5)]);
    PAStatItem &member = m_tree[at];
    count(member);
    if (!member.children)
        member.children = std::make_shared<PAStatList>();
    PAStatList &values = *member.children;
    const uint32_t key = value & 0xFF;
    // Entry 0 is the fixed entry from ResetTree and also has key 0. Starting the search there
    // would count the value 0 on it instead of on a node of its own.
    for (int i = 1; i < values.size(); ++i)
        if (values[i].key == key) {
            count(values[i]);
            return;
        }
    PAStatItem n = nodeOf(templateRow);
    char name[64];
    std::snprintf(name, sizeof name, "%s %x", prefix, unsigned(key));
    n.SetName(name);
    n.key = key;
    n.value1 = 1;
    n.records.append(m_iRecord);
    values.append(n);
}

void cMODBUSStat::CountAddress(uint32_t value, int line)
{
    countValue(baseOf(line) + 1, value, kAddrTemplate, ModbusStatNodes[kAddrTemplate].name);
}

void cMODBUSStat::CountFunction(uint32_t value, int line)
{
    countValue(baseOf(line) + 2, value, kFunctionTemplate, ModbusStatNodes[kFunctionTemplate].name);
}

void cMODBUSStat::CountCheckError(int line)
{
    const int base = baseOf(line);
    if (base + 3 >= m_tree.size())
        return;
    count(m_tree[base]);
    count(m_tree[base + 3]);
    if (m_tree[base + 3].children && !m_tree[base + 3].children->isEmpty())
        count((*m_tree[base + 3].children)[0]);
}

void cMODBUSStat::CountTimingError(int line)
{
    const int base = baseOf(line);
    if (base + 4 >= m_tree.size())
        return;
    count(m_tree[base]);
    count(m_tree[base + 4]);
    if (m_tree[base + 4].children && !m_tree[base + 4].children->isEmpty())
        count((*m_tree[base + 4].children)[0]);
}

void cMODBUSStat::CountDataByte(uint32_t, int line)
{
    const int base = baseOf(line);
    if (base >= m_tree.size())
        return;
    // Data bytes add to the head's value2, apart from value1, and file the record number once per
    // byte.
    ++m_tree[base].value2;
    m_tree[base].records.append(m_iRecord);
}
