/*
 * Decides for each record whether it is shown, from a stored block of conditions describing what
 * to hide. It compares the values as the record's cells display them, so it depends on the texts
 * and the column order that cPAMDIO_FWData::EmitRecord writes. Addresses and data are tested
 * first, then the operation, and one match is enough to hide the record.
 */
#include "apps/mixscope/protocol/modules/mdio/cMDIOFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

namespace F = MDIOFilterBlock;
using PAParamBlock::Get;

namespace {

// The number a cell shows: the hexadecimal in its closing parentheses ("PCS(03)"), else the
// whole text ("02", "0141"); 0 for an empty cell.
uint32_t mdioShownNumber(const QVariant &cell)
{
    // For "PCS(03)" the bracket is at 3 and the size is 7, so mid(4, 2) yields "03". Text that is
    // not hexadecimal gives 0 as well.
    QString text = cell.toString();
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && text.endsWith(QLatin1Char(')')))
        text = text.mid(open + 1, text.size() - open - 2);
    return text.toUInt(nullptr, 16);
}

} // namespace

cMDIOFilter::cMDIOFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cMDIOFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cMDIOFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const auto hides = [this](int on, int value, int inverted, uint32_t shown) {
        if (!m_block[on])
            return false;
        // With value 5 and "Not" clear, a shown 5 hides the record; with "Not" set, everything but
        // 5 does.
        const bool equal = shown == Get<uint32_t>(m_block, value);
        return equal != (Get<int32_t>(m_block, inverted) != 0);
    };
    const uint32_t phy = uint32_t(record->m_cells[2].toInt()) & 0x1F;
    if (hides(F::kPhyOn, F::kPhy, F::kPhyNot, phy))
        return false;
    if (hides(F::kRegOn, F::kReg, F::kRegNot, mdioShownNumber(record->m_cells[3]) & 0x1F))
        return false;
    if (hides(F::kDataOn, F::kData, F::kDataNot, mdioShownNumber(record->m_cells[4]) & 0xFFFF))
        return false;
    const QString op = record->m_cells[1].toString();
    const struct
    {
        const char *name;
        int field;
    } ops[] = {{"Address", F::kHideAddress}, {"Read", F::kHideRead}, {"Write", F::kHideWrite}, {"Read Inc.", F::kHideReadInc}};
    // An operation shown as "Unknown" matches no entry and stays visible.
    for (const auto &o : ops)
        if (op == QLatin1String(o.name) && Get<int32_t>(m_block, o.field) == 1)
            return false;
    return true;
}
