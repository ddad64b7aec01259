/*
 * Holds the two-wire bus settings and turns them into a hardware record and a firmware block.
 * BuildFwConfig clears the firmware area, writes the channels, collects the module's trigger
 * records and lets the clause builder assemble the block. The area is reused by every build, so a
 * result lasts only until the next one. The module decides through virtual methods whether a
 * trigger condition exists and what its records hold.
 */
#include "apps/mixscope/protocol/modules/common/cMipiTwoWireParam.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace W = MipiTwoWireBlock;

// The channel pair must directly follow the common header, SDATA four bytes after SCLK; a header
// of another length stops the build here.
static_assert(W::kSclkChannel == B::kHeaderLength && W::kSdataChannel == W::kSclkChannel + 4);

namespace {
constexpr int kChannelMapAt = 8;   // the SCLK and SDATA bytes of the firmware buffer
} // namespace

cMipiTwoWireParam::cMipiTwoWireParam(uint8_t *block, int size, uint8_t *fw, int fwSize, int32_t trigType,
                                     int packetTrigAt)
    : cProtocolParam(block, size), m_pFw(fw), m_iFwSize(fwSize), m_iPacketTrigAt(packetTrigAt)
{
    // The holder is created once with the module's trigger type and used again by each
    // BuildFwConfig call.
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(trigType));
}

int32_t cMipiTwoWireParam::Field(int offset) const { return B::Get<int32_t>(Block(), offset); }

void cMipiTwoWireParam::SetBusDefaults(uint64_t rate, uint16_t threshold)
{
    uint8_t *b = Block();
    ResetHeader(b, BlockSize(), true);
    b[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(b, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(b, B::kSecondMask, ~uint64_t(0));
    // Clears bit 1 only; bit 0 of the same byte is kept, and BuildFwConfig passes it to the block
    // builder.
    b[B::kCaptureOptions] = uint8_t(b[B::kCaptureOptions] & ~2u);
    B::Put<int32_t>(b, W::kSclkChannel, 0);
    B::Put<int32_t>(b, W::kSdataChannel, 1);
    B::Put<uint64_t>(b, B::kSampleRate, rate);
    SetSampleRate(rate);
    B::Put<uint16_t>(b, B::kThreshold134, threshold);
    B::Put<uint16_t>(b, B::kThreshold2, threshold);
    b[B::kSchmittOn] = 0;
}

bool cMipiTwoWireParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cMipiTwoWireParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, Block()[8]);
}

void cMipiTwoWireParam::PutHwConfigWords(uint8_t *) const {}

int cMipiTwoWireParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Written even when the buffer is refused, so the tag can be fetched alone.
    if (tag)
        std::memcpy(tag, HwConfigTag(), std::strlen(HwConfigTag()) + 1);
    if (!buffer || size < W::kHwRecordSize)
        return 0;
    std::memset(buffer, 0, W::kHwRecordSize);
    buffer[0] = 1;
    PutHwConfigWords(buffer);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    B::Put<uint16_t>(buffer, 132, uint16_t(Field(W::kSclkChannel)));
    B::Put<uint16_t>(buffer, 134, uint16_t(Field(W::kSdataChannel)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}

int cMipiTwoWireParam::TriggerFlag(uint32_t modeWord) const
{
    if (!HasTriggerCondition())
        return 0;
    // In this mode the flag follows the packet byte alone, so another kind of condition gives 0
    // here but 1 in other modes.
    if (modeWord == W::kMonitorWithoutTrigger)
        return Block()[m_iPacketTrigAt] ? 1 : 0;
    return 1;
}

int cMipiTwoWireParam::BuildFwConfig(uint32_t modeWord)
{
    // The whole area is cleared so that nothing from an earlier, longer block remains.
    std::memset(m_pFw, 0, size_t(m_iFwSize));
    m_pFw[kChannelMapAt] = uint8_t(Field(W::kSclkChannel));
    m_pFw[kChannelMapAt + 1] = uint8_t(Field(W::kSdataChannel));
    uint8_t options[W::kMaxOptionsSize] = {};
    uint8_t condition[W::kMaxConditionSize] = {};
    // The module writes into zeroed buffers of fixed size, so its records must fit in 8 and 64
    // bytes; bytes it leaves alone stay zero.
    BuildTriggerRecords(options, condition);
    const bool set = HasTriggerCondition();
    ClauseFwBlockHolder *holder = FwBlockHolder();
    uint8_t channels[2] = {m_pFw[kChannelMapAt], m_pFw[kChannelMapAt + 1]};
    const int length = holder ? BuildClauseFwBlock(*holder, m_pFw, m_iFwSize, channels, 2, options, condition,
                                                   TriggerFlag(modeWord), (Block()[B::kCaptureOptions] & 1) != 0)
                              : 0;
    // The sign carries the trigger state: a 120-byte block returns 120 with a condition and -120
    // without. Callers needing the size must take the absolute value; without a holder it is 0.
    return set ? length : -length;
}
