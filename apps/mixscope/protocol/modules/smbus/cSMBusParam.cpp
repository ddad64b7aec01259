#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

cSMBusParam::cSMBusParam() : cI2CFamilyParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kSMBusFwTrigType));
    SetDefaults();
}

cSMBusParam::~cSMBusParam() = default;

void cSMBusParam::SetDefaults()
{
    // The logic-analyser channels 0 (SCL) and 1 (SDA), 7-bit addressing, PEC off.
    SetBusDefaults();
    B::Put<int32_t>(m_block, P::kPecOn, 0);
}

bool cSMBusParam::PecOn() const { return B::Get<int32_t>(m_block, P::kPecOn) != 0; }

void cSMBusParam::PutHwConfigWords(uint8_t *buffer) const
{
    B::Put<uint32_t>(buffer, 1, AddrMode() == 1 ? 0x1000u : 0u);
    B::Put<uint32_t>(buffer, 5, 0x00101BA5u);
    B::Put<uint32_t>(buffer, 9, 0x000643DCu);
}

int cSMBusParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int extra)
{
    const int r = cI2CFamilyParam::GetHwConfig(buffer, size, tag, extra);
    if (r == 1)
        B::Put<uint16_t>(buffer, 130, uint16_t(0x1000u | (PecOn() ? 4u : 0u)));
    return r;
}
