#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;

cProtocolParam::cProtocolParam(uint8_t *block, int blockSize) : m_pBlock(block), m_iBlockSize(blockSize) {}

cProtocolParam::~cProtocolParam() = default;

void cProtocolParam::SetFwBlockHolder(std::unique_ptr<ClauseFwBlockHolder> holder) { m_pHolder = std::move(holder); }

bool cProtocolParam::AttachChart(QObject *) { return false; }

void cProtocolParam::ResetHeader(uint8_t *block, int size, bool full)
{
    if (!block || size < B::kHeaderLength)
        return;
    if (full) {
        const uint32_t id = B::Get<uint32_t>(block, B::kProtocolId);
        std::memset(block, 0, size_t(size));
        B::Put<uint32_t>(block, B::kProtocolId, id);
    }
    B::Put<int32_t>(block, B::kSize, size);
    block[B::kLayoutByte] = B::kCurrentLayout;
    B::Put<uint16_t>(block, B::kLayoutMark, B::kMarkValue);
    B::Put<uint16_t>(block, B::kHeaderLengthField, B::kHeaderLength);
    block[B::kOptions] = uint8_t((block[B::kOptions] & ~0x0E) | 0x01);
    B::Put<uint64_t>(block, B::kChannelMask, ~0ull);
    B::Put<uint64_t>(block, B::kSecondMask, ~0ull);
    // The common fields the capture set-up and the pages read.
    block[268] = 1;
    PAModeSettings::ResetDefaults(block);
}

// A stored block of the module's size is taken as it stands. A smaller one is taken over by its
// layout: the current layout byte for byte; a layout marked 2084 with its own header length;
// else the old layout with a 64-byte header. Every copy is bounded by the stored size and the
// module's block, and the header defaults are written again afterwards.
bool cProtocolParam::LoadParam(const uint8_t *stored)
{
    if (!stored || !m_pBlock)
        return false;
    const int32_t size = B::Get<int32_t>(stored, B::kSize);
    if (size < 8 || size > m_iBlockSize)
        return false;
    if (size == m_iBlockSize) {
        std::memcpy(m_pBlock, stored, size_t(size));
        return true;
    }
    ResetHeader(m_pBlock, m_iBlockSize, true);
    const auto copy = [&](int to, int from, int n) {
        n = std::min({n, size - from, m_iBlockSize - to});
        if (n > 0)
            std::memcpy(m_pBlock + to, stored + from, size_t(n));
    };
    if (size >= B::kHeaderLengthField + 2 && B::Get<uint16_t>(stored, B::kLayoutMark) == B::kMarkValue) {
        const int header = B::Get<uint16_t>(stored, B::kHeaderLengthField);
        copy(0, 0, header);
        copy(B::kHeaderLength, header, size - header);
    } else if (size > B::kLayoutByte && stored[B::kLayoutByte] == B::kCurrentLayout) {
        copy(0, 0, size);
    } else {
        copy(0, 0, B::kOldHeaderLength);
        copy(B::kHeaderLength, B::kOldHeaderLength, size - B::kOldHeaderLength);
    }
    ResetHeader(m_pBlock, m_iBlockSize, false);
    return true;
}

int cProtocolParam::SaveParam(uint8_t *buffer, int n) const
{
    if (!buffer || !m_pBlock || n <= 0)
        return 0;
    const int count = std::min(n, m_iBlockSize);
    std::memcpy(buffer, m_pBlock, size_t(count));
    return count;
}

uint64_t cProtocolParam::SampleRate() const { return B::Get<uint64_t>(m_pBlock, B::kSampleRate); }

uint32_t cProtocolParam::BitRate() const { return B::Get<uint32_t>(m_pBlock, B::kBitRate); }

void cProtocolParam::SetBitRate(uint32_t bitRate) { B::Put<uint32_t>(m_pBlock, B::kBitRate, bitRate); }

void cProtocolParam::SetSampleRate(uint64_t rate)
{
    static const uint64_t kAllowed[] = {4800000000ull, 4000000000ull, 2400000000ull, 2000000000ull, 1000000000ull,
                                        500000000, 250000000, 200000000, 100000000, 50000000, 20000000, 10000000,
                                        5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000, 10000};
    rate = std::min<uint64_t>(rate, 2400000000ull);
    if (rate >= 10000) {
        // The smallest allowed rate that is not below the wanted one.
        uint64_t best = kAllowed[0];
        for (uint64_t allowed : kAllowed)
            if (allowed >= rate)
                best = allowed;
        rate = best;
    }
    B::Put<uint64_t>(m_pBlock, B::kSampleRate, rate);
}

uint64_t cProtocolParam::SampleRateForBitRate(uint32_t bitRate)
{
    if (bitRate > 1013760)
        return 100000000;
    if (bitRate > 506880)
        return 50000000;
    if (bitRate > 253440)
        return 20000000;
    if (bitRate > 126720)
        return 10000000;
    if (bitRate > 84480)
        return 5000000;
    return 1000000;
}

// The protocol engines sample at a whole divider of the 200 MHz base clock; faster captures
// (no whole divider) take the rate itself.
uint64_t cProtocolParam::SamplesPerBit() const
{
    const uint64_t bitRate = BitRate();
    const uint64_t rate = SampleRate();
    if (bitRate == 0 || rate == 0)
        return 0;
    constexpr uint64_t kBase = 200000000;
    if (rate > kBase)
        return rate / bitRate;
    return kBase / (kBase / rate) / bitRate;
}

void cProtocolParam::PutByte(uint8_t value, uint8_t *newBuffer)
{
    if (newBuffer) {
        m_pWriteBuffer = newBuffer;
        m_iWritePos = 0;
    }
    if (!m_pWriteBuffer)
        return;
    m_pWriteBuffer[m_iWritePos++] = value;
}

bool cProtocolParam::WriteSummaryByte(char *buffer, uint8_t value)
{
    buffer[0] = char(value);
    buffer[1] = 0;
    return true;
}
