/*
 * Decides whether a decoded record is shown, working from the text of its cells and the settings
 * in the filter block. Command numbers, ranges and frame classes are tested in turn, and the first
 * match hides the record. An inactive filter or a null record lets it pass.
 */
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace F = DALIFilterBlock;
using PAParamBlock::Get;

// The command list must end where the hide bytes begin: 272 + 4 * 300 = 1472.
static_assert(F::kCommands + 4 * F::kMaxCommands == F::kHideShort && F::kHideResponse + 4 == F::kSize);

namespace {

// Reads one byte from two hex digits: in "FE90", position 0 gives 254 and position 2 gives 144.
// Missing or invalid digits count as 0.
uint32_t hexAt(const QString &text, int at)
{
    bool ok = false;
    const uint32_t v = text.mid(at, 2).toUInt(&ok, 16);
    return ok ? v : 0;
}

} // namespace

// The base receives the block's address before the member is zeroed, so the reset has to wait for
// the constructor body.
cDALIFilter::cDALIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cDALIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cDALIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!m_block[F::kActive] || !record)
        return true;
    const QString data = record->m_cells[0].toString();
    const QString type = record->m_cells[1].toString();
    const QString description = record->m_cells[3].toString();
    // Stored counts beyond their lists read the lists only.
    const int commands = std::min<int>(Get<uint16_t>(m_block, F::kCommandCount), F::kMaxCommands);
    // The number is taken from before the first underscore, so a description starting "160_" is
    // compared as 160; a non-numeric prefix skips this test.
    if (commands > 0 && description.contains(QLatin1Char('_'))) {
        bool ok = false;
        const int number = description.left(description.indexOf(QLatin1Char('_'))).toInt(&ok);
        if (ok)
            for (int i = 0; i < commands; ++i)
                if (Get<int32_t>(m_block, F::kCommands + 4 * i) == number)
                    return false;
    }
    const int ranges = std::min<int>(m_block[F::kRangeCount], F::kMaxRanges);
    // An empty Type marks an answer, which has no address byte to compare.
    if (ranges > 0 && !type.isEmpty()) {
        const uint32_t address = hexAt(data, 0), value = hexAt(data, 2);
        for (int i = 0; i < ranges; ++i) {
            const uint8_t kind = m_block[F::kRangeKinds + i];
            // An entry without bounds would otherwise match every typed record.
            if ((kind & 15) == 15)
                continue;
            // Kind 6 with address low 10h and data high 7Fh hides address 20h with data 05h, but
            // not address 0Fh.
            const bool hit = ((kind & 8) || address >= m_block[F::kAddressLow + i])
                             && ((kind & 4) || address <= m_block[F::kAddressHigh + i])
                             && ((kind & 2) || value >= m_block[F::kDataLow + i])
                             && ((kind & 1) || value <= m_block[F::kDataHigh + i]);
            if (hit)
                return false;
        }
    }
    const struct
    {
        int at;
        const char *word;
    } boxes[] = {{F::kHideShort, "Short"}, {F::kHideGroup, "Group"}, {F::kHideBroadcast, "Broadcast"},
                 {F::kHideSpecial, "Special"}};
    for (const auto &b : boxes)
        if (m_block[b.at] && type.contains(QLatin1String(b.word)))
            return false;
    if (m_block[F::kHideResponse] && type.isEmpty())
        return false;
    return true;
}
