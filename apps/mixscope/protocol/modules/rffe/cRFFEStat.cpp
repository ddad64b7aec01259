/*
 * Builds the statistics as a flat list with the root at position 0 and the command items behind
 * it, adding an item when its type is first counted. CountRecord stores m_iRecord in the item
 * without advancing it, so its caller has to do that between records.
 */
#include "apps/mixscope/protocol/modules/rffe/cRFFEStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

namespace {

PAStatItem rffeRoot()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("MIPI-RFFE");
    root.key = 0;
    root.value1 = -1;
    root.value2 = -1;
    return root;
}

} // namespace

cRFFEStat::cRFFEStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cRFFEStat::~cRFFEStat()
{
    ResetTree();
    // ResetTree has just put a new root into the tree, which this second clearing removes.
    ClearTree(m_tree);
}

void cRFFEStat::ResetTree()
{
    ClearTree(m_tree);
    m_tree.append(rffeRoot());
    m_iCommandItems = 0;
    m_iCurrent = 0;
    m_iRecord = 0;
}

int cRFFEStat::CountRecord(int type, int dataBytes)
{
    int found = -1;
    // Starts behind the root, whose key 0 would otherwise match a type of 0.
    for (int i = 1; i < m_tree.size(); ++i)
        if (m_tree[i].key == uint32_t(type)) {
            found = i;
            break;
        }
    if (found < 0) {
        if (m_tree.isEmpty())
            m_tree.append(rffeRoot());
        PAStatItem item = jx::pa::PaStatItemFromNode(jx::pa::RffeCommandNode[0]);
        const QByteArray name = type >= 1 && type <= 14
                                    ? jx::pa::TableText(jx::pa::RffeCommandNames, type).toLatin1().left(63)
                                    : QByteArrayLiteral("Invalid CMD");
        item.SetName(name.constData());
        item.key = uint32_t(type);
        item.value1 = 0;
        item.value2 = 0;
        m_tree.append(item);
        found = m_tree.size() - 1;
        ++m_iCommandItems;
        // The root's parentId carries the number of command items, not a parent.
        m_tree[0].parentId = int16_t(m_iCommandItems);
    }
    m_iCurrent = found;
    // Taken only after the append, which may move the elements.
    PAStatItem &item = m_tree[found];
    ++item.value1;
    item.records.append(m_iRecord);
    item.value2 += dataBytes > 0 ? dataBytes : 0;
    return found;
}
