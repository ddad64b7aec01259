/*
 * Decides which records are shown: once the filter is enabled, a record passes unless a rule set
 * in the block rejects it. RecordPasses carries the last RW code in m_iRw from one record to the
 * next, so LoadFilter clears it.
 */
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = HIDFilterBlock;
using PAParamBlock::Get;

namespace {
const char *const kDescriptorNames[] = {
    "HID Descriptor Address", "wHIDDescLength", "bcdVersion",       "wReportDescLength", "wReportDescRegister",
    "wInputRegister",         "wMaxInputLength", "wOutputRegister", "wMaxOutputLength",  "wCommandRegister",
    "wDataRegister",          "wVendorID",       "wProductID",      "wVersionID",        "RESERVED"};
}

cHIDOverI2CFilter::cHIDOverI2CFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block)
{
    // The reset belongs in the body: the base constructor receives m_block before the member's own
    // initialiser has zeroed it.
    ResetBlock(F::kSize);
}

bool cHIDOverI2CFilter::LoadFilter(const uint8_t *stored)
{
    m_iRw = 0;
    return LoadFilterOrReset(this, stored, F::kSize);
}

bool cHIDOverI2CFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // The code is remembered before any rule can return, so a hidden record still sets it. With
    // writes hidden, a record with RW 3 and those after it without an RW cell are dropped until a
    // 2 arrives.
    if (record->m_cells[2].isValid()) {
        const int rw = record->m_cells[2].toInt();
        if (rw == 3 || rw == 2)
            m_iRw = rw;
    }
    if ((Get<int32_t>(m_block, F::kWrite) == 3 && m_iRw == 3) || (Get<int32_t>(m_block, F::kRead) == 2 && m_iRw == 2))
        return false;
    const QString info = record->m_cells[4].toString();
    const bool reportDesc = info == QLatin1String("Report Descriptor");
    if (Get<int32_t>(m_block, F::kReportDesc) == 1 && reportDesc)
        return false;
    if (Get<int32_t>(m_block, F::kNotReportDesc) == 1 && !reportDesc)
        return false;
    const bool hid = Get<int32_t>(m_block, F::kHid) == 1;
    const bool notHid = Get<int32_t>(m_block, F::kNotHid) == 1;
    if (hid || notHid) {
        const QString field = record->m_cells[3].toString();
        bool named = false;
        // A name counts wherever it appears in the field text, with case respected.
        for (const char *name : kDescriptorNames)
            named = named || field.contains(QLatin1String(name));
        if ((hid && named) || (notHid && !named))
            return false;
    }
    return true;
}
