/*
 * Turns the serial-flash trigger's settings into record bytes and back. EncodeProtocol runs the
 * clause exchange, then stores or reads the three bus timings, both as picoseconds and as small
 * codes counted in sample time; the conditions lie behind those codes and encode themselves.
 * Signal channels bypass that pass and go straight into m_Record. A record in the older 25-byte
 * condition layout has to go through ConvertOldConditions before it is decoded, since the
 * condition code reads only the newer entry sizes.
 */
#include "core/triggers/protocol/sflash/SFlash_ClauseStruct.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::sflash;

namespace {
constexpr uint64_t kSFlashFallbackRate = 200000000;
constexpr uint64_t kSFlashPsPerSecond = 1000000000000ULL;
constexpr int kSFlashOldEntrySize = 25;

uint64_t SFlashRate(uint64_t sampleRate) { return sampleRate ? sampleRate : kSFlashFallbackRate; }
} // namespace

const kit::FamilyDescriptor &jx::triggers::sflash::SFlashFamily(SFlashLayout layout)
{
    // Channels end at 329 + 12 * 4 = 377, where the three code bytes begin, and these end at 380,
    // where the conditions begin. The two block sizes differ by 32 bytes, four for each of the
    // eight entries, so an entry size can't change without its block size.
    auto make = [](int blockSize, int entrySize) {
        kit::FamilyDescriptor family;
        family.blockSize = blockSize;
        for (int i = 0; i < kSignalCount; ++i) {
            family.signalChannelOffsets.push_back(kChannelOffset + 4 * i);
            family.listedSignals.push_back(i);
        }
        family.copies = {{kTimingCodeOffset, 3}, {kConditionOffset, entrySize * kEventObjectCount}};
        return family;
    };
    static const kit::FamilyDescriptor analyser = make(kAnalyserBlockSize, kAnalyserEntrySize);
    static const kit::FamilyDescriptor scope = make(kScopeBlockSize, kScopeEntrySize);
    return layout == SFlashLayout::Scope ? scope : analyser;
}

// A quarter of the sample period in ns: at a rounded rate of 200 MHz, 250e6 / 200e6 = 1.25 ns of a
// 5 ns period.
double jx::triggers::sflash::SFlashTimeStep(uint64_t sampleRate)
{
    return 250000000.0 / double(RoundSampleRate(int64_t(SFlashRate(sampleRate))));
}

uint64_t jx::triggers::sflash::SFlashRoundedPeriod(uint64_t sampleRate)
{
    return std::max<uint64_t>(1, kSFlashPsPerSecond / uint64_t(RoundSampleRate(int64_t(SFlashRate(sampleRate)))));
}

uint64_t jx::triggers::sflash::SFlashRatePeriod(uint64_t sampleRate)
{
    // Division drops the fraction: 200 MHz gives 5000 ps. The floor of 1 matters above 10^12 Hz,
    // because EncodeProtocol divides by the result.
    return std::max<uint64_t>(1, kSFlashPsPerSecond / SFlashRate(sampleRate));
}

bool jx::triggers::sflash::ConvertOldConditions(ClauseTrigRecord &record)
{
    if (int16_t(record.version) != kOldLayoutRevision)
        return false;
    // The new entries are wider than the old, so entry 0 written in place would overwrite old
    // entry 1; reads come from the record and writes go to the copy.
    ClauseTrigRecord copy = record;
    const uint8_t *old = RecordBytes(record);
    uint8_t *out = RecordBytes(copy);
    // Every entry is moved, enabled or not: the enable bits belong to the clause program.
    for (int k = 0; k < kEventObjectCount; ++k) {
        uint8_t entry[kSFlashOldEntrySize];
        std::memcpy(entry, old + kConditionOffset + kSFlashOldEntrySize * k, sizeof entry);
        uint8_t *e = out + kConditionOffset + kAnalyserEntrySize * k;
        std::memset(e, 0, kAnalyserEntrySize);
        std::memcpy(e + 2, entry + 0, 8);
        std::memcpy(e + 10, entry + 8, 4);
        std::memcpy(e + 14, entry + 12, 4);
        e[18] = entry[16];
        e[19] = 0;
        std::memcpy(e + 20, entry + 17, 4);
        std::memcpy(e + 24, entry + 21, 4);
        int L = 0;
        switch (entry[2] & 0x1F) {
        case 2: L = 1; break;
        case 4: L = 2; break;
        case 8: L = 3; break;
        case 16: L = 4; break;
        default: L = 0; break;
        }
        int count = 0;
        // The byte count is worked back from the end count U by taking off the offset, the command
        // and address cycles and the dummy cycles. Quad data (L = 3, 2 cycles a byte) with U = 24,
        // V = 14, D = 6 and O = 0 leaves 4 cycles, and 4 * 4 / 8 = 2 bytes.
        if (L > 0) {
            const int U = entry[16], V = entry[7];
            const int O = old[kDataOffsetLow + k];
            const int D = (entry[0] & 0xF8) ? old[kDummyOffset + k] : 0;
            count = ((U - (8 >> (L - 1)) * O - V - D) * (1 << (L - 1))) / 8;
        }
        // The count names data bytes an entry holds four of.
        out[kDataCountOffset + k] = uint8_t(std::clamp(count, 0, kDataBytes));
    }
    copy.version = uint16_t(kLayoutRevision);
    record = copy;
    return true;
}

SFlash_ClauseStruct::SFlash_ClauseStruct(const ClauseTrigRecord *record, bool withEditors, SFlashLayout layout)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new SFlash_TrigObj(n, n, withEditors, layout));
    CreateFrameworkObjects();
}

SFlash_TrigObj *SFlash_ClauseStruct::Condition(int n) const
{
    // The cast relies on the constructor having filled slots 0 to kEventObjectCount - 1 with
    // SFlash_TrigObj.
    return n >= 0 && n < kEventObjectCount ? static_cast<SFlash_TrigObj *>(GetObject(n)) : nullptr;
}

void SFlash_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal >= 0 && signal < kSignalCount)
        kit::RecordView(m_Record).SetI32(kChannelOffset + 4 * signal, channel);
}

int SFlash_ClauseStruct::GetSignalChannel(int signal)
{
    return signal >= 0 && signal < kSignalCount ? kit::RecordView(m_Record).I32(kChannelOffset + 4 * signal) : -1;
}

bool SFlash_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        const uint64_t rate = m_Record.sampleRate;
        const double step = SFlashTimeStep(rate);
        // Rounded up to whole steps: 6000 ps at 1.25 ns is 4.8 steps, so the code is 5. The
        // polarity shares the byte, in bits 4-5.
        const int clqvCode = int(std::ceil((m_itCLQV / 1000.0) / step)) & 0x0F;
        view.SetU8(kTimingCodeOffset, uint8_t(clqvCode | (m_iGlitchPolarity & 3) << 4));
        // 100000 ps at 200 MHz gives code 20; a negative width counts as 0 before the unsigned
        // cast.
        view.SetBits(kTimingCodeOffset + 1, 0, 7, uint32_t(uint64_t(std::max(m_iGlitchWidth, 0)) / SFlashRatePeriod(rate)) & 0x7F);
        view.SetBits(kTimingCodeOffset + 2, 0, 5,
                     uint32_t(uint64_t(std::max(m_itSHSL, 0)) / SFlashRoundedPeriod(rate)) & 0x1F);
        // The codes lose the remainder, so the picoseconds are kept beside them and decoding reads
        // these, not the codes. The polarity has no such copy and comes back from its code bits.
        view.SetI32(kShslOffset, m_itSHSL);
        view.SetI32(kClqvOffset, m_itCLQV);
        view.SetI32(kGlitchWidthOffset, m_iGlitchWidth);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fSettings = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_iGlitchPolarity = view.Bits(kTimingCodeOffset, 4, 2);
    m_itSHSL = view.I32(kShslOffset);
    m_itCLQV = view.I32(kClqvOffset);
    m_iGlitchWidth = view.I32(kGlitchWidthOffset);
    m_fSettings = (m_Record.captureFlags & 1u) != 0;
    return true;
}
