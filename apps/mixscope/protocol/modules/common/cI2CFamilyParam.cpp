/*
 * Keeps the I2C bus settings in a parameter block and derives the hardware block and firmware
 * channels from them. The extended-port byte overrides the stored SCL and SDA in both results, but
 * with different line numbers. Modules supply their defaults, tag and extra words through virtual
 * methods.
 */
#include "apps/mixscope/protocol/modules/common/cI2CFamilyParam.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = I2CBusParamBlock;

cI2CFamilyParam::cI2CFamilyParam(uint8_t *block, int size) : cProtocolParam(block, size) {}

void cI2CFamilyParam::SetBusDefaults()
{
    uint8_t *block = Block();
    // The header is reset first so that the values written below stand.
    ResetHeader(block, BlockSize(), true);
    block[B::kLaSideCapture] = 1;
    SetSampleRate(50000000);
    B::Put<uint16_t>(block, B::kThreshold134, 1600);
    B::Put<uint16_t>(block, B::kThreshold2, 1600);
    B::Put<int32_t>(block, P::kMarker, 5);
    B::Put<int32_t>(block, P::kScl, 0);
    B::Put<int32_t>(block, P::kSda, 1);
    B::Put<int32_t>(block, P::kAddrMode, 0);
    B::Put<int32_t>(block, P::kConstant4, 4);
}

bool cI2CFamilyParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        // Virtual, so a null block gives the module's complete defaults, not just the bus part.
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cI2CFamilyParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, Block()[P::kExtPort]);
}

int32_t cI2CFamilyParam::AddrMode() const { return B::Get<int32_t>(Block(), P::kAddrMode); }

void cI2CFamilyParam::FwChannels(uint8_t channels[2]) const
{
    // The stored channels are ignored on the extended port; with the defaults and the port off,
    // the result is 0 and 1.
    const bool ext = ExtPort();
    channels[0] = uint8_t(ext ? 14 : B::Get<int32_t>(Block(), P::kScl));
    channels[1] = uint8_t(ext ? 15 : B::Get<int32_t>(Block(), P::kSda));
}

int cI2CFamilyParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The tag is written before the buffer check, so a caller can ask for it alone and still get 0
    // back.
    if (tag) {
        const char *name = HwConfigTag();
        std::memcpy(tag, name, std::strlen(name) + 1);
    }
    if (!buffer || size < kHwConfigSize)
        return 0;
    std::memset(buffer, 0, kHwConfigSize);
    buffer[0] = 1;
    // The module's words go in before the shared ones, so the shared values win at any offset both
    // write.
    PutHwConfigWords(buffer);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    // The extended port's SCL and SDA are the hardware's lines 9 and 10.
    const bool ext = ExtPort();
    B::Put<uint16_t>(buffer, 132, uint16_t(ext ? 9 : B::Get<int32_t>(Block(), P::kScl)));
    B::Put<uint16_t>(buffer, 134, uint16_t(ext ? 10 : B::Get<int32_t>(Block(), P::kSda)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}
