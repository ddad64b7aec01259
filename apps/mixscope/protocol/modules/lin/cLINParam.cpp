#include "apps/mixscope/protocol/modules/lin/cLINParam.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = LINParamBlock;

const LINBaudRate LINBaudRates[10] = {{"300", 300},     {"600", 600},     {"1200", 1200},   {"2400", 2400},
                                      {"4800", 4800},   {"9600", 9600},   {"10400", 10400}, {"19200", 19200},
                                      {"20000", 20000}, {"", 0}};

cLINParam::cLINParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

void cLINParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kExtPort] = 0;
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    m_block[P::kVersionMarker] = 1;
    SetSampleRate(10000000);
    SetBitRate(P::kDefaultBitRate);
    m_block[B::kLaSideCapture] = 1;
    B::Put<int32_t>(m_block, P::kMarker, 5);
    B::Put<int32_t>(m_block, P::kBitRate, P::kDefaultBitRate);
    B::Put<int32_t>(m_block, P::kVersion, 0);
    B::Put<int32_t>(m_block, P::kChecksum, 0);
    B::Put<int32_t>(m_block, P::kIdleLevel, 0);
    B::Put<int32_t>(m_block, P::kChannel, 0);
}

bool cLINParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    SetBitRate(uint32_t(LinBitRate()));
    SetSampleRate(10000000);
    if (!cProtocolParam::LoadParam(stored))
        return false;
    if (m_block[P::kVersionMarker] == 0) {
        m_block[P::kVersionMarker] = 1;
        B::Put<int32_t>(m_block, P::kVersion, Version() == 0 ? P::kLin13 : 0);
    }
    // The byte timeout is ten bit times: a block without a usable bit rate would divide by zero.
    if (LinBitRate() <= 0) {
        B::Put<int32_t>(m_block, P::kBitRate, P::kDefaultBitRate);
        SetBitRate(P::kDefaultBitRate);
    }
    return true;
}

bool cLINParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

int32_t cLINParam::Channel() const { return B::Get<int32_t>(m_block, P::kChannel); }
int32_t cLINParam::LinBitRate() const { return B::Get<int32_t>(m_block, P::kBitRate); }
int32_t cLINParam::Version() const { return B::Get<int32_t>(m_block, P::kVersion); }
bool cLINParam::Enhanced() const { return B::Get<int32_t>(m_block, P::kChecksum) == 1; }

uint8_t *cLINParam::NewFwBlock()
{
    // The area starts at block offset 8.
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[0] = uint8_t(Channel());
    const bool idleLow = B::Get<int32_t>(m_block, P::kIdleLevel) == 1;
    m_fw[130] = uint8_t((idleLow ? 0x80 : 0) | (Enhanced() ? 0x40 : 0) | (Version() != P::kLin13 ? 0x20 : 0) | 0x1E);
    const uint32_t samples = uint32_t(SamplesPerBit());
    m_fw[131] = uint8_t(samples);
    m_fw[132] = uint8_t(samples >> 8);
    m_fw[133] = uint8_t(samples >> 16);
    B::Put<uint32_t>(m_fw, 134, samples / 2);
    m_fw[177] = uint8_t(1u << (B::Get<int32_t>(m_block, P::kMarker) & 7));
    auto *block = new uint8_t[P::kFwBlockSize]();
    std::memcpy(block + 8, m_fw, sizeof m_fw);
    return block;
}

int cLINParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "LIN", 4);
    if (!buffer || size < P::kHwConfigSize)
        return 0;
    std::memset(buffer, 0, P::kHwConfigSize);
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 1, 0);
    B::Put<uint32_t>(buffer, 5, 0x00543210u);
    uint32_t preset = 0;
    for (uint32_t i = 0; LINBaudRates[i].value != 0; ++i)
        if (LINBaudRates[i].value == LinBitRate())
            preset = i + 1;
    B::Put<uint32_t>(buffer, 9, preset);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, uint16_t((Version() & 3) | 0x80 | (Enhanced() ? 0x2000 : 0)));
    B::Put<uint16_t>(buffer, 132, uint16_t(Channel()));
    B::Put<uint16_t>(buffer, 388, 1);
    return 1;
}
