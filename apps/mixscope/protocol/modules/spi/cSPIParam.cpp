/*
 * Keeps the SPI settings as fields at fixed offsets of one block and turns them into the two
 * blocks a capture needs. Field and SetField give access to that block, which the base class also
 * works on, so a loaded block takes effect without further copying here. NewFwBlock and
 * GetHwConfig read the fields anew at each call, so settings have to be stored before either is
 * called. Stored values are not checked on loading; the builders mask or test several of them, and
 * DataBits clamps its own.
 */
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;

// The offsets are tied to the base header at one end and to the block size at the other, so a
// changed header length stops the build.
static_assert(P::kExponent == B::kHeaderLength && P::kWordWrap + 8 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8);

// In Hz and in the order of the page's speed list, whose index picks the rate: choice 2 is 200
// MHz.
const int64_t kSPISpeedRates[5] = {20000000, 100000000, 200000000, 1000000000, 2000000000};

cSPIParam::cSPIParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

cSPIParam::~cSPIParam() = default;

int32_t cSPIParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cSPIParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cSPIParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    SetField(P::kBitOrder, 0);
    SetField(P::kChipSelect, 0);
    SetField(P::kClockLatch, 0);
    SetField(P::kField456, 0);
    SetField(P::kField460, 0);
    m_block[P::kPort] = 0;
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Clears bits 1 to 3 and sets bit 0, leaving the upper four bits as ResetHeader left them.
    m_block[B::kOptions] = uint8_t((m_block[B::kOptions] & ~0x0Eu) | 1u);
    SetField(P::kClk, 0);
    SetField(P::kCs, 1);
    SetField(P::kSdi, 2);
    SetField(P::kSdo, 3);
    SetField(P::kExponent, 3);
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    SetField(P::kDataBits, 8);
    SetField(P::kIdleTime, 50);
    SetField(P::kSpeed, 2);
    SetField(P::kWordWrap, 0);
    // The rate follows the speed choice only after OK on the page.
    SetSampleRate(P::kDefaultRate);
}

bool cSPIParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cSPIParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort]);
}

// A stored 0 gives 1 and a stored 40 gives 8, while the builders below use the raw field.
int cSPIParam::DataBits() const { return std::clamp(Field(P::kDataBits), 1, 8); }

uint8_t *cSPIParam::NewFwBlock()
{
    std::memset(m_work, 0, sizeof m_work);
    PutByte(uint8_t(Field(P::kClk)), m_work);
    PutByte(uint8_t(Field(P::kCs)));
    PutByte(uint8_t(Field(P::kSdi)));
    PutByte(uint8_t(Field(P::kSdo)));
    // Area offsets are block offsets minus the 8 leading bytes.
    const int32_t idle = Field(P::kIdleTime);
    // The defaults give 0x20, for the idle time of 50; active high with falling edge and no idle
    // time gives 0xC0.
    m_work[137 - 8] = uint8_t((Field(P::kChipSelect) == 1 ? 0x80 : 0) | (Field(P::kClockLatch) == 1 ? 0x40 : 0) |
                              (idle != 0 ? 0x20 : 0));
    m_work[138 - 8] = uint8_t((Field(P::kField456) & 7) << 4 | (Field(P::kField460) & 7));
    // Cut to 18 bits, then written low byte first: 0x7FFFF becomes FF FF 03.
    const uint32_t idle18 = uint32_t(idle) & 0x3FFFF;
    for (int i = 0; i < 3; ++i)
        m_work[139 - 8 + i] = uint8_t(idle18 >> (8 * i));
    m_work[142 - 8] = uint8_t(Field(P::kDataBits) & 0x3F);
    const int32_t n = Field(P::kExponent);
    // The range test keeps the shift within one byte: 3 gives 8, and anything outside 0 to 7 gives
    // 0.
    m_work[191 - 8] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    auto *block = new uint8_t[P::kFwSize]();
    std::memcpy(block + 8, m_work, sizeof m_work);
    return block;
}

int cSPIParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Copies the terminator too, so tag needs room for four bytes.
    if (tag)
        std::memcpy(tag, "SPI", 4);
    if (!buffer || size < P::kHwSize)
        return 0;
    std::memset(buffer, 0, P::kHwSize);
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 1, 0x5300);
    B::Put<uint32_t>(buffer, 5, uint32_t(Field(P::kDataBits) - 4) | 0x20060u);
    B::Put<uint32_t>(buffer, 9, 0x8008);
    buffer[129] = 1;
    // The defaults end at 0x943; active high, falling edge and LSB first end at 0x90D.
    uint16_t mode = Field(P::kChipSelect) == 1 ? 0x901 : 0x903;
    if (Field(P::kClockLatch) == 1)
        mode |= 0x0C;
    if (Field(P::kBitOrder) == 0)
        mode |= 0x40;
    B::Put<uint16_t>(buffer, 130, mode);
    B::Put<uint16_t>(buffer, 132, uint16_t(Field(P::kCs)));
    B::Put<uint16_t>(buffer, 134, uint16_t(Field(P::kSdi)));
    B::Put<uint16_t>(buffer, 136, uint16_t(Field(P::kSdo)));
    B::Put<uint16_t>(buffer, 138, uint16_t(Field(P::kClk)));
    B::Put<uint16_t>(buffer, 388, 4);
    return 1;
}
