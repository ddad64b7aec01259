#include "apps/mixscope/protocol/modules/i3c/cI3CFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>

#include <algorithm>

namespace F = I3CFilterBlock;
using PAParamBlock::Get;

namespace {

// Whether a record of frame type t is of the message kind a frame-type index names. The kinds
// follow the frame type the builder gave the record, not its row colour: the colours tell
// broadcast and direct frames apart the other way round and give legacy I2C frames none of
// their own.
bool i3cFilterKindMatches(int32_t index, int t)
{
    switch (index) {
    case 0: return true;
    case 1: return t == 2;
    case 2: return t == 7;
    case 3: return t == 5 || t == 8;
    case 4: return t == 6;
    case 5: return (t >= 10 && t <= 14) || t == 16 || t == 17;
    default: return false;   // a stored index outside the list matches nothing
    }
}

} // namespace

int I3CRecordFrameType(const PAReportRecord &record)
{
    const QByteArray raw = record.m_cells[10].toByteArray();
    if (raw.size() > 8 && uint8_t(raw.at(0)) == 3)
        return uint8_t(raw.at(8));
    bool ok = false;
    const int t = record.m_cells[0].toInt(&ok);
    return ok && record.m_cells[0].isValid() ? t : -1;
}

cI3CFilter::cI3CFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cI3CFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cI3CFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // A stored block may name more conditions than the block has room for.
    const int count = std::clamp(Get<int32_t>(m_block, F::kCount), 0, F::kRoom);
    if (count == 0)
        return true;
    const bool show = m_block[F::kShow] == 1;
    const QVariant &cccCell = record->m_cells[1];
    bool ok = false;
    const int number = cccCell.isValid() ? cccCell.toInt(&ok) : 0;
    const int32_t code = ok ? (number & 0xFF) : 0;
    const int t = I3CRecordFrameType(*record);
    for (int i = 0; i < count; ++i) {
        const int32_t frame = Get<int32_t>(m_block, F::kFrame + 4 * i);
        const int32_t command = Get<int32_t>(m_block, F::kCommand + 4 * i);
        if (!i3cFilterKindMatches(frame, t))
            continue;
        if (command != 0 && command != code + 1 && command != 1)
            continue;
        return show;
    }
    return !show;
}
