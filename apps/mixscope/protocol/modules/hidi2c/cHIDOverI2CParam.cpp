/*
 * Fills the bus defaults into the parameter block and derives the firmware block and the hardware
 * configuration words from it.
 */
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;

cHIDOverI2CParam::cHIDOverI2CParam() : cI2CFamilyParam(m_block, P::kSize) { SetDefaults(); }

void cHIDOverI2CParam::SetDefaults() { SetBusDefaults(); }

void cHIDOverI2CParam::PutHwConfigWords(uint8_t *buffer) const
{
    const int32_t mode = AddrMode();
    B::Put<uint32_t>(buffer, 5, 0x06ED3415u);
    B::Put<uint32_t>(buffer, 9, 8u | (mode == 1 ? 2u : mode == 2 ? 4u : 1u));
}

uint8_t *cHIDOverI2CParam::NewFwBlock()
{
    std::memset(m_fw, 0, sizeof m_fw);
    FwChannels(m_fw);
    // The marker's low three bits pick one bit: 5 gives 0x20, which the copy below moves to byte
    // 136 of the returned block.
    m_fw[128] = uint8_t(1u << (m_block[P::kMarker] & 7));
    m_fw[124] = 0;
    auto *block = new uint8_t[P::kFwBlockSize]();
    std::memcpy(block + 8, m_fw, sizeof m_fw);
    return block;
}
