#include "plugins/dec_dali/VoDALI.h"

#include "plugins/dec_dali/DaliSettings.h"
#include "plugins/dec_dali/DaliTables.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

struct VoDALI::Frame {
    int64_t ref = 0;         // where the last bit decision fell
    int64_t bitCount = 0;    // decisions since the frame began (1: the start bit)
    uint32_t shift = 0;      // the bits decided since the start bit
    uint32_t byte1 = 0, byte2 = 0, byte3 = 0;
    int64_t frameStart = 0, end8 = 0, end16 = 0, end24 = 0;
    int64_t lastByteEnd = 0; // where the newest completed byte ended
    bool synced = false;     // a frame end was seen: decisions may start
    int64_t lastRise = 0, prevRise = 0, lastFall = 0, prevFall = 0;
    int64_t prevPos = 0;     // the change before the one handled
    uint32_t answerCommand = 0;
    bool answersDevice = false; // the last frame was a 24-bit device command
};

namespace {

// One DALI bit, 833.33 us, and its 0.9 and 1.1 bounds in picoseconds.
constexpr double kBitPs = 833333333.0, kBitMinPs = 749999999.0, kBitMaxPs = 916666666.0;

int64_t truncated(double position)
{
    if (!(position > 0))
        return 0;
    return position >= 9.2e18 ? INT64_MAX : int64_t(position);
}

// a + b for a, b >= 0, held at the largest position: at absurd rates a bit outlasts any capture.
int64_t later(int64_t a, int64_t b)
{
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? INT64_MAX : sum;
}

} // namespace

bool VoDALI::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    const uint64_t rate = cfg->u64SampleRate;
    m_t = NominalTime::RealSamplesOfPs(rate, kBitPs);
    m_tMin = NominalTime::RealSamplesOfPs(rate, kBitMinPs);
    m_tMax = NominalTime::RealSamplesOfPs(rate, kBitMaxPs);
    // Below one sample per 0.9 bit every interval passes every bound.
    if (!NominalTime::Usable(rate, m_tMin))
        return false;
    ResetStores();
    auto cursor = std::make_unique<SampleCursor>();
    m_range = WatchOneChannel(*cursor, cfg, Dali::Range(cfg), m_channel);
    decode(*cursor);
    cursor->Destroy();
    return true;
}

int64_t VoDALI::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    if (Codes().Count() != Positions().Count())
        return 0;
    return Positions().Count() - 1;
}

void VoDALI::addRecord(uint32_t code, int64_t position)
{
    // Positions never go backwards, whatever the timing of a damaged frame.
    position = std::max(position, m_lastPosition);
    Codes().Append(code);
    Positions().Append(position);
    m_lastPosition = position;
}

void VoDALI::addFrame(Frame &f, int64_t pos, bool track)
{
    const int64_t t = truncated(m_t), t2 = truncated(2 * m_t);
    if (f.bitCount >= 25) {
        const uint32_t v = f.byte1 << 16 | f.byte2 << 8 | f.byte3;
        addRecord(kStart | v, f.frameStart);
        addRecord(kFirstByte | v, f.end8);
        addRecord(kSecondByte | v, f.end16);
        addRecord(kThirdByte | v, f.end24);
    } else if (f.bitCount >= 17) {
        const uint32_t v = f.byte1 << 8 | f.byte2;
        addRecord(kStart | v, f.frameStart);
        addRecord(kFirstByte | v, f.end8);
        addRecord(kSecondByte | v, f.end16);
    } else if (f.bitCount >= 9) {
        addRecord(kStart | f.byte1, f.frameStart);
        addRecord(kAnswer | (f.answersDevice ? kAnswersDevice : 0) | (f.answerCommand & 0xFFF) << 8 | f.byte1, f.end8);
    } else {
        // Fewer than 8 data bits: nothing of it is a byte. It ends where the line last rose.
        const int64_t end = f.lastRise > m_lastPosition && f.lastRise > f.lastFall ? f.lastRise : pos;
        addRecord(kRunt, std::min(end, pos));
        return;
    }
    if (track) {
        const Dali::AddressClass c = Dali::ClassOf(f.byte1);
        if (c == Dali::AddressClass::kSpecial && f.byte1 <= 0xC1)
            f.answerCommand = Dali::SpecialCommandCode(f.byte1);
        else if (c != Dali::AddressClass::kSpecial)
            f.answerCommand = f.byte2;
        f.answersDevice = f.bitCount >= 25 && c != Dali::AddressClass::kSpecial;
    }
    // The stop bits end no later than the change that ended the frame.
    addRecord(kStop1, std::min(later(f.lastByteEnd, t), pos));
    addRecord(kStop2, std::min(later(f.lastByteEnd, t2), pos));
}

void VoDALI::decode(SampleCursor &cursor)
{
    const int64_t first = m_range.start, last = m_range.end;
    Positions().Append(0);
    m_lastPosition = 0;
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    const ChangeBit bit(m_channel);
    bool level = ChannelBit(m_channel).In(word);
    Frame f;
    f.prevPos = first;
    // A transmitter may hold each half bit anywhere within 10 % of its length, so a bit boundary
    // may come exactly 0.9 T after the last decision and a stretch of two half bits may last
    // exactly 1.1 T; edges seen in whole samples are up to a sample off from those times. The
    // limits are therefore widened by one sample: an edge one sample short of 0.9 T still decides
    // a bit, and only a stretch more than a sample above 1.1 T ends the frame. Without it, lines
    // at the tolerance's edge lost or flipped bits and split frames.
    const double t = m_t, tMin = m_tMin - 1.0, tMax = m_tMax;
    const double frameEndAfter = m_tMax + 1.0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // The host's stop, or an empty range: the pass ends here, the stores left unequal.
        if (!progress.Step(batch[n - 1].position))
            return;
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue; // the capture's closing run repeats the level
            if (now) {
                f.prevRise = f.lastRise;
                f.lastRise = pos;
            } else {
                f.prevFall = f.lastFall;
                f.lastFall = pos;
            }
            const bool atEnd = pos == last;
            if ((f.synced && double(pos) - tMin >= double(f.ref)) || atEnd) {
                f.shift = f.shift * 2 + (f.prevRise < f.prevFall ? 1 : 0);
                if (atEnd && f.lastRise > f.lastFall)
                    f.shift += 1;
                ++f.bitCount;
                if (f.bitCount <= 25) {
                    const double d = double(pos - f.ref);
                    if (d > 2 * tMax)
                        f.ref = truncated(double(f.ref) + t);
                    else if (d > tMax)
                        f.ref = f.prevPos + (pos - f.prevPos) / 2; // (prevPos + pos) / 2 without a sum that could wrap
                    else
                        f.ref = pos;
                }
                switch (f.bitCount) {
                case 1:
                    f.byte1 = f.byte2 = f.byte3 = 0;
                    f.shift = 0;
                    f.frameStart = f.ref;
                    break;
                case 9:
                    f.byte1 = f.shift & 0xFF;
                    f.end8 = f.lastByteEnd = f.ref;
                    break;
                case 17:
                    f.byte2 = f.shift & 0xFF;
                    f.end16 = f.lastByteEnd = f.ref;
                    break;
                case 25:
                    f.byte3 = f.shift & 0xFF;
                    f.end24 = f.lastByteEnd = f.ref;
                    break;
                default:
                    break;
                }
            }
            if (double(f.lastFall - f.lastRise) > frameEndAfter || atEnd) {
                if (f.bitCount > 0)
                    addFrame(f, pos, true);
                f.ref = pos;
                addRecord(kIdle, pos);
                f.bitCount = 0;
                f.synced = true;
            }
            f.prevPos = pos;
            level = now;
        }
    }
    if (PluginStopRequested(m_cfg) || first == last)
        return;

    // The changes ended: the bit after the last decision is the line's level after its last edge.
    const uint32_t x = f.shift * 2 + (f.prevRise > f.prevFall ? 1 : 0);
    ++f.bitCount;
    if (f.bitCount >= 9) {
        int64_t completed = 0;
        if (f.bitCount == 9) {
            f.byte1 = x & 0xFF;
            f.end8 = f.lastByteEnd = f.ref;
            completed = 1;
        } else if (f.bitCount == 17) {
            f.byte2 = x & 0xFF;
            f.end16 = f.lastByteEnd = f.ref;
            completed = 1;
        } else if (f.bitCount == 25) {
            f.byte3 = x & 0xFF;
            f.end24 = f.lastByteEnd = f.ref;
            completed = 1;
        }
        // The last byte record ends a bit after the decision that completed it.
        const int64_t lastEnd = std::min(later(f.lastByteEnd, truncated(double(completed) * t)), last);
        if (f.bitCount >= 25) {
            const uint32_t v = f.byte1 << 16 | f.byte2 << 8 | f.byte3;
            addRecord(kStart | v, f.frameStart);
            addRecord(kFirstByte | v, f.end8);
            addRecord(kSecondByte | v, f.end16);
            addRecord(kThirdByte | v, lastEnd);
        } else if (f.bitCount >= 17) {
            const uint32_t v = f.byte1 << 8 | f.byte2;
            addRecord(kStart | v, f.frameStart);
            addRecord(kFirstByte | v, f.end8);
            addRecord(kSecondByte | v, lastEnd);
        } else {
            addRecord(kStart | f.byte1, f.frameStart);
            addRecord(kAnswer | (f.answersDevice ? kAnswersDevice : 0) | (f.answerCommand & 0xFFF) << 8 | f.byte1, lastEnd);
        }
        const int64_t b = f.lastByteEnd;
        const uint32_t after[3] = {kStop1, kStop2, kIdle};
        for (int k = 0; k < 3; ++k) {
            const int64_t end = later(b, truncated(double(completed + 1 + k) * t));
            if (end < last)
                addRecord(after[k], end);
        }
    } else if (f.bitCount >= 2) {
        // A frame of fewer than 8 data bits cut by the range end.
        addRecord(kRunt, last);
    }
    addRecord(kIdle, last);
    Codes().Append(kIdle);
}
