/*
 * Decides record by record what stays in the list, by searching the address and function cells for
 * the entered bytes written as hexadecimal text. PrepareFilter has to run before each pass: it
 * builds the two patterns from the block and clears the two match flags. RecordPasses then updates
 * those flags as it goes, which makes its answer depend on the records before.
 */
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace F = MODBUSFilterBlock;
using PAParamBlock::Get;

// 48 + 4 * 128 = 560 and 560 + 4 * 128 = 1072: the two byte arrays adjoin and end the block.
static_assert(F::kFunctionBytes == F::kAddressBytes + 4 * F::kMaxBytes && F::kFunctionBytes + 4 * F::kMaxBytes == F::kSize);

namespace {

// A stored block may hold any count; the clamp keeps patternOf inside its 128 entries.
int countAt(const uint8_t *block, int at) { return std::clamp(Get<int32_t>(block, at), 0, F::kMaxBytes); }

QString patternOf(const uint8_t *block, int at, int n)
{
    QString p;
    // Width 2 keeps leading zeros: entries 1 and 10 give "010A".
    for (int i = 0; i < n; ++i)
        p += QStringLiteral("%1").arg(uint32_t(Get<int32_t>(block, at + 4 * i)) & 0xFF, 2, 16, QLatin1Char('0'));
    return p.toUpper();
}

QString cellText(const QVariant &v)
{
    QString t = v.isValid() ? v.toString() : QString();
    // Patterns have no spaces, so a cell such as "01 0A" must lose its own to match "010A".
    t.remove(QLatin1Char(' '));
    return t;
}

// One value test: the record is hidden when its cell holds the pattern, or when it is a data
// row (empty cell) after a hidden frame record.
bool hides(const QString &text, const QString &pattern, bool &memory)
{
    if (text.contains(pattern)) {
        memory = true;
        return true;
    }
    if (text.isEmpty())
        return memory;
    memory = false;
    return false;
}

} // namespace

// m_block is initialised after the base class, so the reset has to wait for the constructor's
// body.
cMODBUSFilter::cMODBUSFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cMODBUSFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

int cMODBUSFilter::AddressCount() const { return countAt(m_block, F::kAddressCount); }
int cMODBUSFilter::FunctionCount() const { return countAt(m_block, F::kFunctionCount); }

void cMODBUSFilter::PrepareFilter(int)
{
    m_addressPattern = patternOf(m_block, F::kAddressBytes, AddressCount());
    m_functionPattern = patternOf(m_block, F::kFunctionBytes, FunctionCount());
    m_bAddressMatch = m_bFunctionMatch = false;
}

bool cMODBUSFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // The pattern check matters because every text contains an empty string, which would hide each
    // record.
    if (AddressCount() > 0 && !m_addressPattern.isEmpty()
        && hides(cellText(record->m_cells[1]), m_addressPattern, m_bAddressMatch))
        return false;
    // An address hit returns before this test and leaves the function flag as it was; the data
    // rows that follow are already hidden by the address flag.
    if (FunctionCount() > 0 && !m_functionPattern.isEmpty()
        && hides(cellText(record->m_cells[2]), m_functionPattern, m_bFunctionMatch))
        return false;
    return true;
}
