/*
 * Counts decoded SVID records in a flat list that is read as a tree: the bus root, then for each
 * address its entry, six command entries and, behind a SetVID command, the voltages met. The
 * parentId field holds the number of direct children, not a parent. CountFrame finds or appends
 * the address block and leaves its position in m_iAddressIndex; countCommand and countAck work
 * from that position, so it must be set before either runs. Records are noted under m_iRecord,
 * which this code reads and resets but does not advance.
 */
#include "apps/mixscope/protocol/modules/svid/cSVIDStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

using jx::pa::PaStatItemFromNode;
using jx::pa::SvidAckNodes;
using jx::pa::SvidCommandNodes;

namespace {

PAStatItem svidRoot()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("SVID Bus");
    root.key = 0;
    root.value1 = 0;
    root.value2 = -1;
    return root;
}

QString voltsName(double volts)
{
    char name[32];
    std::snprintf(name, sizeof name, "%.03fV", volts);
    return QString::fromLatin1(name);
}

// Builds a new list on each call, so every address keeps its own answer counts. The order matters
// to countAck: the sum first, then the errors, then the NAKs.
std::shared_ptr<PAStatList> ackChildren()
{
    auto list = std::make_shared<PAStatList>();
    for (const jx::pa::PaStatNode &node : SvidAckNodes) {
        if (node.id == 0xFFFF)
            break;
        PAStatItem item = PaStatItemFromNode(node);
        if (item.id == 10)
            item.SetName("Error / NACK");
        list->append(item);
    }
    return list;
}

} // namespace

cSVIDStat::cSVIDStat(PAProtocolSession *session) : cProtocolStat(session) { m_tree.append(svidRoot()); }

cSVIDStat::~cSVIDStat() { ClearTree(m_tree); }

void cSVIDStat::ResetTree()
{
    ClearTree(m_tree);
    m_tree.append(svidRoot());
    m_iRecord = 0;
    m_iAddressCount = 0;
    m_iAddressIndex = 0;
}

void cSVIDStat::appendAddress(int a, int c, double volts)
{
    if (m_tree.isEmpty())
        m_tree.append(svidRoot());
    m_iAddressIndex = m_tree.size();
    PAStatItem address = PaStatItemFromNode(SvidCommandNodes[0]);
    char name[24];
    std::snprintf(name, sizeof name, "Address(%02X)", unsigned(a));
    address.SetName(name);
    address.key = uint32_t(a);
    address.value1 = 0;   // the address entry itself is never counted
    address.children = ackChildren();
    m_tree.append(address);
    for (int row = 1; row < 7; ++row) {
        PAStatItem command = PaStatItemFromNode(SvidCommandNodes[row]);
        const int code = command.id - 2;
        command.key = kCommandKey + uint32_t(code);
        m_tree.append(command);
        // The voltage goes directly behind its command, which is still the last entry at this
        // point, so size() - 1 finds the command whose child count has to rise.
        if (code == c && c <= 3 && volts != -1) {
            PAStatItem v = command;
            v.SetName(voltsName(volts).toLatin1().constData());
            v.key = kVoltageKey;
            v.value1 = 1;
            v.records.append(m_iRecord);
            ++m_tree[m_tree.size() - 1].parentId;
            m_tree.append(v);
        }
    }
    // Offsets of the commands from the address entry; 0 marks codes without one. A voltage can
    // only have been added behind command c itself, so the offset of c still holds.
    static const int kPlace[8] = {0, 1, 2, 3, 0, 4, 5, 6};
    if (c >= 1 && c <= 7 && kPlace[c] != 0) {
        PAStatItem &entry = m_tree[m_iAddressIndex + kPlace[c]];
        ++entry.value1;
        entry.records.append(m_iRecord);
    }
}

void cSVIDStat::CountFrame(int a, int c, int, int, int k, double volts)
{
    if (m_tree.isEmpty())
        m_tree.append(svidRoot());
    int index = -1;
    for (int i = 1; i < m_tree.size(); ++i)
        if (m_tree[i].id == 2 && m_tree[i].key == uint32_t(a)) {
            index = i;
            break;
        }
    if (index < 0) {
        appendAddress(a, c, volts);
        countAck(k);
        ++m_iAddressCount;
        m_tree[0].parentId = int16_t(m_iAddressCount);
        return;
    }
    m_iAddressIndex = index;
    // With a voltage, only the SetVID codes 1 to 3 count. A SetRegDAT that carries one leaves both
    // the command and the acknowledge counts alone.
    if (volts != -1) {
        if (c < 1 || c > 3)
            return;
        countCommand(c);
        int m = -1;
        for (int i = index + 1; i < m_tree.size(); ++i)
            if (m_tree[i].key == kCommandKey + uint32_t(c)) {
                m = i;
                break;
            }
        if (m < 0)
            return;
        const QByteArray name = voltsName(volts).toLatin1();
        // All voltages share kVoltageKey, so they are told apart by their printed text: values
        // that round to the same three decimals share one entry.
        for (int i = m + 1; i <= m + m_tree[m].parentId && i < m_tree.size(); ++i)
            if (name == m_tree[i].szName) {
                ++m_tree[i].value1;
                m_tree[i].records.append(m_iRecord);
                countAck(k);
                return;
            }
        // Inserting behind the last voltage keeps the order of first appearance. Later address
        // blocks move down, but m and m_iAddressIndex lie before the insertion and stay valid.
        int at = m + 1;
        while (at < m_tree.size() && m_tree[at].key == kVoltageKey)
            ++at;
        PAStatItem v = m_tree[m];
        v.parentId = 0;
        v.SetName(name.constData());
        v.key = kVoltageKey;
        v.value1 = 1;
        v.value2 = -1;
        v.records.clear();
        v.records.append(m_iRecord);
        m_tree.insert(at, v);
        ++m_tree[m].parentId;
        countAck(k);
        return;
    }
    if (c >= 5 && c <= 7) {
        countCommand(c);
        countAck(k);
    }
}

void cSVIDStat::countCommand(int c)
{
    // Starts no later than the command can sit: GetReg is 6 entries past its address without
    // voltages, and each voltage pushes it further down.
    for (int i = m_iAddressIndex + c - 1; i >= 0 && i < m_tree.size(); ++i)
        if (m_tree[i].key == kCommandKey + uint32_t(c)) {
            ++m_tree[i].value1;
            m_tree[i].records.append(m_iRecord);
            return;
        }
}

void cSVIDStat::countAck(int k)
{
    // Only codes 0 (error) and 1 (NAK) are tallied.
    if (m_iAddressIndex <= 0 || m_iAddressIndex >= m_tree.size() || k < 0 || k > 1)
        return;
    PAStatList *children = m_tree[m_iAddressIndex].children.get();
    if (!children || children->size() < 3)
        return;
    PAStatItem &sum = (*children)[0];
    PAStatItem &error = (*children)[1];
    PAStatItem &nak = (*children)[2];
    PAStatItem &hit = k == 0 ? error : nak;
    ++hit.value1;
    hit.records.append(m_iRecord);
    sum.records.append(m_iRecord);
    sum.value1 = error.value1 + nak.value1;
}
