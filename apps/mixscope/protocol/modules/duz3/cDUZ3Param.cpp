/*
 * Keeps the DUZ3 settings in one byte block and derives the trigger and hardware data from it.
 * LoadParam fills the block from defaults, from a current stored block or from a converted earlier
 * one. BuildFwConfig then reads it through Conditions, TriggerPacketRecord and NothingArmed, while
 * GetHwConfig lays out the two port halves directly. Fields are reached by byte offset, so the
 * offsets in the header and the static asserts below must change together.
 */
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;

// The stored layout: the protocol part follows the common header, the per-address tables do not
// overlap and the revision word ends the block.
static_assert(P::kSvcChannel >= B::kHeaderLength);
// The nine packet bytes end at 437 + 9 = 446, well before the error triggers at 728.
static_assert(P::kTriggerPacket + P::kTriggerPacketSize <= P::kErrorTriggers);
// The selected address lies inside the editor records and is written after them.
static_assert(P::kEditorState + P::kEditorStateSize == P::kVrType && P::kSelectedAddress > P::kEditorState);
// Each byte table has 64 entries and starts where the one before it ends, for example 863 + 64 =
// 927.
static_assert(P::kIOutScale == P::kVrType + 64 && P::kPwrScale == P::kVInScale + 64);
static_assert(P::kIInCustom == P::kIOutCustom + 512 && P::kPwrMaxCustom + 512 <= P::kRevision);
static_assert(P::kRevision + 4 <= P::kSize && P::kHwSize == 2 * P::kHwHalf);

namespace {
constexpr uint64_t kRates[P::kRateCount] = {200000000ull, 250000000ull, 500000000ull, 1000000000ull};
constexpr int kChannelMapAt = 8;   // the SVC, SVD and SVT bytes of the firmware buffer

// Sets the entries from (included) to to (excluded) to their defaults. The settings page's
// defaultRows repeats these values for its six rows, so change both together.
void fillTables(uint8_t *b, int from, int to)
{
    for (int i = from; i < to; ++i) {
        b[P::kVrType + i] = 0;
        b[P::kIOutScale + i] = 1;
        b[P::kIInScale + i] = 1;
        b[P::kVInScale + i] = 2;
        b[P::kPwrScale + i] = 1;
        B::Put<double>(b, P::kIOutCustom + 8 * i, 32.0);
        B::Put<double>(b, P::kIInCustom + 8 * i, 4.0);
        B::Put<double>(b, P::kVInMinCustom + 8 * i, 0.0);
        B::Put<double>(b, P::kVInMaxCustom + 8 * i, 32.0);
        B::Put<double>(b, P::kPwrMaxCustom + 8 * i, 32.0);
    }
}
} // namespace

uint64_t DUZ3SampleRateOf(int index) { return index >= 0 && index < P::kRateCount ? kRates[index] : P::kDefaultRate; }

// The base gets the address of m_block before the member is initialised, and the member
// initialiser then zeroes the array. The defaults can therefore only be written here in the body.
cDUZ3Param::cDUZ3Param() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kTrigType));
    SetDefaults();
}

int32_t cDUZ3Param::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }

// The table argument is the byte offset of a table of 64 doubles, not an index. An address outside
// 0 to 63 gives 0.0.
double cDUZ3Param::Custom(int table, int address) const
{
    return address >= 0 && address < P::kVrCount ? B::Get<double>(m_block, table + 8 * address) : 0.0;
}

void cDUZ3Param::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kCaptureOptions] = uint8_t(m_block[B::kCaptureOptions] & ~2u);
    B::Put<uint16_t>(m_block, B::kThreshold134, P::kDefaultThreshold);
    B::Put<uint16_t>(m_block, B::kThreshold2, P::kDefaultThreshold);
    m_block[P::kLayoutVersion] = P::kCurrentRecords;
    SetSampleRate(P::kDefaultRate);
    m_block[B::kLaSideCapture] = 1;
    m_block[B::kSchmittOn] = 0;
    B::Put<int32_t>(m_block, P::kSvcChannel, 0);
    B::Put<int32_t>(m_block, P::kSvdChannel, 1);
    B::Put<int32_t>(m_block, P::kSvtChannel, 2);
    // Index 2 is the 500 MHz entry of kRates and has to agree with the rate set above.
    B::Put<int32_t>(m_block, P::kSampleRateIndex, 2);
    // 5 is kOptVoltageType1 | kOptCrcVerify, so no clock check is on by default.
    m_block[P::kDecodeOptions] = 5;
    m_block[P::kSvcInitTiming] = 100;
    m_block[P::kSelectedAddress] = 1;
    fillTables(m_block, 0, P::kVrCount);
    B::Put<int32_t>(m_block, P::kRevision, 0);
}

// Copies what the two layouts share, then rewrites the fields that moved. Sources are read from
// stored and not from out, because the new tables overwrite old positions: at i = 59 the current
// scale comes from 628 + 236 = 864, which out already uses for the type of address 1.
void cDUZ3Param::ConvertEarlierLayout(const uint8_t *stored, int storedSize, uint8_t out[P::kSize])
{
    // A negative size becomes 0 and a size above the block is cut, so the copy stays inside out.
    const int n = std::clamp(storedSize, 0, P::kSize);
    std::memset(out, 0, P::kSize);
    std::memcpy(out, stored, size_t(n));
    // Reads of the earlier layout: a byte the stored block does not have reads as zero.
    const auto in = [&](int at) -> uint8_t { return at >= 0 && at < n ? stored[at] : 0; };
    const auto inDouble = [&](int at) {
        uint8_t bytes[8] = {};
        for (int k = 0; k < 8; ++k)
            bytes[k] = in(at + k);
        return B::Get<double>(bytes, 0);
    };
    // Packs six flag bytes into one: the position in the list is the bit number, and any nonzero
    // byte sets it. A nonzero byte 427, first in errorFrom, sets bit 0.
    const auto bits = [&](const int (&from)[6]) {
        uint8_t v = 0;
        for (int k = 0; k < 6; ++k)
            if (in(from[k]))
                v = uint8_t(v | (1u << k));
        return v;
    };
    // The copy brought the stored size along, so the full size replaces it before LoadParam passes
    // the block on.
    B::Put<int32_t>(out, B::kSize, P::kSize);
    static const int errorFrom[6] = {427, 425, 426, 424, 453, 452};
    static const int optionFrom[6] = {454, 455, 456, 707, 706, 705};
    out[P::kErrorTriggers] = uint8_t((in(P::kErrorTriggers) & 0xC0) | bits(errorFrom));
    out[P::kDecodeOptions] = uint8_t((in(P::kDecodeOptions) & 0xC0) | bits(optionFrom));
    out[P::kSvcInitTiming] = in(716);
    out[P::kAckWaitClocks] = uint8_t((in(P::kAckWaitClocks) & 0xC0) | (in(708) & 0x3F));
    out[P::kConverted847] = in(448);
    out[P::kSvcInitOption] = in(712);
    out[P::kConverted846] = in(428) ? 1 : 0;
    for (int i = 0; i < P::kVrCount; ++i) {
        if (i == 0 || i > 6) {
            out[P::kPwrScale + i] = 1;
            B::Put<double>(out, P::kPwrMaxCustom + 8 * i, 32.0);
        }
        out[P::kVrType + i] = in(456 + 4 * i);
        // The scale numbers shift between the layouts: a stored 0 becomes 1 here and for the input
        // current, and 2 for the input voltage.
        out[P::kIOutScale + i] = uint8_t(in(628 + 4 * i) + 1);
        out[P::kIInScale + i] = uint8_t(in(652 + 4 * i) + 1);
        out[P::kVInScale + i] = uint8_t(in(676 + 4 * i) + 2);
        // The custom limits are scaled by 1024, so a stored 0.03125 becomes 32.0.
        B::Put<double>(out, P::kIOutCustom + 8 * i, 1024.0 * inDouble(480 + 8 * i));
        B::Put<double>(out, P::kIInCustom + 8 * i, 1024.0 * inDouble(528 + 8 * i));
        B::Put<double>(out, P::kVInMaxCustom + 8 * i, 1024.0 * inDouble(576 + 8 * i));
        B::Put<double>(out, P::kVInMinCustom + 8 * i, 0.0);
    }
}

bool cDUZ3Param::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    const int32_t size = B::Get<int32_t>(stored, B::kSize);
    // The size test comes first, so that the layout byte is only read when the stated size reaches
    // past it.
    if (size > P::kLayoutVersion && stored[P::kLayoutVersion] == 0) {
        // Converted in a copy of full size: the caller's block may be shorter than the tables
        // the conversion reaches, and it stays as it was.
        std::vector<uint8_t> converted(P::kSize);
        ConvertEarlierLayout(stored, size, converted.data());
        return cProtocolParam::LoadParam(converted.data());
    }
    return cProtocolParam::LoadParam(stored);
}

bool cDUZ3Param::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kHeaderFlag] != 0 ? 1 : 0);
}

int cDUZ3Param::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The names are written before the buffer is checked, so a call without a buffer still gets
    // them. The tag area must hold at least 32 + 4 bytes, each name with its terminating zero.
    if (tag) {
        std::memcpy(tag, "SVD", 4);
        std::memcpy(tag + P::kTagSize, "SVT", 4);
    }
    if (!buffer || size < P::kHwHalf)
        return 0;
    uint8_t whole[P::kHwSize] = {};
    const uint8_t options = m_block[P::kDecodeOptions];
    for (int half = 0; half < 2; ++half) {
        uint8_t *h = whole + half * P::kHwHalf;
        h[0] = 1;
        // The clock count lands in bits 8 to 13, so 10 clocks give 0xA00; with the check off the
        // word is 0.
        B::Put<uint32_t>(h, 1, (options & P::kOptAckWaitCheck) ? uint32_t(m_block[P::kAckWaitClocks] & 0x3F) << 8 : 0);
        B::Put<uint32_t>(h, 5, 0x76543210u);
        B::Put<uint32_t>(h, 9, 0x0000BA9Du);
        B::Put<uint32_t>(h, 13, (options & P::kOptSvcInitCheck) ? uint32_t(m_block[P::kSvcInitOption] & 3) : 0);
        h[129] = 1;
        // Bit 5 marks the first half and is the only difference between the two. The default
        // options of 5 give 1 + 4 + 8 + 32 = 45 in the first half and 13 in the second.
        uint16_t flags = 1;
        flags |= (options & P::kOptCrcVerify) ? 1u << 2 : 0;
        flags |= (options & P::kOptVoltageType1) ? 1u << 3 : 0;
        flags |= half == 0 ? 1u << 5 : 0;
        flags |= (options & P::kOptAckWaitCheck) ? 1u << 6 : 0;
        flags |= (options & P::kOptTlmWaitCheck) ? 1u << 7 : 0;
        flags |= (options & P::kOptSvcInitCheck) ? 1u << 8 : 0;
        B::Put<uint16_t>(h, 130, flags);
        B::Put<uint16_t>(h, 132, uint16_t(Field(P::kSvcChannel)));
        B::Put<uint16_t>(h, 134, uint16_t(Field(P::kSvdChannel)));
        B::Put<uint16_t>(h, 136, uint16_t(Field(P::kSvtChannel)));
        B::Put<uint16_t>(h, 388, 3);
    }
    // A buffer of 390 to 779 bytes gets the first half only, and the return value is 2 in either
    // case.
    std::memcpy(buffer, whole, size_t(size >= P::kHwSize ? P::kHwSize : P::kHwHalf));
    return 2;
}

void cDUZ3Param::Conditions(uint8_t out[4]) const
{
    out[0] = uint8_t(m_block[P::kErrorTriggers] & 0x3F);
    out[1] = uint8_t(m_block[P::kDecodeOptions] & 0x3F);
    out[2] = m_block[P::kSvcInitTiming];
    out[3] = uint8_t(m_block[P::kAckWaitClocks] & 0x3F);
}

// Gives nine zero bytes while the trigger packet is off. Otherwise only bit 0 of the flags byte is
// passed on, followed by the two words unchanged.
void cDUZ3Param::TriggerPacketRecord(uint8_t out[9]) const
{
    std::memset(out, 0, P::kTriggerPacketSize);
    if (!m_block[P::kTriggerPacketOn])
        return;
    out[0] = uint8_t(m_block[P::kTriggerPacket] & 1);
    std::memcpy(out + 1, m_block + P::kTriggerPacket + 1, 8);
}

bool cDUZ3Param::NothingArmed() const
{
    // 0x38 covers the three clock checks, so the voltage type and CRC options alone do not arm the
    // trigger.
    return (m_block[P::kErrorTriggers] & 0x3F) == 0 && (m_block[P::kDecodeOptions] & 0x38) == 0
           && !m_block[P::kTriggerPacketOn];
}

int cDUZ3Param::BuildFwConfig()
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[kChannelMapAt] = uint8_t(Field(P::kSvcChannel));
    m_fw[kChannelMapAt + 1] = uint8_t(Field(P::kSvdChannel));
    m_fw[kChannelMapAt + 2] = uint8_t(Field(P::kSvtChannel));
    // The block builder of the DUZ3 trigger takes a 7-byte parameter area: the four condition
    // bytes, then zeros.
    uint8_t conditions[7] = {};
    Conditions(conditions);
    uint8_t packet[P::kTriggerPacketSize];
    TriggerPacketRecord(packet);
    const bool none = NothingArmed();
    // The channels are copied out of m_fw because the builder gets that same area to work in.
    const uint8_t channels[3] = {m_fw[kChannelMapAt], m_fw[kChannelMapAt + 1], m_fw[kChannelMapAt + 2]};
    ClauseFwBlockHolder *holder = FwBlockHolder();
    const int length = holder ? BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 3, conditions, packet,
                                                   none ? 0 : 1, (m_block[B::kCaptureOptions] & 1) != 0)
                              : 0;
    // The sign carries the armed state and the magnitude the length; without a holder the result
    // is 0 in both cases.
    return none ? -length : length;
}
