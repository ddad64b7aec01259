/*
 * Supplies the PMBus defaults and hardware configuration values on top of the shared bus
 * parameters.
 */
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;

cPMBusParam::cPMBusParam() : cSMBusFamilyParam(P::kFwTrigType) { SetDefaults(); }

cPMBusParam::~cPMBusParam() = default;

void cPMBusParam::SetDefaults()
{
    // Runs first so that the PMBus values below override the shared ones.
    SetBusDefaults();
    // PMBus starts on the instrument's own port (SCL and SDA on lines 14 and 15).
    uint8_t *b = Block();
    b[P::kExtPort] = 1;
    // Bits 14 and 15, matching the two line numbers below.
    B::Put<uint16_t>(b, P::kExtPortChMask, 0xC000);
    B::Put<int32_t>(b, P::kScl, 14);
    B::Put<int32_t>(b, P::kSda, 15);
    B::Put<int32_t>(b, P::kPecOn, 0);
}

void cPMBusParam::PutHwConfigWords(uint8_t *buffer) const
{
    B::Put<uint32_t>(buffer, 5, 0x00013210u);
    B::Put<uint32_t>(buffer, 9, 0x000BAC65u);
}

int cPMBusParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int extra)
{
    const int r = cI2CFamilyParam::GetHwConfig(buffer, size, tag, extra);
    // Written only on success: 1 with the defaults in 7-bit mode, 7 with PEC and 8-bit addresses.
    if (r == 1)
        B::Put<uint16_t>(buffer, 130, uint16_t(1u | (PecOn() ? 2u : 0u) | (AddrMode() == 1 ? 4u : 0u)));
    return r;
}
