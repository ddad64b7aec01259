/*
 * Builds the statistics as one flat list: the root at 0, the error header at 1, four error
 * counters at 2 to 5, the destination header with its entries, then the source header with its
 * entries. The reader sets m_iRecord and m_iDataLength before the updates that use them.
 * UpdateDestination and UpdateSource return an entry's index, which UpdateLength takes to reach
 * that entry's sub-list.
 */
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

namespace {

PAStatItem t1sRoot()
{
    PAStatItem root;
    PAStatItem::Clear(root);
    root.id = 1;
    root.parentId = 11;
    root.SetName("10BaseT1S");
    return root;
}

} // namespace

cXBaseT1SStat::cXBaseT1SStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cXBaseT1SStat::~cXBaseT1SStat() { ClearTree(m_tree); }

void cXBaseT1SStat::ensureFixed()
{
    if (!m_tree.isEmpty())
        return;
    m_tree.append(t1sRoot());
    for (const auto &n : jx::pa::XBaseT1SErrorNodes)
        m_tree.append(jx::pa::PaStatItemFromNode(n));
    m_tree.append(jx::pa::PaStatItemFromNode(jx::pa::XBaseT1SDestinationAddressNodes[0]));
    m_tree.append(jx::pa::PaStatItemFromNode(jx::pa::XBaseT1SSourceAddressNodes[0]));
}

void cXBaseT1SStat::ResetTree()
{
    ClearTree(m_tree);
    ensureFixed();
    // These match a freshly built tree: the root, five error nodes, then the two address headers.
    m_iDestHeader = 6;
    m_iSrcHeader = 7;
    m_iDestCount = m_iSrcCount = 0;
    m_iLastDest = m_iLastSrc = 0;
    m_iRecord = 0;
    m_iDataLength = 0;
}

void cXBaseT1SStat::count(PAStatItem &n)
{
    ++n.value1;
    n.records.append(m_iRecord);
}

void cXBaseT1SStat::UpdateErrors(uint8_t errors)
{
    ensureFixed();
    if (errors == 0 || m_tree.size() < 6)
        return;
    // The error header collects the record once, however many bits are set, and its value1 stays
    // untouched. Errors 9 counts in nodes 4 and 5.
    m_tree[1].records.append(m_iRecord);
    if (errors & 4)
        count(m_tree[2]);
    if (errors & 2)
        count(m_tree[3]);
    if (errors & 1)
        count(m_tree[4]);
    if (errors & 8)
        count(m_tree[5]);
}

PAStatItem cXBaseT1SStat::newEntry(const PAStatItem &header, const QString &text) const
{
    PAStatItem e = header;
    // The entry starts its own counts; its children are the length breakdown of its sub-list.
    e.parentId = 0;
    e.value1 = 0;
    e.records.clear();
    QByteArray name;
    // 17 characters hold an address such as 01-23-45-67-89-AB. A character above 255 becomes 0,
    // which ends the C string there.
    for (QChar c : text.left(17))
        name.append(c.unicode() > 255 ? char(0) : char(c.unicode()));
    e.SetName(name.constData());
    auto sub = std::make_shared<PAStatList>();
    PAStatItem head = jx::pa::PaStatItemFromNode(jx::pa::XBaseT1SDataLengthNodes[0]);
    head.SetName(name.constData());
    // Sub-list layout: 0 is named after the address, 1 is the length total, 2 to 6 are the length
    // classes.
    sub->append(head);
    for (int i = 0; i < 6; ++i)
        sub->append(jx::pa::PaStatItemFromNode(jx::pa::XBaseT1SDataLengthNodes[i]));
    e.children = sub;
    return e;
}

int cXBaseT1SStat::findBetween(int from, int to, const QString &text) const
{
    const QByteArray name = text.left(17).toLatin1();
    for (int i = from; i < to && i < m_tree.size(); ++i)
        if (name == m_tree[i].szName)
            return i;
    return -1;
}

int cXBaseT1SStat::UpdateDestination(const QString &text)
{
    ensureFixed();
    int at = findBetween(m_iDestHeader + 1, m_iSrcHeader, text);
    if (at < 0) {
        at = m_iSrcHeader;
        m_tree.insert(at, newEntry(m_tree[m_iDestHeader], text));
        // The new entry pushes the source header and its entries down by one, so the header's
        // index must follow.
        ++m_iSrcHeader;
        ++m_iDestCount;
        m_tree[m_iDestHeader].parentId = int16_t(m_iDestCount);
        ++m_tree[m_iDestHeader].value1;
    }
    // Record 0 is counted as 1, so the first two frames can both list record 1.
    if (m_iRecord == 0)
        m_iRecord = 1;
    count(m_tree[at]);
    m_tree[0].parentId = int16_t(m_tree.size() - 1);
    m_iLastDest = at;
    return at;
}

int cXBaseT1SStat::UpdateSource(const QString &text)
{
    ensureFixed();
    int at = findBetween(m_iSrcHeader + 1, m_tree.size(), text);
    if (at < 0) {
        // Sources end the list, so appending moves no other index.
        m_tree.append(newEntry(m_tree[m_iSrcHeader], text));
        at = m_tree.size() - 1;
        ++m_iSrcCount;
        m_tree[m_iSrcHeader].parentId = int16_t(m_iSrcCount);
        ++m_tree[m_iSrcHeader].value1;
    }
    if (m_iRecord == 0)
        m_iRecord = 1;
    count(m_tree[at]);
    m_tree[0].parentId = int16_t(m_tree.size() - 1);
    m_iLastSrc = at;
    return at;
}

void cXBaseT1SStat::UpdateLength(int entry)
{
    if (m_tree.size() < 2 || m_iDataLength == 0 || entry < 0 || entry >= m_tree.size() || !m_tree[entry].children)
        return;
    PAStatList &sub = *m_tree[entry].children;
    if (sub.size() < 7)
        return;
    const auto add = [this](PAStatItem &n) {
        count(n);
        // A value2 of -1 means no length yet; the first length replaces it instead of being added.
        n.value2 = n.value2 == -1 ? m_iDataLength : n.value2 + m_iDataLength;
    };
    count(sub[0]);
    add(sub[1]);
    const int32_t n = m_iDataLength;
    // Each upper limit belongs to its class: 256 goes to node 3, 1021 to node 5, 1025 to node 6.
    add(sub[n <= 64 ? 2 : n <= 256 ? 3 : n <= 512 ? 4 : n > 1024 ? 6 : 5]);
}
