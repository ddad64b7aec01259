/*
 * Builds the message statistics as a tree that grows with the codes counted. Both counting calls
 * find or create the message's node through nodeOf, so neither has to come first. They file each
 * count under the number that recordNumber derives from m_iRecord, so that field must be current
 * before a call. ResetTree goes back to a bare root and record 0.
 */
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

using jx::pa::PaStatItemFromNode;

cUSB_PDStat::cUSB_PDStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cUSB_PDStat::~cUSB_PDStat() { ClearTree(m_tree); }

void cUSB_PDStat::ResetTree()
{
    ClearTree(m_tree);
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("USB PD");
    root.value1 = root.value2 = 0;
    root.children = std::make_shared<PAStatList>();
    m_tree.append(root);
    m_iRecord = 0;
}

PAStatItem *cUSB_PDStat::nodeOf(int code, bool add)
{
    if (m_tree.isEmpty())
        ResetTree();
    PAStatList &list = *m_tree[0].children;
    const QByteArray name = jx::pa::TableText(jx::pa::UsbPdValueNames, code).toLatin1();
    // The name test merges codes whose table text is the same into one node, which keeps the key
    // of the first code met.
    for (PAStatItem &n : list)
        if (int(n.key) == code || name == n.szName)
            return &n;
    if (!add)
        return nullptr;
    PAStatItem n = PaStatItemFromNode(jx::pa::UsbPdMessageNode[0]);
    n.SetName(name.constData());
    n.key = uint32_t(code);
    n.value1 = 0;
    n.value2 = 0;
    n.children = std::make_shared<PAStatList>();
    PAStatItem data = PaStatItemFromNode(jx::pa::UsbPdMessageChildren[0]);
    data.value1 = data.value2 = 0;
    n.children->append(data);
    list.append(n);
    return &list.last();
}

void cUSB_PDStat::CountMessage(int code)
{
    PAStatItem *n = nodeOf(code, true);
    ++n->value1;
    n->records.append(recordNumber());
}

void cUSB_PDStat::CountData(int code, bool first, int bytes)
{
    PAStatItem *n = nodeOf(code, true);
    if (!n->children || n->children->isEmpty())
        return;
    PAStatItem &d = (*n->children)[0];
    if (first)
        ++d.value1;
    d.value2 += bytes;
    // Objects counted in a row under one record number enter it once; only the byte sum grows.
    if (d.records.isEmpty() || d.records.last() != recordNumber())
        d.records.append(recordNumber());
}
