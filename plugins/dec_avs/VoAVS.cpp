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

// The value of `count` frame bits from `from`, the first the most significant.
uint32_t field(const uint8_t *bits, int from, int count)
{
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 1 | bits[from + i];
    return v;
}

constexpr uint32_t kMaxChanges = 127;

} // namespace

int64_t VoAVS::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    return Positions().Count() - 1;
}

void VoAVS::write(uint32_t code, int64_t end)
{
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
    m_firstSample = cursor.RangeStart();
    m_lastSample = std::max(cursor.RangeEnd(), m_firstSample);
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

    uint8_t mBits[32] = {}, sBits[32] = {};
    int64_t mEdges[32] = {}, sEdges[32] = {};
    int mCount = 0, sCount = 0;
    uint32_t mChanges = 0, sChanges = 0;
    bool mRestart = false, sRestart = false;
    bool allOnes = true;
    int64_t periodSum = 0, period = 0, previousFall = 0;
    int lastCommand = -1;   // of the master frame under way or just finished
    int expected = -1;      // the command the slave frame under way answers (-1 unknown)

    ProgressGate progress = ProgressGate::Pass(cfg, m_firstSample, m_lastSample, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t now = c.position;
            if (mRestart) {
                mCount = 0;
                mChanges = 0;
                mRestart = false;
            }
            if (sRestart) {
                sCount = 0;
                sChanges = 0;
                sRestart = false;
            }
            const bool clk = clockBit.In(c), m = mBit.In(c), s = sBit.In(c);
            if (m != mLevel && ++mChanges >= kMaxChanges)
                mRestart = true; // a line this busy within one frame starts its frame again
            if (s != sLevel && ++sChanges >= kMaxChanges)
                sRestart = true;
            mLevel = m;
            sLevel = s;
            const bool fall = clock && !clk;
            clock = clk;
            if (!fall)
                continue;

            // Master frame.
            bool masterDone = false, masterIdle = false;
            if (mCount > 0 && allOnes && !m) {
                if (!sdataMode)
                    write(0x10000000u, now - 1);
                mCount = 0;
                sCount = 0;
            } else if (mCount > 0) {
                periodSum += now - previousFall;
            }
            if (mCount == 0) {
                periodSum = 0;
                allOnes = true;
                mChanges = 0;
                if (!sdataMode)
                    write(0xA0000000u, now);
            }
            mBits[mCount] = m ? 1 : 0;
            mEdges[mCount] = now;
            if (!m)
                allOnes = false;
            ++mCount;
            if (mCount == 4)
                lastCommand = int(field(mBits, 2, 2));
            if (mCount == 32) {
                period = int64_t(double(periodSum) / 31.0);
                const int64_t tail = mEdges[31] + period / 2;
                masterDone = true;
                masterIdle = allOnes;
                if (!sdataMode) {
                    if (allOnes) {
                        write(0x10000000u, tail);
                    } else {
                        const uint32_t command = field(mBits, 2, 2);
                        const uint32_t check = field(mBits, 29, 3);
                        write(0x40000000u | field(mBits, 0, 2), mEdges[2]);
                        write(0xF0000000u | command, mEdges[4]);
                        write(0xC0000000u | field(mBits, 4, 1), mEdges[5]);
                        write(0xD0000000u | field(mBits, 5, 4), mEdges[9]);
                        write(0x60000000u | field(mBits, 9, 4), mEdges[13]);
                        write((command == 3 ? 0x80000000u : 0xE0000000u) | field(mBits, 13, 16), mEdges[29]);
                        write(0xB0000000u | check | (ComputeFrameCheck(mBits, 29) != check ? kMismatch : 0), tail);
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
            sBits[sCount] = s ? 1 : 0;
            sEdges[sCount] = now;
            ++sCount;
            if (sCount == 32) {
                const int64_t tail = sEdges[31] + period / 2;
                bool readAnswer = expected == 3;
                if (expected < 0)
                    for (int b = 8; b <= 28 && !readAnswer; ++b)
                        readAnswer = sBits[b] == 0;
                if (sdataMode) {
                    bool ones = true;
                    for (int b = 0; b < 32 && ones; ++b)
                        ones = sBits[b] == 1;
                    if (ones) {
                        write(0x10000000u, tail);
                    } else {
                        const uint32_t check = field(sBits, 29, 3);
                        write(0x50000000u | field(sBits, 0, 2), sEdges[2]);
                        write(0x20000000u | sBits[2], sEdges[3]);
                        write(0x30000000u | field(sBits, 3, 5), sEdges[8]);
                        if (readAnswer) {
                            write(0xE0000000u | field(sBits, 8, 16), sEdges[24]);
                            write(0x90000000u | field(sBits, 24, 5), sEdges[29]);
                        } else {
                            write(0x70000000u | field(sBits, 8, 21), sEdges[29]);
                        }
                        write(0xB0000000u | check | (ComputeFrameCheck(sBits, 29) != check ? kMismatch : 0), tail);
                    }
                }
                expected = (masterDone && masterIdle) ? 0 : lastCommand;
                sCount = 0;
            }
        }
    }
    write(0xA0000000u, m_lastSample);
    Codes().Append(0xA0000000u);
    return true;
}
