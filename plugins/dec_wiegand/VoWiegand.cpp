/*
 * Turns the samples of two data lines into frame records. RunDecode checks the settings and stores
 * limits, range and channels in members; Decode then walks the stretches between level changes and
 * sorts each by levels and length. Pulses gather in one Frame, which a long idle hands to
 * CloseFrame, and an unknown stretch, a full buffer or the range end to CutOffFrame. Records pass
 * through Emit, whose m_newest keeps idle and unknown stretches from repeating.
 */
#include "plugins/dec_wiegand/VoWiegand.h"

#include "plugins/dec_wiegand/WiegandSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace Wiegand {

namespace {

// A stretch's classification.
enum Stretch { kStretchIdle, kStretchGap, kStretchBit, kStretchUnknown };

} // namespace

TimeLimits LimitsAt(uint64_t rate)
{
    // µs x rate / 10^6 in 128 bits: exact at every rate, where a period in whole nanoseconds
    // would be 0 above 1 GS/s and truncated (400 MHz: 2 ns) below.
    using NominalTime::SamplesOfUs;
    // At 1 MHz this gives 80, 120, 800 and 2400 samples.
    return {SamplesOfUs(rate, 80), SamplesOfUs(rate, 120), SamplesOfUs(rate, 800), SamplesOfUs(rate, 2400)};
}

bool VoWiegand::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    // The reset comes before the rate and channel checks, so a run that fails there does not keep
    // the records of an earlier one.
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    m_limits = LimitsAt(cfg->u64SampleRate);
    // A rate whose 80 µs is not a sample cannot tell a pulse from a glitch.
    if (!NominalTime::Usable(cfg->u64SampleRate, m_limits.t80))
        return false;
    if (!ChannelsUsable(cfg, 2))
        return false;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    m_first = range.start;
    m_last = range.end;
    m_data0 = cfg->iChannelMap[0];
    m_data1 = cfg->iChannelMap[1];
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, m_first, m_last);
    cursor->ClearChannels();
    cursor->AddChannel(m_data0);
    cursor->AddChannel(m_data1);
    Decode(*cursor);
    return true;
}

void VoWiegand::Emit(uint32_t code, int64_t position)
{
    AddRecord(code, position);
    m_newest = code;
}

void VoWiegand::Decode(SampleCursor &cursor)
{
    m_newest = 0;
    // This idle at position 0 also makes kIdle the newest code, so an idle stretch at the start of
    // the range adds no second one.
    Emit(kIdle, 0);
    uint8_t word[16] = {};
    auto frame = std::make_unique<Frame>();
    Frame &f = *frame;
    f.n = 0;
    const int64_t end = cursor.RangeEnd();
    if (cursor.Seek(m_first, word)) {
        const ChannelBit b0(m_data0), b1(m_data1);
        const ChangeBit c0(m_data0), c1(m_data1);
        // Bit 1 is data1 and bit 0 is data0. Both high is 3, the resting state; 1 means data1 is
        // low, a pulse for bit 1, and 2 means data0 is low, a pulse for bit 0.
        int line = int(b1.In(word)) << 1 | int(b0.In(word));
        int64_t start = m_first;
        const TimeLimits t = m_limits;
        ChangeBatch batch(cursor);
        for (bool more = true; more;) {
            int64_t position;
            const CursorChange *c = nullptr;
            more = batch.Next(&position, &c);
            // The last stretch runs to the range end.
            const int64_t stop = more ? position : end;
            const uint64_t d = uint64_t(stop - start);
            Stretch kind;
            int bit = 0;
            // At 1 MHz, 2400 samples high are still a gap and 2401 an idle; a pulse of 80 to 120
            // samples counts, both ends included. Both lines low, or another pulse length, is
            // unknown.
            if (line == 3)
                kind = d > t.t2400 ? kStretchIdle : kStretchGap;
            else if ((line == 1 || line == 2) && d >= t.t80 && d <= t.t120) {
                kind = kStretchBit;
                bit = line == 1 ? 1 : 0;
            } else {
                kind = kStretchUnknown;
            }
            switch (kind) {
            case kStretchBit:
                // A frame of a full buffer is written as cut off; this pulse starts the next.
                if (f.n == kFrameBits) {
                    CutOffFrame(f);
                    f.n = 0;
                }
                // Setting f.n to 0 leaves old bits in the array, so each word is zeroed as its
                // first bit arrives, at 0, 32, 64 and so on.
                if (f.n % 32 == 0)
                    f.bits[f.n / 32] = 0;
                f.bits[f.n / 32] |= uint32_t(bit) << (f.n % 32);
                f.start[f.n] = start;
                ++f.n;
                break;
            case kStretchGap: break;
            case kStretchIdle:
                if (f.n > 0) {
                    CloseFrame(f);
                    f.n = 0;
                    Emit(kIdle, start);
                } else if (m_newest != kIdle) {
                    Emit(kIdle, start);
                }
                break;
            case kStretchUnknown:
                if (f.n > 0) {
                    CutOffFrame(f);
                    f.n = 0;
                    Emit(kUnknown, start);
                } else if (m_newest != kUnknown) {
                    Emit(kUnknown, start);
                }
                break;
            }
            if (more) {
                line = int(c1.In(*c)) << 1 | int(c0.In(*c));
                start = position;
            }
        }
    }
    if (f.n > 0) {
        CutOffFrame(f);
        // The frame ended with the range: nothing says what its last stretch was.
        Emit(kUnknown, end);
    } else {
        Emit(kIdle, end);
    }
}

// Needs at least one bit. The first half must have an even number of ones and the second an odd
// one: for 26 bits, bits 0 to 12 and 13 to 25. An odd length has no equal halves and gets both
// parity errors. The data between, bits 1 to 24, gives three bytes; a frame of two bits gives
// none.
void VoWiegand::CloseFrame(Frame &f)
{
    const int n = f.n;
    bool firstFails = true, secondFails = true;
    if (n % 2 == 0) {
        const int h = n / 2;
        int ones = 0;
        for (int k = 0; k < h; ++k)
            ones += f.Bit(k);
        firstFails = ones % 2 != 0;
        ones = 0;
        for (int k = h; k < n; ++k)
            ones += f.Bit(k);
        secondFails = ones % 2 == 0;
    }
    Emit(kLeadingParity + uint32_t(f.Bit(0)) + (firstFails ? kParityError : 0), f.start[0]);
    if (n > 2)
        EmitDataBytes(f, 1, n - 2);
    Emit(kTrailingParity + uint32_t(f.Bit(n - 1)) + (secondFails ? kParityError : 0), f.start[n - 1]);
}

// No bit is known to be the trailing parity here, so all bits after the first go out as data, and
// the leading record carries the error mark without a check. Ten bits give one full byte and one
// of a single bit.
void VoWiegand::CutOffFrame(Frame &f)
{
    Emit(kLeadingParity + kParityError + uint32_t(f.Bit(0)), f.start[0]);
    if (f.n > 1)
        EmitDataBytes(f, 1, f.n - 1);
}

// Takes groups of eight, first bit highest. A short last group is not filled up: 1, 0, 1 gives 5.
void VoWiegand::EmitDataBytes(const Frame &f, int first, int last)
{
    uint32_t k = 0;
    for (int g = first; g <= last; g += 8) {
        uint32_t byte = 0;
        for (int b = g; b < g + 8 && b <= last; ++b)
            byte = byte << 1 | uint32_t(f.Bit(b));
        Emit(kData + (k << 8) + (byte & 0xFF), f.start[g]);
        // The byte number above the data byte runs from 0 to 254 and then starts again, so 255 is
        // not used.
        k = k == 254 ? 0 : k + 1;
    }
}

int64_t VoWiegand::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

} // namespace Wiegand
