/*
 * Turns a raw ring of interleaved analog and logic samples into one analog record per channel and
 * a list of logic transitions stamped in picoseconds. Setup has to run first: it builds the slot
 * list, the bit table and the empty records that ConvertStream then walks and fills. The stream is
 * read in nibbles, and the position in the slot list tells what the next nibbles mean, so one
 * wrong step would misread all that follows. ConvertStream ends by calling LoadCalibration for the
 * scaling, after which the caller collects the records with TakeRecords.
 */
#include "apps/mixscope/logicanalyser/capture/engine/ZuvFrameDecoder.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/ZuvSlotLayout.h"

#include <algorithm>
#include <cstring>

ZuvFrameDecoder::ZuvFrameDecoder() = default;

// The records belong to whoever took them; records never taken go with the decoder.
ZuvFrameDecoder::~ZuvFrameDecoder() { delete[] m_pRecords; }

// Passes ownership to the caller, who frees the array with delete[]. The pointer here is null
// afterwards, so a second call returns null and ConvertStream returns at once until Setup
// allocates new records.
AnalogChannelData *ZuvFrameDecoder::TakeRecords()
{
    AnalogChannelData *records = m_pRecords;
    m_pRecords = nullptr;
    return records;
}

void ZuvFrameDecoder::Setup(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate,
                            const uint8_t *calibration, const uint8_t *correction, int instruments)
{
    m_i64LaRate = laRate;
    m_i64DsoRate = dsoRate;
    m_uiLaMask = laMask;
    m_uiDsoMask = dsoMask;
    // Only the pointers are kept. The tables are read at the end of ConvertStream, so the caller
    // must keep them alive until then.
    m_pCalibration = calibration;
    m_pCorrection = correction;
    const ZuvSlotLayout layout = BuildZuvSlotLayout(laMask, dsoMask, laRate, dsoRate);
    m_BitMap.reset(new uint16_t[65536]);
    for (uint32_t v = 0; v < 65536; ++v) {
        uint16_t sample = 0;
        // Bit k of the packed logic nibbles goes to channel logicList[k]: with the list {1, 4},
        // the packed value 3 becomes sample 0x12.
        for (size_t k = 0; k < layout.logicList.size(); ++k)
            if (v & (1u << k))
                sample = static_cast<uint16_t>(sample | (1u << layout.logicList[k]));
        m_BitMap[v] = sample;
    }
    delete[] m_pRecords;
    m_iRecordCount = 16 * std::clamp(instruments, 1, 8);
    m_pRecords = new AnalogChannelData[static_cast<size_t>(m_iRecordCount)];
    m_iGroupDepth = layout.groupDepth;
    m_iLogicNibbles = layout.logicNibbles;
    m_iAnalogNibbles = 3 * layout.adcGroups;
    m_SlotList = layout.slotList;
    m_u64TrigTime = 0;
    m_fTrigFound = false;
}

namespace {

uint32_t Nibble(const uint8_t *data, uint64_t n) { return (n & 1) ? data[n / 2] >> 4 : data[n / 2] & 0x0F; }

// A 12-bit value is three nibbles, lowest first, and may start mid-byte: the hex bytes 21 43 give
// 0x321 at n = 0 and 0x432 at n = 1.
uint32_t AnalogAt(const uint8_t *data, uint64_t n)
{
    return (n & 1) ? (data[n / 2] >> 4) + 16u * data[n / 2 + 1] : data[n / 2] + 256u * (data[n / 2 + 1] & 0x0F);
}

} // namespace

void ZuvFrameDecoder::ConvertStream(const uint8_t *data, uint64_t bytes, CaptureLists &lists, uint64_t ringStart,
                                    uint64_t ringEnd, uint64_t triggerOffset, uint64_t ringSize, uint32_t inputOptions)
{
    m_fTrigFound = false;
    m_u64TrigTime = 0;
    if (m_SlotList.empty() || !m_pRecords)
        return;
    int64_t E = 0, F = 0, S = 0;
    int32_t H = 0, first = -1;
    for (int32_t e : m_SlotList) {
        if (e == 0) {
            ++F;
            continue;
        }
        ++E;
        if (e != kZuvEmptySlot) {
            H = std::max(H, e);
            if (first < 0)
                first = e;
        }
    }
    for (int32_t e : m_SlotList)
        S += e == first ? 1 : 0;
    const int64_t frameNibbles = 3 * E + m_iLogicNibbles * F;
    // Room per channel, with one frame added for a partial one: 800 bytes in 16-nibble frames that
    // hold the first channel twice give 2 * (1600 / 16 + 1) = 202 samples.
    const uint64_t C = frameNibbles > 0 ? static_cast<uint64_t>(S) * (2 * bytes / static_cast<uint64_t>(frameNibbles) + 1) : 0;
    std::vector<bool> clipped(static_cast<size_t>(m_iRecordCount), false);
    for (int r = 0; r < m_iRecordCount; ++r) {
        const int32_t entry = r + 1;
        const bool occurs = std::find(m_SlotList.begin(), m_SlotList.end(), entry) != m_SlotList.end();
        m_pRecords[r].samples.assign(occurs ? static_cast<size_t>(C) : 0, 0);
    }
    lists.Clear();
    lists.SetChannelBits(16);
    lists.m_i64LastTimeStamp = -1;

    // The segments of the ring, in nibbles: oldest first, never past the bytes held.
    std::vector<std::pair<uint64_t, uint64_t>> segments;
    const uint64_t s = ringStart, f = ringEnd, z = ringSize;
    if (s < f)
        segments.emplace_back(2 * s, 2 * std::min(f, bytes));
    else if (s != 0) {
        // A wrapped ring is read from the start mark to its end and then from 0: start 6, end 2
        // and size 8, with 8 bytes held, give the nibbles 12 to 16 and 0 to 4.
        segments.emplace_back(2 * s, 2 * std::min(z, bytes));
        segments.emplace_back(0, 2 * std::min({s, f, bytes}));
    } else
        segments.emplace_back(0, 2 * std::min(f, bytes));

    const double period = 1e12 / static_cast<double>(std::max<int64_t>(1, m_i64LaRate));
    double logicTime = 0.0;
    bool anyLogic = false;
    uint16_t last = 0;
    uint64_t t = 0;
    size_t slot = 0;
    const uint64_t trigger = 2 * triggerOffset;
    // The slot index is not reset between segments, so a frame cut by the end of the ring goes on
    // at its beginning.
    for (const auto &[begin, end] : segments) {
        uint64_t pos = begin;
        while (pos < end) {
            const int32_t e = m_SlotList[slot];
            if (e != 0) {
                if (end - pos < 3 || t >= C)
                    break;
                if (e != kZuvEmptySlot) {
                    const uint32_t v = AnalogAt(data, pos);
                    AnalogChannelData &rec = m_pRecords[e - 1];
                    if (t < rec.samples.size())
                        rec.samples[static_cast<size_t>(t)] = static_cast<int16_t>(v);
                    if (v == 0 || v == 4095)
                        clipped[static_cast<size_t>(e - 1)] = true;
                }
                pos += 3;
                // The highest channel number closes a sample step. Channels read before it share
                // the index t, so it has to come last in each round.
                if (e == H)
                    ++t;
            } else {
                if (end - pos < static_cast<uint64_t>(m_iLogicNibbles))
                    break;
                uint32_t packed = 0;
                for (int32_t k = 0; k < m_iLogicNibbles; ++k)
                    packed |= Nibble(data, pos + static_cast<uint64_t>(k)) << (4 * k);
                pos += static_cast<uint64_t>(m_iLogicNibbles);
                const uint16_t sample = MapLogic(packed);
                const uint64_t ts = static_cast<uint64_t>(logicTime);
                // Only the first sample and changes are stored. If the time does not follow the
                // last stamp, the old value stays in last and the next sample tries again.
                if ((!anyLogic || sample != last) && CaptureLists::Follows(lists.m_i64LastTimeStamp, ts)) {
                    const uint8_t b[2] = {static_cast<uint8_t>(sample), static_cast<uint8_t>(sample >> 8)};
                    if (lists.AppendEntry(ts, b))
                        lists.m_i64LastTimeStamp = static_cast<int64_t>(ts);
                    anyLogic = true;
                    last = sample;
                }
                logicTime += period;
            }
            slot = (slot + 1) % m_SlotList.size();
            // Testing begin keeps the older segment from claiming a trigger in the wrapped part:
            // with segments 12 to 16 and 0 to 4, trigger nibble 2 has to wait for the second one.
            if (!m_fTrigFound && pos >= trigger && begin <= trigger) {
                m_fTrigFound = true;
                m_u64TrigTime = F > 0 ? static_cast<uint64_t>(logicTime)
                                      : static_cast<uint64_t>(static_cast<double>(t) * 1e12 / static_cast<double>(m_i64DsoRate));
            }
        }
    }
    // The end sample, under the later-than-last rule.
    auto appendEnd = [&](uint64_t ts, uint16_t sample) {
        if (!CaptureLists::Follows(lists.m_i64LastTimeStamp, ts))
            return;
        const uint8_t b[2] = {static_cast<uint8_t>(sample), static_cast<uint8_t>(sample >> 8)};
        if (lists.AppendEntry(ts, b))
            lists.m_i64LastTimeStamp = static_cast<int64_t>(ts);
    };
    const uint64_t analogEnd = static_cast<uint64_t>(static_cast<double>(t) * 1e12 / static_cast<double>(std::max<int64_t>(1, m_i64DsoRate)));
    if (F > 0 && E > 0) {
        appendEnd(analogEnd, last);
    } else if (E > 0) {
        // Without logic slots the list gets a zero entry at time 0 and another at the analog end,
        // so that it still spans the capture.
        if (lists.EntryCount() == 0)
            appendEnd(0, 0);
        appendEnd(analogEnd, 0);
    } else {
        appendEnd(static_cast<uint64_t>(logicTime), last);
    }

    // At most one channel of each converter group: the one-channel scale applies.
    bool single = true;
    // Channels 1 to 8 form one group and the rest the other: 1 with 9 stays single, 1 with 2 does
    // not.
    int32_t seen[2] = {-1, -1};
    for (int32_t e : m_SlotList) {
        if (e <= 0 || e == kZuvEmptySlot)
            continue;
        const int g = (e - 1) < 8 ? 0 : 1;
        if (seen[g] >= 0 && seen[g] != e)
            single = false;
        seen[g] = e;
    }
    LoadCalibration(inputOptions, single);

    const int64_t analogPeriod = m_i64DsoRate > 0 ? static_cast<int64_t>(1e12 / static_cast<double>(m_i64DsoRate)) : 0;
    for (int r = 0; r < m_iRecordCount; ++r) {
        AnalogChannelData &rec = m_pRecords[r];
        // The vectors were sized for the upper bound, so this count, not their size, tells how
        // many samples were read.
        rec.sampleCount = static_cast<int64_t>(t);
        rec.triggerSample = m_fTrigFound ? static_cast<int32_t>(static_cast<double>(m_u64TrigTime) * static_cast<double>(m_i64DsoRate) / 1e12)
                                         : static_cast<int32_t>(t) - 1;
        rec.samplePeriodPs = analogPeriod;
        rec.flags = clipped[static_cast<size_t>(r)] ? AnalogChannelData::kFlagClipped : 0;
    }
}

namespace {

double FloatAt(const uint8_t *record, int at)
{
    float v;
    std::memcpy(&v, record + at, 4);
    return static_cast<double>(v);
}

} // namespace

// Each instrument has 512 bytes of four-byte floats. For channel index 2 with the sense bit set,
// the zero level is at byte 200 and the scale at byte 136, or at 329 when single.
void ZuvFrameDecoder::LoadCalibration(uint32_t inputOptions, bool fSingle)
{
    for (int i = 0; i < m_iRecordCount && m_pRecords; ++i) {
        AnalogChannelData &rec = m_pRecords[i];
        const int d = i / 16, c = i % 16;
        const bool sense = (inputOptions & (i < 8 ? 0x1000u : 0x2000u)) != 0;
        const uint8_t *cal = m_pCalibration ? m_pCalibration + 512 * d : nullptr;
        const uint8_t *corr = m_pCorrection ? m_pCorrection + 512 * d : nullptr;
        // Without a marker of 0xAA or 0xAB, or with zero level and scale both 0, the fixed
        // defaults below apply and the correction record has no effect.
        bool defaults = !cal || (cal[256] != 0xAA && cal[256] != 0xAB);
        if (!defaults) {
            rec.zeroLevel = -FloatAt(cal, 4 * (c + (sense ? 48 : 16)));
            rec.offset = 0.0;
            rec.scale = fSingle ? FloatAt(cal, (sense ? 321 : 257) + 4 * c) : FloatAt(cal, 4 * (c + (sense ? 32 : 0)));
            defaults = rec.zeroLevel == 0.0 && rec.offset == 0.0 && rec.scale == 0.0;
        }
        if (!defaults && corr && corr[128] == 0xAA)
            rec.offset = FloatAt(corr, 4 * (c + (sense ? 16 : 0)));
        if (defaults) {
            rec.zeroLevel = sense ? 2036.967443 : 2039.854842;
            rec.offset = 0.0;
            rec.scale = sense ? -0.006291004 : -0.012472655;
        }
        rec.reserved = 0.0;
        rec.probeFactor = 1;
        rec.channelByte = 0;
        rec.inputFlags = 0;
    }
}
