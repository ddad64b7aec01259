/*
 * Builds the telegram statistics while a reader feeds it start, byte and end events. OnFrameStart
 * finds or creates the entry for the start delimiter and makes it current, OnFrameByte adds to
 * that entry's byte total, and OnFrameEnd uses the number of later bytes to decide which field
 * nodes to count. The current index, the later-byte counter and the record number are shared
 * between these calls, so each telegram has to begin with OnFrameStart.
 */
#include "apps/mixscope/protocol/modules/profibus/cProfiBusStat.h"

#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>
#include <iterator>

using jx::pa::ProfibusFieldNodes;
using jx::pa::ProfibusFrameNode;

static_assert(std::size(ProfibusFieldNodes) == 9, "eight field templates and the end row");

namespace {

using namespace ProfiBusDelimiter;

PAStatItem zeroed(const jx::pa::PaStatNode &row)
{
    PAStatItem n = jx::pa::PaStatItemFromNode(row);
    n.key = 0;
    n.value1 = n.value2 = 0;
    n.parentId = 0;
    return n;
}

// A delimiter outside the five known ones falls back to the name in the frame template, so the
// entry still has a name.
void kindName(uint8_t d, char (&name)[64])
{
    const char *format = nullptr;
    switch (d) {
    case kSD1: format = "SD1 (%02X)"; break;
    case kSD2: format = "SD2 (%02X)"; break;
    case kSD3: format = "SD3 (%02X)"; break;
    case kSD4: format = "SD4 (%02X)"; break;
    case kSC: format = "SC (%02X)"; break;
    default: break;
    }
    if (format)
        std::snprintf(name, sizeof name, format, unsigned(d));
    else
        std::snprintf(name, sizeof name, "%s", ProfibusFrameNode[0].name);
}

} // namespace

cProfiBusStat::cProfiBusStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cProfiBusStat::~cProfiBusStat()
{
    // ResetTree always leaves a new root behind, so the tree is cleared once more to release that
    // too.
    ResetTree();
    ClearTree(m_tree);
}

// The result has to follow the order of Field, because OnFrameEnd indexes it with those constants.
// One Frame node plus eight templates gives the nine of kFields.
std::shared_ptr<PAStatList> cProfiBusStat::NewFieldList()
{
    auto list = std::make_shared<PAStatList>();
    // The first template is taken twice; its first copy is the telegram node.
    PAStatItem frame = zeroed(ProfibusFieldNodes[0]);
    frame.SetName("Frame");
    list->append(frame);
    for (const auto &row : ProfibusFieldNodes) {
        if (row.id == 0xFFFF)
            break;
        list->append(zeroed(row));
    }
    return list;
}

void cProfiBusStat::ResetTree()
{
    ClearTree(m_tree);
    PAStatItem root;
    PAStatItem::Clear(root);
    root.id = 1;
    root.SetName("ProfiBus");
    root.parentId = 0;
    m_tree.append(root);
    m_iKinds = 0;
    m_iCurrent = 0;
    m_uLater = 0;
    m_iRecord = 0;
}

// Adds to both counters but notes the record once, however large the step is.
void cProfiBusStat::count(PAStatItem &n, int32_t by)
{
    n.value1 += by;
    n.value2 += by;
    n.records.append(m_iRecord);
}

void cProfiBusStat::OnFrameStart(uint8_t d)
{
    // The search starts at 1 because entry 0 is the root, which stands for no delimiter.
    int at = -1;
    for (int i = 1; i < m_tree.size(); ++i)
        if (m_tree[i].key == d) {
            at = i;
            break;
        }
    if (at < 0) {
        if (m_tree.isEmpty()) {
            PAStatItem root;
            PAStatItem::Clear(root);
            root.id = 1;
            root.SetName("ProfiBus");
            m_tree.append(root);
        }
        PAStatItem kind = zeroed(ProfibusFrameNode[0]);
        char name[64];
        kindName(d, name);
        kind.SetName(name);
        kind.key = d;
        kind.children = NewFieldList();
        m_tree.append(kind);
        ++m_iKinds;
        // The root's parentId carries the number of kinds, not a link to a parent.
        m_tree[0].parentId = int16_t(m_iKinds);
        at = m_tree.size() - 1;
    }
    m_iCurrent = at;
    // Taken only after the append above, which may move the items and leave an earlier reference
    // dangling.
    PAStatItem &kind = m_tree[at];
    // value1 counts telegrams and value2 bytes; the start delimiter is the first byte, so both go
    // up by one.
    ++kind.value1;
    ++kind.value2;
    // Record 0 is the window's capture-start marker: a telegram's records start at 1 at the least.
    if (m_iRecord == 0)
        m_iRecord = 1;
    kind.records.append(m_iRecord);
    m_uLater = 0;
}

void cProfiBusStat::OnFrameByte(uint8_t first, uint8_t byte)
{
    // The repeated start delimiter of an SD2 telegram is not a byte of its own.
    const bool repeatedDelimiter = first == kSD2 && byte == kSD2 && m_uLater == 2;
    if (!repeatedDelimiter && m_iCurrent > 0 && m_iCurrent < m_tree.size())
        ++m_tree[m_iCurrent].value2;
    ++m_uLater;
}

void cProfiBusStat::OnFrameEnd(uint8_t d)
{
    if (m_iCurrent <= 0 || m_iCurrent >= m_tree.size() || !m_tree[m_iCurrent].children)
        return;
    PAStatItem &kind = m_tree[m_iCurrent];
    PAStatList &f = *kind.children;
    if (f.size() < kFields)
        return;
    const uint32_t L = m_uLater;
    // value2 is copied from the kind's running byte total, not added up, so it also covers
    // telegrams whose length was rejected here.
    const auto frame = [&] {
        ++f[Frame].value1;
        f[Frame].value2 = kind.value2;
        f[Frame].records.append(m_iRecord);
    };
    switch (d) {
    case kSD1:
        // DA, SA, FC, FCS and ED make five. A telegram of another length stays in the kind's
        // totals but reaches no field node.
        if (L != 5)
            return;
        frame();
        for (int k : {DA, SA, FC, FCS, ED})
            count(f[k]);
        return;
    case kSD2:
        if (L < 5)
            return;
        frame();
        for (int k : {LE, LEr, FCS, ED})
            count(f[k]);
        // Five later bytes are LE, LEr, the second delimiter, FCS and ED. A sixth means DA is
        // present, a seventh SA and an eighth FC.
        if (L >= 6)
            count(f[DA]);
        if (L >= 7)
            count(f[SA]);
        if (L >= 8)
            count(f[FC]);
        if (L >= 11)
            count(f[DU], int32_t(L - 10));
        return;
    case kSD3:
        // Three header bytes, eight data bytes, FCS and ED make 13.
        if (L != 13)
            return;
        frame();
        for (int k : {DA, SA, FC, FCS, ED})
            count(f[k]);
        count(f[DU], 8);
        return;
    case kSD4:
        if (L != 3)
            return;
        frame();
        for (int k : {DA, SA, ED})
            count(f[k]);
        return;
    case kSC:
        count(f[Frame]);
        return;
    default:
        return;
    }
}
