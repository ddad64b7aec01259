/*
 * Keeps the UART settings as one raw block, read and written by offset, and translates it into the
 * two layouts the instrument takes. SetDefaults, LoadParam and the settings page fill the block,
 * EnsureExtension completes one that lacks the record options, and BuildFwConfig and GetHwConfig
 * only read it. When the RS-485 port is in use, both replace the chosen channels by fixed line
 * numbers.
 */
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"

#include "apps/mixscope/protocol/modules/uart/UARTLines.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;
namespace L = UARTLines;

// The line fields begin where the common header ends, and the marker takes the last four bytes of
// the block.
static_assert(P::kExponent == B::kHeaderLength && P::kMarker + 4 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8);
// UARTLines writes into this block by its own constants, so the two sets of offsets must stay
// equal.
static_assert(P::kPort == L::kPort && P::kThreshold == L::kThreshold && P::kPortWord == L::kPortWord &&
              P::kHeaderFlags == L::kHeaderFlags && P::kCapabilities == L::kCapabilities &&
              P::kExponent == L::kExponent && P::kBaudRate == L::kBaudRate && P::kTxChannel == L::kTxChannel &&
              P::kRxChannel == L::kRxChannel);

namespace {
const char *const kProtocolName = "UART(RS232)";
const char *const kDecoderNames[2] = {"Decode-Tx", "Decode-Rx"};
} // namespace

cUARTParam::cUARTParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

cUARTParam::~cUARTParam() = default;

int32_t cUARTParam::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cUARTParam::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

int cUARTParam::DataIndex() const { return std::clamp(Field(P::kDataBits), 0, 12); }

void cUARTParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    L::ResetLineFields(m_block, P::kSize, int32_t(P::kDefaultBaud), P::kDataBits);
    // Has to follow ResetLineFields, which zeroes this byte. The marker is zeroed as well, and the
    // wrap stays 0 until EnsureExtension or the page's OK sets it.
    m_block[P::kIdleOption] = 1;
    SetBitRate(P::kDefaultBaud);
    // Ten samples per bit at the default 9600 bit/s, the same ratio LoadParam uses.
    SetSampleRate(96000);
}

bool cUARTParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    const int32_t baud = Field(P::kBaudRate);
    SetBitRate(baud > 0 ? uint32_t(baud) : 0);
    SetSampleRate(baud > 0 ? uint64_t(baud) * 10 : 0);
    return cProtocolParam::LoadParam(stored);
}

bool cUARTParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

bool cUARTParam::EnsureExtension()
{
    // With the marker in place the stored options are kept, so repeated calls change nothing.
    if (B::Get<uint32_t>(m_block, P::kMarker) == P::kMarkerValue)
        return false;
    SetField(P::kWrap, 8);
    m_block[P::kIdleOption] = 0;
    m_block[P::kPatternOn] = 0;
    m_block[P::kPattern2On] = 0;
    SetField(P::kPattern1, 0);
    SetField(P::kPattern2, 0);
    B::Put<uint32_t>(m_block, P::kMarker, P::kMarkerValue);
    return true;
}

int cUARTParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    const bool port = PortInUse();
    PutByte(port ? P::kExternalTx : uint8_t(Field(P::kTxChannel)), m_work);
    PutByte(port ? P::kExternalRx : uint8_t(Field(P::kRxChannel)));
    // Area offsets are block offsets minus the 8 leading bytes.
    m_work[138 - 8] = uint8_t((Field(P::kPolarity) & 1) << 7);
    const uint64_t s = SamplesPerBit();
    // The samples per bit go out in three bytes, low byte first, so they are capped at FFFFFFh.
    // 1000 samples give E8 03 00, and the half bit after them, 500, gives F4 01 00.
    const uint32_t spb = s > 0xFFFFFF ? 0xFFFFFF : uint32_t(s);
    const uint32_t half = spb / 2;
    for (int i = 0; i < 3; ++i) {
        m_work[139 - 8 + i] = uint8_t(spb >> (8 * i));
        m_work[142 - 8 + i] = uint8_t(half >> (8 * i));
    }
    m_work[145 - 8] = uint8_t(Field(P::kDataBits));
    m_work[146 - 8] = uint8_t(Field(P::kParity));
    m_work[147 - 8] = uint8_t(Field(P::kStopBits));
    const int32_t n = Field(P::kExponent);
    // The exponent 5 gives 32. Outside 0 to 7 the power would not fit the byte, and 0 is sent.
    m_work[185 - 8] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    // Without an output buffer the work area is still rebuilt for FwArea, and the length is
    // returned all the same.
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

// Bit 31 is set, the data-bits index starts at bit 19, the parity at 16 and the stop bits at 5.
// Eight data bits (index 4), no parity and one stop bit give 80200000h.
uint32_t cUARTParam::FormatWord() const
{
    return 1u << 31 | (uint32_t(Field(P::kDataBits)) & 0xFFF) << 19 | (uint32_t(Field(P::kParity)) & 7) << 16 |
           (uint32_t(Field(P::kStopBits)) & 0x7FF) << 5;
}

int cUARTParam::GetHwConfig(uint8_t *buffer, int size, char *const protocols[2], char *const decoders[2])
{
    // The names are written before the buffer is checked, so a caller can get them without a
    // buffer. Each name buffer needs room for the closing zero: 12 bytes for the protocol, 10 for
    // a decoder.
    for (int k = 0; k < 2; ++k) {
        if (protocols && protocols[k])
            std::memcpy(protocols[k], kProtocolName, std::strlen(kProtocolName) + 1);
        if (decoders && decoders[k])
            std::memcpy(decoders[k], kDecoderNames[k], std::strlen(kDecoderNames[k]) + 1);
    }
    if (!buffer || size < P::kHwSize)
        return 0;
    uint8_t whole[2 * P::kHwSize] = {};
    const bool port = PortInUse();
    const uint16_t tx = port ? P::kDecodeTx : uint16_t(Field(P::kTxChannel));
    const uint16_t rx = port ? P::kDecodeRx : uint16_t(Field(P::kRxChannel));
    for (int k = 0; k < 2; ++k) {
        uint8_t *r = whole + k * P::kHwSize;
        r[0] = 1;
        // The polarity sits above the baud rate in bits 30 and 31: 9600 idle low is 40002580h.
        B::Put<uint32_t>(r, 1, uint32_t(Field(P::kBaudRate)) | (uint32_t(Field(P::kPolarity)) & 3) << 30);
        B::Put<uint32_t>(r, 5, FormatWord());
        B::Put<uint32_t>(r, 9, k == 0 ? 0x29000A0Au : 0x39000A0Au);
        r[129] = 1;
        B::Put<uint16_t>(r, 130, k == 0 ? 33 : 49);
        B::Put<uint16_t>(r, 132, k == 0 ? tx : rx);
        // The Rx block also names the Tx channel here, while the Tx block leaves the field at 0.
        B::Put<uint16_t>(r, 134, k == 0 ? 0 : tx);
        B::Put<uint16_t>(r, 388, uint16_t(k + 1));
    }
    std::memcpy(buffer, whole, size_t(size >= 2 * P::kHwSize ? 2 * P::kHwSize : P::kHwSize));
    return 2;
}

int cUARTParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The window hands one name area: each decoder's protocol name goes to its own slot.
    char *protocols[2] = {};
    // The second name starts at byte 32 and takes 12 with its zero, so tag must have room for at
    // least 44 bytes.
    if (tag)
        for (int k = 0; k < 2; ++k)
            protocols[k] = tag + k * P::kNameSize;
    return GetHwConfig(buffer, size, protocols, nullptr);
}
