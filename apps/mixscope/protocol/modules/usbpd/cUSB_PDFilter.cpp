/*
 * Hides rows of the record list that match the selection in the filter's block. PrepareFilter
 * starts a pass, after which RecordPasses is asked about one row after another and compares the
 * row's first two cells with the stored sets and codes. The row counter and the position of the
 * last message hidden by its code carry over from call to call, which is how the rows below such a
 * message go with it.
 */
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QStringList>

namespace F = USB_PDFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

// Each in-use byte sits right behind its list, so a longer list must move its flag: 40 + 4 * 64 =
// 296 and 300 + 4 * 8 = 332.
static_assert(F::kCodesInUse == F::kCodes + 4 * F::kMaxCodes && F::kSopsInUse == F::kSops + 4 * F::kMaxSops);

cUSB_PDFilter::cUSB_PDFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block)
{
    ResetBlock(F::kSize);
    ResetSelection();
}

// Unused entries are -1 because 0 is a real value, the index of SOP.
void cUSB_PDFilter::ResetSelection()
{
    m_block[F::kCodesInUse] = 0;
    m_block[F::kSopsInUse] = 0;
    for (int i = 0; i < F::kMaxCodes; ++i)
        Put<int32_t>(m_block, F::kCodes + 4 * i, -1);
    for (int i = 0; i < F::kMaxSops; ++i)
        Put<int32_t>(m_block, F::kSops + 4 * i, -1);
}

bool cUSB_PDFilter::LoadFilter(const uint8_t *stored)
{
    if (!stored) {
        ResetBlock(F::kSize);
        ResetSelection();
        return true;
    }
    return LoadFilterOrReset(this, stored, F::kSize);
}

void cUSB_PDFilter::PrepareFilter(int)
{
    m_iRow = 0;
    // Far enough back that no early row counts as a continuation: row 0 is 100 rows away, and the
    // reach is six.
    m_iLastHidden = -100;
}

bool cUSB_PDFilter::RecordPasses(const PAReportRecord *record, int)
{
    // Counted before the early return, so the numbering stays in step with the list even for rows
    // that are not examined.
    const int64_t r = m_iRow++;
    if (!IsEnabled() || !record)
        return true;
    if (m_block[F::kSopsInUse]) {
        static const QStringList kSets = {QStringLiteral("SOP"), QStringLiteral("SOP'"), QStringLiteral("SOP''"),
                                          QStringLiteral("SOP'_Debug"), QStringLiteral("SOP''_Debug"),
                                          QStringLiteral("Hard Reset"), QStringLiteral("Cable Reset")};
        QString text = record->m_cells[0].isValid() ? record->m_cells[0].toString() : QString();
        // "Hard Reset" and "Cable Reset" carry a blank of their own.
        int index = -1;
        // The added blank keeps the names apart: "SOP' ..." does not begin with "SOP " and so
        // matches only SOP'.
        for (int i = 0; i < kSets.size(); ++i)
            if (text == kSets[i] || text.startsWith(kSets[i] + QLatin1Char(' ')))
                index = i;
        if (index >= 0 && !text.startsWith(QLatin1Char(' ')))
            for (int i = 0; i < F::kMaxSops; ++i)
                if (Get<int32_t>(m_block, F::kSops + 4 * i) == index)
                    return false;
    }
    if (m_block[F::kCodesInUse]) {
        const int code = record->m_cells[1].isValid() ? record->m_cells[1].toInt() : 0;
        // Only the rows that continue a message begin with blanks; a reset row has no code
        // either, but is a row of its own.
        const bool continuation = code == 0 && record->m_cells[0].toString().startsWith(QLatin1Char(' '));
        if (code != 0) {
            for (int i = 0; i < F::kMaxCodes; ++i)
                if (Get<int32_t>(m_block, F::kCodes + 4 * i) == code) {
                    // Only the message's own row is remembered, so its continuations do not extend
                    // the reach: with row 10 hidden, blank-led rows 11 to 16 go too and row 17
                    // shows.
                    m_iLastHidden = r;
                    return false;
                }
        } else if (continuation && r - m_iLastHidden >= 1 && r - m_iLastHidden <= 6) {
            return false;
        }
    }
    return true;
}
