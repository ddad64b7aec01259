/*
 * Decides row by row whether a record is shown, from the hide and keep options in its block. Rows
 * are recognised by the start of their cell 0 text, so the labels written by the reader ("SD1" to
 * "SD4", "SC", "ED") must stay as they are.
 */
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

namespace F = ProfiBusFilterBlock;

namespace {

// The order matches the option pairs: kind k is hidden by option 2k and kept by 2k + 1.
const char *const kNames[F::kKinds] = {"SD1", "SD2", "SD3", "SD4", "SC"};

} // namespace

cProfiBusFilter::cProfiBusFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block)
{
    // The reset waits for the body because m_block is initialised only after the base constructor
    // has run.
    ResetBlock(F::kSize);
}

bool cProfiBusFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cProfiBusFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const QString t = record->m_cells[0].isValid() ? record->m_cells[0].toString() : QString();
    const auto begins = [&t](const char *name) { return t.startsWith(QLatin1String(name)); };
    const bool endRow = begins("ED");
    // Hiding is tested before keeping, and the closing ED row is itself hidden before the state
    // ends.
    for (int k = 0; k < 4; ++k) {
        if (!m_block[F::kOptions + 2 * k])
            continue;
        if (begins(kNames[k]))
            m_u8Hide = 1;
        if (m_u8Hide) {
            if (endRow)
                m_u8Hide = 0;
            return false;
        }
    }
    if (m_block[F::kOptions + 8] && begins("SC"))
        return false;
    for (int k = 0; k < F::kKinds; ++k) {
        if (!m_block[F::kOptions + 2 * k + 1])
            continue;
        if (k == 4)
            return begins("SC");
        if (begins(kNames[k]))
            m_u8Keep = 1;
        if (!m_u8Keep)
            return false;
        if (endRow)
            m_u8Keep = 0;
        return true;
    }
    return true;
}
