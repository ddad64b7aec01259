/*
 * Decides from a record's cells and the settings in one byte block whether the record is shown.
 * RecordPasses returns true for a record to show, and a filter that is off shows everything. Under
 * the address test a register access is decided by its address alone; other records go on to the
 * status slots and then to the command words.
 */
#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace F = BissCFilterBlock;
using PAParamBlock::Get;

static_assert(F::kAddressCount == F::kAddresses + 4 * F::kMaxAddresses && F::kHideBroadcast + 4 == F::kSize);

cBissCFilter::cBissCFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cBissCFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cBissCFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // An empty CTS cell becomes -1, so the record is not taken for a register access, whose CTS is
    // 1.
    const int cts = record->m_cells[0].isValid() ? record->m_cells[0].toInt() : -1;
    const uint32_t address = record->m_cells[2].toUInt() & 0xFF;
    if (m_block[F::kAddressOn] && cts == 1) {
        // A stored count beyond the list reads only the list.
        const int n = std::clamp<int32_t>(Get<int32_t>(m_block, F::kAddressCount), 0, F::kMaxAddresses);
        if (n == 0)
            return true;
        bool listed = false;
        for (int i = 0; i < n && !listed; ++i)
            listed = uint32_t(Get<int32_t>(m_block, F::kAddresses + 4 * i)) == address;
        // With 0x10 in the list, address 0x10 is hidden and 0x20 shown; with Not set it is the
        // other way round.
        return Get<int32_t>(m_block, F::kAddressNot) ? listed : !listed;
    }
    if (record->m_cells[3].isValid()) {
        const int32_t status = record->m_cells[3].toInt();
        for (int slot : {F::kWriteSlot, F::kReadSlot, F::kNonImplSlot}) {
            const int32_t s = Get<int32_t>(m_block, slot);
            // A slot of 0 is off and must not match a record whose status is 0.
            if (s != 0 && s == status)
                return false;
        }
    }
    // The kind of command is recognised by words in the information text, matched with case, so
    // the texts and these words must change together.
    const QString info = record->m_cells[6].toString();
    if (Get<int32_t>(m_block, F::kHideAddressed) == 1 && info.contains(QLatin1String("Addressed")))
        return false;
    if (Get<int32_t>(m_block, F::kHideBroadcast) == 1 && info.contains(QLatin1String("Broadcast")))
        return false;
    return true;
}
