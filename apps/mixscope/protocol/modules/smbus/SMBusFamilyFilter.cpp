/*
 * Tests a record against the hide rules of a filter block whose field offsets come from the
 * layout. Both functions return true when the record may stay, and a zero flag byte hides nothing.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyFilter.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

using PAParamBlock::Get;

bool SMBusFamilyAddressPasses(const uint8_t *b, const SMBusFamilyFilterLayout &l, uint32_t a)
{
    if (!b[l.addrOn])
        return true;
    // With addr 0x50, addrNot 0 hides 0x50 and passes 0x51; a nonzero addrNot passes 0x50 and
    // hides the rest.
    const bool equal = (a & 0xFF) == Get<uint32_t>(b, l.addr);
    return equal == (Get<int32_t>(b, l.addrNot) != 0);
}

bool SMBusFamilyFramePasses(const uint8_t *b, const SMBusFamilyFilterLayout &l, const PAReportRecord &record,
                            uint32_t a)
{
    // The PEC cell shows the received byte; a mismatch is marked "PEC" in the Error cell.
    const bool hasPec = !record.m_cells[7].toString().isEmpty();
    const bool pecError = record.m_cells[8].toString() == QLatin1String("PEC");
    if (b[l.validPec] && hasPec && !pecError)
        return false;
    if (b[l.invalidPec] && pecError)
        return false;
    const bool nacked = (a >> 24) & 1;
    if (b[l.acked] && !nacked)
        return false;
    if (b[l.nacked] && nacked)
        return false;
    // An invalid or zero direction cell is never hidden here, so a write or read field left at 0
    // matches nothing.
    const int32_t rw = record.m_cells[2].isValid() ? record.m_cells[2].toInt() : 0;
    return !(rw != 0 && (rw == Get<int32_t>(b, l.write) || rw == Get<int32_t>(b, l.read)));
}
