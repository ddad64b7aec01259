/*
 * Decides which DUZ3 records pass, from one fixed-size block that LoadFilter fills and
 * RecordPasses hands to the static Passes. Passes tries its rules in a fixed order, and the first
 * that applies decides: filter off, CRC errors only, all errors, then the packet conditions.
 */
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Filter.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <cstring>

namespace F = DUZ3FilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

static_assert(F::kAck + 4 * F::kMaxConditions <= F::kSize && F::kDir == F::kCount + 4);

void DUZ3FilterBlock::DefaultSettings(uint8_t *block)
{
    // The zero fill must come first, since the loop then sets the condition words to -1, the value
    // Passes gives an empty cell.
    std::memset(block + kSettings, 0, kSettingsSize);
    Put<uint32_t>(block, kSettingsWord, 16);
    for (int i = 0; i < kMaxConditions; ++i)
        for (int at : {kDir, kPacketType, kCmdType, kAck})
            Put<int32_t>(block, at + 4 * i, -1);
}

cDUZ3Filter::cDUZ3Filter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cDUZ3Filter::LoadFilter(const uint8_t *stored)
{
    if (!stored) {
        ResetBlock(F::kSize);
        return true;
    }
    // A block of another size is refused before anything is copied, so the current filter stays in
    // force.
    if (Get<int32_t>(stored, 0) != F::kSize)
        return false;
    std::memcpy(m_block, stored, F::kSize);
    return true;
}

namespace {
int32_t cellValue(const QVariant &v, int32_t none)
{
    if (!v.isValid())
        return none;
    bool ok = false;
    const int32_t n = v.toInt(&ok);
    return ok ? n : none;
}
} // namespace

bool cDUZ3Filter::Passes(const uint8_t *b, const PAReportRecord &r)
{
    if (!b[kOnOffset])
        return true;
    const uint16_t flags = Get<uint16_t>(b, F::kFlags);
    const int32_t e = cellValue(r.m_cells[9], 0);
    if (flags & 2)
        return e == 31 || e == 37;
    if (flags & 4)
        return e >= 25 && e <= 40;
    const int32_t cells[4] = {cellValue(r.m_cells[0], -1), cellValue(r.m_cells[1], -1), cellValue(r.m_cells[3], -1),
                              cellValue(r.m_cells[7], -1)};
    const int32_t count = Get<int32_t>(b, F::kCount);
    bool matched = false;
    // All four cells must match within one condition. The second bound keeps a stored count above
    // 8 inside the arrays.
    for (int i = 0; i < count && i < F::kMaxConditions && !matched; ++i)
        matched = cells[0] == Get<int32_t>(b, F::kDir + 4 * i) && cells[1] == Get<int32_t>(b, F::kPacketType + 4 * i)
                  && cells[2] == Get<int32_t>(b, F::kCmdType + 4 * i) && cells[3] == Get<int32_t>(b, F::kAck + 4 * i);
    // With no conditions, show mode passes nothing and hide mode passes everything.
    return (flags & 1) ? matched : !matched;
}

bool cDUZ3Filter::RecordPasses(const PAReportRecord *record, int)
{
    return !record || Passes(m_block, *record);
}
