/*
 * Holds the Modbus settings in one flat block addressed by byte offsets and translates them for
 * two consumers. BuildFwConfig produces the byte layout for the serial receivers, and GetHwConfig
 * the decode set-up records. Both choose between the RS-485 port and analyser channels by the same
 * port byte. Bit timing comes from the bit and sample rates handed to the base class, so a changed
 * baud field alone does not alter it.
 */
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"

#include "apps/mixscope/protocol/modules/uart/UARTLines.h"

#include "core/decode/DecodeHostRecords.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;
namespace L = UARTLines;

static_assert(P::kExponent == B::kHeaderLength && P::kInterface + 4 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8 && P::kHwSize == int(sizeof(DecodeDataSetting)));
// The UARTLines helpers work on this block with their own offsets, so the two layouts must agree.
static_assert(P::kPort == L::kPort && P::kThreshold == L::kThreshold && P::kPortWord == L::kPortWord &&
              P::kHeaderFlags == L::kHeaderFlags && P::kCapabilities == L::kCapabilities &&
              P::kExponent == L::kExponent && P::kBaudRate == L::kBaudRate && P::kTxChannel == L::kTxChannel &&
              P::kRxChannel == L::kRxChannel);

namespace {
constexpr int kNameSlot = 32;   // the window's decoder-name slots
}

cMODBUSParam::cMODBUSParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

int32_t cMODBUSParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cMODBUSParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cMODBUSParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    L::ResetLineFields(m_block, P::kSize, int32_t(P::kDefaultBaud), P::kDataBits);
    SetField(P::kTimeout, 1000);
    SetBitRate(P::kDefaultBaud);
    SetSampleRate(P::kDefaultRate);
}

bool cMODBUSParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    const int32_t baud = Field(P::kBaudRate);
    // The field is signed: zero or a negative value is passed as 0 instead of becoming a huge
    // unsigned rate.
    SetBitRate(baud > 0 ? uint32_t(baud) : 0);
    SetSampleRate(P::kDefaultRate);
    return cProtocolParam::LoadParam(stored);
}

bool cMODBUSParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

bool cMODBUSParam::SingleLine() const
{
    // On the port the interface decides and the channel fields are ignored. On analyser channels,
    // Tx 3 with Rx 3 is a single line and Tx 3 with Rx 4 is not.
    if (m_block[P::kPort])
        return Field(P::kInterface) == 0;
    return Field(P::kTxChannel) == Field(P::kRxChannel);
}

int cMODBUSParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    const bool port = m_block[P::kPort] != 0;
    PutByte(port ? P::kExternalTx : uint8_t(Field(P::kTxChannel)), m_work);
    // This call names no buffer and relies on the one before it, so Tx must be put first.
    PutByte(port ? P::kExternalRx : uint8_t(Field(P::kRxChannel)));
    m_work[130] = uint8_t(Field(P::kPolarity));
    const uint64_t s = SamplesPerBit();
    // The length is sent in three bytes. Without the cap a longer bit would lose its high part and
    // look short.
    const uint32_t spb = s > 0xFFFFFF ? 0xFFFFFF : uint32_t(s);
    const uint32_t half = spb / 2;
    for (int i = 0; i < 3; ++i) {
        // Low byte first: 520 samples (208h) become 08h 02h 00h, and their half, 260 (104h), 04h
        // 01h 00h.
        m_work[131 + i] = uint8_t(spb >> (8 * i));
        m_work[134 + i] = uint8_t(half >> (8 * i));
    }
    m_work[137] = uint8_t(Field(P::kDataBits));
    m_work[138] = uint8_t(Field(P::kParity));
    m_work[139] = uint8_t(Field(P::kStopBits));
    const int32_t n = Field(P::kExponent);
    // The result must fit one byte, so exponents 0 to 7 are accepted (3 gives 8) and others give
    // 0.
    m_work[177] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    // A null out still rebuilds m_work and returns the length.
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

uint32_t cMODBUSParam::DecodeOptions() const
{
    // Modes 0 and 1 share bit 18. With either of them, idle high, no parity and 8 data bits
    // (stored as 4), the word is 40000h + 100000h + 800000h = 940000h.
    uint32_t bits = Field(P::kMode) == 2 ? 1u << 8 : 1u << 18;
    if (Field(P::kPolarity) == 1)
        bits |= 1u << 9;
    if (Field(P::kParity) == 1)
        bits |= 1u << 14;
    if (Field(P::kParity) == 2)
        bits |= 1u << 15;
    bits |= 1u << 20;
    bits |= uint32_t(Field(P::kDataBits) & 0x7FF) << 21;
    return bits;
}

int cMODBUSParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    const bool two = !SingleLine();
    const int records = two ? 2 : 1;
    // The names are written before the buffer is checked, so tag is filled even when the result is
    // 0. Seven bytes include the terminating zero.
    if (tag)
        for (int i = 0; i < records; ++i)
            std::memcpy(tag + i * kNameSlot, "Modbus", 7);
    if (!buffer || size < P::kHwSize / 2 || (two && size < P::kHwSize))
        return 0;
    // Records are built in a zeroed local area, so fields not set below go out as 0 and a short
    // buffer can take just the leading part.
    uint8_t whole[2 * P::kHwSize] = {};
    const bool port = m_block[P::kPort] != 0;
    for (int i = 0; i < records; ++i) {
        uint8_t *r = whole + i * P::kHwSize;
        r[0] = 1;
        B::Put<uint32_t>(r, 1, uint32_t(Field(P::kBaudRate)));
        B::Put<uint32_t>(r, 5, two ? 0x54320010u : 0x86543210u);
        B::Put<uint32_t>(r, 9, DecodeOptions());
        r[129] = 1;
        B::Put<uint16_t>(r, 130, 1);
        // Record 0 is Tx and record 1 is Rx. The port's lines are numbered 4 and 5 here, not 14
        // and 15 as in the firmware block.
        const uint16_t channel = port ? (i == 0 ? P::kDecodeTx : P::kDecodeRx)
                                      : uint16_t(Field(i == 0 ? P::kTxChannel : P::kRxChannel));
        B::Put<uint16_t>(r, 132, channel);
        B::Put<uint16_t>(r, 388, 1);
    }
    int copy;
    if (!two)
        copy = size >= P::kHwSize ? P::kHwSize : P::kHwSize / 2;
    else
        copy = size >= 2 * P::kHwSize ? 2 * P::kHwSize : P::kHwSize;
    std::memcpy(buffer, whole, size_t(copy));
    return records;
}
