/*
 * Holds the SMBus settings in an offset-addressed block and translates them into the firmware
 * block and the hardware configuration. BuildSMBusFamilyFwBlock reads the parameter block, turns
 * the timeout into samples and leaves the assembly to the holder installed by the family
 * constructor. cSMBusParam adds the defaults and the configuration words that depend on address
 * mode and PEC.
 */
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "common/triggers/I2CFamilyRecord.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

int BuildSMBusFamilyFwBlock(cProtocolParam &param, uint8_t *fw)
{
    const uint8_t *b = param.Block();
    std::memset(fw, 0, P::kFwBufferSize);
    const bool ext = b[P::kExtPort] != 0;
    // The external port uses channels 14 and 15 whatever the block stores, the same pair the page
    // writes on OK.
    const uint8_t channels[2] = {uint8_t(ext ? 14 : B::Get<int32_t>(b, P::kScl)),
                                 uint8_t(ext ? 15 : B::Get<int32_t>(b, P::kSda))};
    uint8_t params[26] = {};
    const bool stretch = b[P::kStretchCheck] != 0;
    const bool timeout = b[P::kTimeoutCheck] != 0;
    const bool violation = b[P::kViolationCheck] != 0;
    // Each check sets two bits: stretch 0xA0, timeout 0x50, violation 0x88. Stretch and violation
    // share 0x80, so all three together give 0xF8.
    params[3] = uint8_t((stretch || violation ? 0x80 : 0) | (timeout ? 0x40 : 0) | (stretch ? 0x20 : 0) |
                        (timeout ? 0x10 : 0) | (violation ? 0x08 : 0));
    // The period word is written by the page; a block that never saw OK counts at 50 MHz.
    int32_t period = B::Get<int32_t>(b, P::kPeriodNs);
    if (period <= 0)
        period = int32_t(jx::triggers::SamplePeriodNs(int64_t(param.SampleRate())));
    // Last resort, which also keeps the division below from dividing by zero.
    if (period <= 0)
        period = 20;
    const int32_t samples = B::Get<int32_t>(b, P::kTimeoutNs) / period;
    // Low byte first, in 24 bits: 1,000,000 ns at 20 ns are 50,000 samples, stored as 50 C3 00.
    // The largest timeout, 67,108,860 ns, still fits at 4 ns with 16,777,215 samples.
    params[4] = uint8_t(samples);
    params[5] = uint8_t(samples >> 8);
    params[6] = uint8_t(samples >> 16);
    const uint8_t conditions[18] = {};
    ClauseFwBlockHolder *holder = param.FwBlockHolder();
    if (!holder)
        return 0;
    return BuildClauseFwBlock(*holder, fw, P::kFwBufferSize, channels, 2, params, conditions, 0,
                              (b[P::kRemapFlags] & 1) != 0);
}

cSMBusFamilyParam::cSMBusFamilyParam(int fwTrigType) : cI2CFamilyParam(m_block, P::kSize)
{
    // Without a holder, BuildFwConfig would return 0.
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(fwTrigType));
}

cSMBusFamilyParam::~cSMBusFamilyParam() = default;

bool cSMBusFamilyParam::PecOn() const { return B::Get<int32_t>(Block(), P::kPecOn) != 0; }

cSMBusParam::cSMBusParam() : cSMBusFamilyParam(P::kSMBusFwTrigType) { SetDefaults(); }

cSMBusParam::~cSMBusParam() = default;

void cSMBusParam::SetDefaults()
{
    // The logic-analyser channels 0 (SCL) and 1 (SDA), 7-bit addressing, PEC off.
    SetBusDefaults();
    B::Put<int32_t>(Block(), P::kPecOn, 0);
}

void cSMBusParam::PutHwConfigWords(uint8_t *buffer) const
{
    B::Put<uint32_t>(buffer, 1, AddrMode() == 1 ? 0x1000u : 0u);
    B::Put<uint32_t>(buffer, 5, 0x00101BA5u);
    B::Put<uint32_t>(buffer, 9, 0x000643DCu);
}

int cSMBusParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int extra)
{
    const int r = cI2CFamilyParam::GetHwConfig(buffer, size, tag, extra);
    // The word is patched only when the base call returns 1: 0x1000, or 0x1004 with PEC on.
    if (r == 1)
        B::Put<uint16_t>(buffer, 130, uint16_t(0x1000u | (PecOn() ? 4u : 0u)));
    return r;
}
