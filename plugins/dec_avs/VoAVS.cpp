// The AVSBus decoder's set-up and its 32-bit frames (versions 1.3 to 1.4). Master and slave
// frames run side by side, 32 falling clock edges each; a run of ones on MData followed by a 0
// realigns both to that 0, and a slave frame answers the master frame before it.
#include "plugins/dec_avs/VoAVS.h"

#include "plugins/dec_avs/AVSSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace AVS;

namespace AVS {

uint32_t ComputeFrameCheck(const uint8_t *bits, int n)
{
    uint32_t reg = 0;
    // Between calls reg stays below 8: a shift gives at most 15, and the XOR with 0xB then clears
    // bit 3. A single 1 bit runs through 1, 2, 4 and 8 ^ 0xB = 3, so its check is 3.
    auto shift = [&reg](uint32_t bit) {
        reg = reg << 1 | bit;
        if (reg >= 8)
            reg ^= 0xB;
    };
    for (int i = 0; i < n; ++i)
        shift(bits[i] & 1);
    for (int i = 0; i < 3; ++i)
        shift(0);
    return reg & 7;
}

} // namespace AVS

namespace {

// The frame check of a 32-bit frame held with its first bit highest: over bits 0-28.
uint32_t FrameCheckOfWord(uint32_t word)
{
    uint32_t reg = 0;
    // Bits 2-0 are the received check and stay out of the sum. 0x0000000B is a word that matches:
    // bit 3 alone gives a check of 3, and its low three bits are 3.
    for (int b = 31; b >= 3; --b) {
        reg = reg << 1 | ((word >> b) & 1);
        if (reg >= 8)
            reg ^= 0xB;
    }
    for (int i = 0; i < 3; ++i) {
        reg <<= 1;
        if (reg >= 8)
            reg ^= 0xB;
    }
    return reg & 7;
}

// A line that changes once per bit makes about 32 changes in a frame, so a normal frame stays well
// below this.
constexpr uint32_t kMaxChanges = 127;

} // namespace

// decoded is not consulted, so records written before an early stop count as well. Two positions
// open the stores and each write adds one more, hence the minus one.
int64_t VoAVS::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    return Positions().Count() - 1;
}

void VoAVS::write(uint32_t code, int64_t end)
{
    // The upper bound is applied last, so an end estimated past the range is cut to m_lastSample.
    // An end before the previous one gives a record of no length instead of a step back.
    end = std::min(std::max(end, m_lastEnd), m_lastSample);
    Codes().Append(code);
    Positions().Append(end);
    m_lastEnd = end;
}

bool VoAVS::Run(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    m_cfg = cfg;
    ResetStores();
    cfg->dwInputCount = 3;
    if (!ChannelsUsable(cfg, 3))
        return false;
    const SampleRange range = Range(cfg);
    m_firstSample = range.start;
    m_lastSample = range.end;
    m_stopped = false;
    return IsV20(cfg) ? DecodeV20() : DecodeV1x();
}

bool VoAVS::DecodeV1x()
{
    _PLUGINCFG *cfg = m_cfg;
    SampleCursor cursor;
    cursor.Init(cfg, m_firstSample, m_lastSample);
    cursor.ClearChannels();
    for (int k = 0; k < 3; ++k)
        cursor.AddChannel(cfg->iChannelMap[k]);
    // The bounds are read back from the cursor. The max keeps the range from ending before it
    // starts, which the clamping in write relies on.
    m_firstSample = cursor.RangeStart();
    m_lastSample = std::max(cursor.RangeEnd(), m_firstSample);
    // One no-label record covers everything before the range. From here on each write adds a code
    // together with its end.
    Positions().Append(0);
    Codes().Append(0xA0000000u);
    Positions().Append(m_firstSample);
    m_lastEnd = m_firstSample;
    uint8_t word[16] = {};
    cursor.Seek(m_firstSample, word);

    const bool sdataMode = ShowsSData(cfg);
    const ChangeBit clockBit(cfg->iChannelMap[0]), mBit(cfg->iChannelMap[1]), sBit(cfg->iChannelMap[2]);
    const ChannelBit clockIn(cfg->iChannelMap[0]), mIn(cfg->iChannelMap[1]), sIn(cfg->iChannelMap[2]);
    bool clock = clockIn.In(word), mLevel = mIn.In(word), sLevel = sIn.In(word);

    // Each frame's bits in a shift register (bit 0, the first clocked, ends as bit 31), and the
    // falling edge of each bit.
    uint32_t mWord = 0, sWord = 0;
    int64_t mEdges[32] = {}, sEdges[32] = {};
    int mCount = 0, sCount = 0;
    uint32_t mChanges = 0, sChanges = 0;
    bool allOnes = true;
    int64_t periodSum = 0, period = 0, previousFall = 0;
    int lastCommand = -1;   // of the master frame under way or just finished
    int expected = -1;      // the command the slave frame under way answers (-1 unknown)
    // Positions count from the first bit clocked: bits(w, 2, 2) shifts right by 28 and keeps two
    // bits. count must stay below 32 for the mask's shift to be defined.
    auto bits = [](uint32_t w, int from, int count) { return (w >> (32 - from - count)) & ((1u << count) - 1); };

    ProgressGate progress = ProgressGate::Pass(cfg, m_firstSample, m_lastSample, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            // This is tested on each change, not just on falling edges. A frame's fields are
            // written only at its 32nd bit, so a frame dropped here leaves none behind.
            if (__builtin_expect(mChanges >= kMaxChanges, 0)) {
                mCount = 0; // a line this busy within one frame starts its frame again
                mChanges = 0;
            }
            if (__builtin_expect(sChanges >= kMaxChanges, 0)) {
                sCount = 0;
                sChanges = 0;
            }
            const bool clk = clockBit.In(c), m = mBit.In(c), s = sBit.In(c);
            mChanges += m != mLevel;
            sChanges += s != sLevel;
            mLevel = m;
            sLevel = s;
            // The data levels come from the same change as the clock's fall, so a data line that
            // moves on that very sample is read at its new level.
            const bool fall = clock && !clk;
            clock = clk;
            if (!fall)
                continue;
            const int64_t now = c.position;

            // Master frame.
            bool masterDone = false, masterIdle = false;
            if (mCount > 0) {
                // The 0 goes on into the block below as bit 0 of a new frame, and the idle record
                // ends one sample before it. Clearing sCount drops the partial slave frame so that
                // both lines start on this edge.
                if (__builtin_expect(allOnes && !m, 0)) {
                    if (!sdataMode)
                        write(0x10000000u, now - 1);
                    mCount = 0;
                    sCount = 0;
                } else {
                    periodSum += now - previousFall;
                }
            }
            if (mCount == 0) {
                periodSum = 0;
                allOnes = true;
                mChanges = 0;
                if (!sdataMode)
                    write(0xA0000000u, now);
            }
            mWord = mWord << 1 | uint32_t(m);
            mEdges[mCount] = now;
            allOnes = allOnes && m;
            ++mCount;
            // After four bits the low two are bits 2 and 3, the command. It is kept this early
            // because a slave frame out of step can finish in the middle of a master frame.
            if (mCount == 4)
                lastCommand = int(mWord & 3);
            if (mCount == 32) {
                // 32 edges have 31 gaps between them. At 100 samples a clock the sum is 3100 and
                // period 100, so the last record ends 50 samples after the last edge.
                period = int64_t(double(periodSum) / 31.0);
                const int64_t tail = mEdges[31] + period / 2;
                masterDone = true;
                masterIdle = allOnes;
                if (!sdataMode) {
                    if (allOnes) {
                        write(0x10000000u, tail);
                    } else {
                        const uint32_t command = bits(mWord, 2, 2), check = mWord & 7;
                        // Each record ends at the edge of the next field's first bit, so the
                        // writes have to follow the frame's order.
                        write(0x40000000u | bits(mWord, 0, 2), mEdges[2]);
                        write(0xF0000000u | command, mEdges[4]);
                        write(0xC0000000u | bits(mWord, 4, 1), mEdges[5]);
                        write(0xD0000000u | bits(mWord, 5, 4), mEdges[9]);
                        write(0x60000000u | bits(mWord, 9, 4), mEdges[13]);
                        write((command == 3 ? 0x80000000u : 0xE0000000u) | bits(mWord, 13, 16), mEdges[29]);
                        write(0xB0000000u | check | (FrameCheckOfWord(mWord) != check ? kMismatch : 0), tail);
                    }
                }
                mCount = 0;
            }
            previousFall = now;

            // Slave frame.
            if (sCount == 0) {
                sChanges = 0;
                if (sdataMode)
                    write(0xA0000000u, now - 1);
            }
            sWord = sWord << 1 | uint32_t(s);
            sEdges[sCount] = now;
            ++sCount;
            if (sCount == 32) {
                // period comes from the latest full master frame; the master block runs first, so
                // a frame that ends on this same edge already counts. Until one has ended it is 0,
                // and the tail is the last edge itself.
                const int64_t tail = sEdges[31] + period / 2;
                // With no command known, the 21 bits after the status decide: all ones are shown
                // as reserved bits, anything else as a read answer.
                const bool readAnswer = expected == 3 || (expected < 0 && bits(sWord, 8, 21) != 0x1FFFFF);
                if (sdataMode) {
                    if (sWord == 0xFFFFFFFFu) {
                        write(0x10000000u, tail);
                    } else {
                        const uint32_t check = sWord & 7;
                        write(0x50000000u | bits(sWord, 0, 2), sEdges[2]);
                        write(0x20000000u | bits(sWord, 2, 1), sEdges[3]);
                        write(0x30000000u | bits(sWord, 3, 5), sEdges[8]);
                        if (readAnswer) {
                            write(0xE0000000u | bits(sWord, 8, 16), sEdges[24]);
                            write(0x90000000u | bits(sWord, 24, 5), sEdges[29]);
                        } else {
                            write(0x70000000u | bits(sWord, 8, 21), sEdges[29]);
                        }
                        write(0xB0000000u | check | (FrameCheckOfWord(sWord) != check ? kMismatch : 0), tail);
                    }
                }
                // This frame's command is kept for the next slave frame. An idle master frame is
                // all ones and leaves 3 in lastCommand, which would make that slave frame pass for
                // a read answer, so 0 is used instead.
                expected = (masterDone && masterIdle) ? 0 : lastCommand;
                sCount = 0;
            }
        }
    }
    // A frame still incomplete at the end of the range gets no fields, just this record without a
    // label. The extra code gives the last position a partner, though no record starts there.
    write(0xA0000000u, m_lastSample);
    Codes().Append(0xA0000000u);
    return true;
}
