/*
 * Decides row by row whether an eSPI report record stays visible, using the settings in the
 * filter's block. RecordPasses decodes command, cycle type and address from the row's key, or from
 * the last key seen, and tries the conditions through SelectorMatches and AddressMatches. That
 * remembered key ties the result to call order: PrepareFilter comes before each pass, and rows
 * must follow in sequence.
 */
#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace B = PAParamBlock;
namespace F = eSPIFilterBlock;

static_assert(F::kValueB + 8 * F::kMaxConditions == F::kSize);
static_assert(F::kOperator == F::kCommand + 4 * F::kMaxConditions && F::kValueA == F::kOperator + 4 * F::kMaxConditions);

ceSPIFilter::ceSPIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool ceSPIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool ceSPIFilter::SelectorMatches(int selector, int command, int cycle)
{
    static const int kCommands[17][2] = {{0x1100, 0x1100}, {0x1102, 0x1102}, {0x1101, 0x1101}, {0x1103, 0x1103},
                                         {0x1108, 0x110B}, {0x1104, 0x1107}, {0x1110, 0x1113}, {0x110C, 0x110F},
                                         {0x1200, 0x1200}, {0x1201, 0x1201}, {0x1300, 0x1300}, {0x1301, 0x1301},
                                         {0x1400, 0x1400}, {0x1401, 0x1401}, {0x1000, 0x1000}, {0x1001, 0x1001},
                                         {0x1002, 0x1002}};
    // Selectors 0 to 16 pick an inclusive command range: selector 4 accepts 0x1108 to 0x110B.
    // Selectors 17 to 33 pick one cycle code, so 20 means 0x3003.
    if (selector >= 0 && selector < 17)
        return command >= kCommands[selector][0] && command <= kCommands[selector][1];
    if (selector >= 17 && selector < 34)
        return cycle == 0x3000 + (selector - 17);
    return false;
}

bool ceSPIFilter::AddressMatches(int op, uint64_t a, uint64_t b, uint64_t x)
{
    switch (op) {
    case 0: return true;
    case 1: return x == a;
    case 2: return x != a;
    case 3: return x > a;
    case 4: return x < a;
    // Both ends are excluded: 0x10 and 0x20 accept 0x11 to 0x1F.
    case 5: return a < x && x < b;
    case 6: return x > a || x < b;
    default: return false;
    }
}

bool ceSPIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!record || !m_block[F::kEnabled])
        return true;
    if (m_block[F::kHideDetails] && (record->m_u8Flags & 0x10))
        return false;
    const QByteArray own = record->m_cells[0].toByteArray();
    // The decoding below reads up to byte 17, so a shorter cell leaves the earlier key in force.
    if (own.size() >= 18) {
        m_lastKey = own;
        m_bHaveKey = true;
    }
    int32_t count = B::Get<int32_t>(m_block, F::kCount);
    // Each condition array has ten entries; a stored count beyond that would index past them.
    count = count < 0 ? 0 : count > F::kMaxConditions ? F::kMaxConditions : count;
    if (count == 0 && !m_block[F::kHideAlerts])
        return true;
    if (!m_bHaveKey)
        return false;
    const QByteArray &k = m_lastKey;
    // Low byte first: bytes 02 11 give 0x1102.
    const auto u16 = [&k](int at) { return int(uint8_t(k[at])) | int(uint8_t(k[at + 1])) << 8; };
    const int command = u16(2), cycle = u16(4), response = uint8_t(k[6]);
    uint64_t address = 0;
    for (int i = 0; i < 8; ++i)
        address |= uint64_t(uint8_t(k[10 + i])) << (8 * i);
    if (m_block[F::kHideAlerts] && command == 0xFFFF && cycle == 0xFFFF && response == 0xFF && address == 0)
        return false;
    if (count == 0)
        return true;
    // The first matching condition settles the row; without a match the answer is the opposite of
    // the mode.
    const bool show = m_block[F::kMode] != 0;
    for (int i = 0; i < count; ++i)
        if (SelectorMatches(B::Get<int32_t>(m_block, F::kCommand + 4 * i), command, cycle)
            && AddressMatches(B::Get<int32_t>(m_block, F::kOperator + 4 * i), B::Get<uint64_t>(m_block, F::kValueA + 8 * i),
                              B::Get<uint64_t>(m_block, F::kValueB + 8 * i), address))
            return show;
    return !show;
}
