/*
 * Decides whether a record is listed by comparing its cell texts with the conditions in m_block. A
 * condition matches when its command, address, register and error tests all let the record
 * through; the first match settles the answer, and the mode says whether a match shows or hides.
 * The tests rely on the text forms that EmitRecord writes, so the two must change together.
 */
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <algorithm>
#include <iterator>

namespace F = SPMIFilterBlock;
using PAParamBlock::Get;

static_assert(F::kCommand == F::kCount + 4 && F::kAddress == F::kCommand + 4 * F::kMaxConditions);
static_assert(F::kAddressMask == F::kAddress + F::kMaxConditions && F::kRegister == F::kAddressMask + 8);
static_assert(F::kRegisterMask == F::kRegister + 16 && F::kError == F::kRegisterMask + 16);
static_assert(F::kError + 4 * F::kMaxConditions == F::kSize && F::kSize == 160);

// The reset belongs in the body: m_block's own initializer zeroes the array after the base
// constructor has run and would undo anything written there earlier.
cSPMIFilter::cSPMIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cSPMIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cSPMIFilter::RecordPasses(const PAReportRecord *record, int)
{
    const int32_t count = Get<int32_t>(m_block, F::kCount);
    if (!IsEnabled() || !record || count <= 0)
        return true;
    const QString command = record->m_cells[1].toString();
    const QString address = record->m_cells[2].toString();
    const QString reg = record->m_cells[3].toString();
    const QString error = record->m_cells[6].toString();
    // 0 no address, 1 a slave address, 2 a master id.
    int kind = 0;
    int value = 0;
    if (address.contains(QLatin1String("MID"))) {
        kind = 2;
        // The hex digit follows the bracket: index 4 in MID(3), index 3 in SA(A).
        value = address.mid(4, 1).toInt(nullptr, 16);
    } else if (address.contains(QLatin1String("SA"))) {
        kind = 1;
        value = address.mid(3, 1).toInt(nullptr, 16);
    }
    const uint32_t regValue = reg.isEmpty() ? 0 : reg.toUInt(nullptr, 16);
    const bool show = m_block[F::kMode] == 1;
    const int n = std::min<int32_t>(count, F::kMaxConditions);
    for (int i = 0; i < n; ++i) {
        const int32_t c = Get<int32_t>(m_block, F::kCommand + 4 * i);
        bool pass = c < 0;
        if (!pass && c < int32_t(std::size(jx::pa::SpmiCommandTable))) {
            const QString name = QString::fromLatin1(jx::pa::SpmiCommandTable[c].shortName);
            // EmitRecord adds the asterisk for bad command parity, which must not stop a match.
            pass = command == name || command == name + QLatin1Char('*');
        }
        if (!pass)
            continue;
        const uint8_t a = m_block[F::kAddress + i];
        const uint8_t am = m_block[F::kAddressMask + i];
        const int conditionKind = (a & F::kMidBit) ? 2 : 1;
        if (kind == conditionKind && (value & am) != (a & 0x0F))
            continue;
        const uint16_t r = Get<uint16_t>(m_block, F::kRegister + 2 * i);
        const uint16_t rm = Get<uint16_t>(m_block, F::kRegisterMask + 2 * i);
        // The stored value must have no bits outside its mask. With value 0x1004 and mask 0xF00F,
        // register 0x1AB4 reduces to 0x1004 and matches. A record without a register skips this
        // test.
        if (!reg.isEmpty() && (regValue & rm) != r)
            continue;
        const int32_t e = Get<int32_t>(m_block, F::kError + 4 * i);
        if (e >= 0) {
            if (e >= int32_t(std::size(jx::pa::SpmiErrorNames)) || error != QLatin1String(jx::pa::SpmiErrorNames[e].longName))
                continue;
        }
        return show;
    }
    return !show;
}
