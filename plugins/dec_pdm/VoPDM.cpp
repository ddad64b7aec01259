/*
 * Turns a captured clock and data line into bit records with 16-bit samples on some of them.
 * RunDecode checks the block and fixes the range, then run works out the rates and hands each
 * chosen clock edge to latch. Records wait in two pending lists until a sample completes their
 * group, and only then move to the stores. The peak, gain and playback count are derived after the
 * last edge, so exportWav has to follow run. A stopped run skips that last part and leaves the
 * gain at 1 and the playback count at 0.
 */
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

// Field 32768 is sample 0. With a gain of 32.767 (peak 1000), 10 becomes 327 and -10 becomes -328,
// because floor goes towards minus infinity.
int32_t VoPDM::SampleValue(uint32_t field, bool normalise) const
{
    int64_t v = int64_t(field & 0xFFFF) - 32768;
    if (normalise) {
        v = int64_t(std::floor(double(v) * m_gain));
        if (v > 32767)
            v = 32767;
    }
    return int32_t(v);
}

// Settings the dialog never writes have no decode: a decimation index past the table, no audio
// rate when the rate is given, no capture rate (the clock detection and the rates divide by them).
bool VoPDM::settingsDecodable(const _PLUGINCFG *cfg) const
{
    if (cfg->u64SampleRate == 0)
        return false;
    const uint32_t mode = Pdm::Mode(cfg), rates = Pdm::Rates(cfg);
    // Only the field that the mode selects is checked: with the audio rate given, a decimation
    // index of 13 does not refuse the decode.
    if (mode & Pdm::kAudioRateGiven)
        return Pdm::AudioKHz(rates) != 0;
    return Pdm::DecimationIndex(rates) <= 12;
}

bool VoPDM::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (!ChannelsUsable(cfg, 2))
        return false;
    m_clock = cfg->iChannelMap[0];
    m_data = cfg->iChannelMap[1];
    ResetStores();
    // The fallback mode differs from the dialog's default: no clock detection, and five seconds of
    // playback instead of three. The default rates are 4800 kHz, 192 kHz and index 0, so this
    // decodes at R = 16.
    if (!(cfg->wDecoderFlags & Pdm::kValid)) {
        Pdm::Mode(cfg) = Pdm::kFallbackMode;
        Pdm::Rates(cfg) = Pdm::kDefaultRates;
        cfg->dwSettings[2] = 0;
    }
    if (!settingsDecodable(cfg))
        return false;
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    const SampleRange range = ResolveDecodeRange(cfg, Pdm::kRangeFrom, Pdm::kRangeTo, rule);
    m_first = range.start;
    m_last = range.end;

    SampleCursor cursor;
    run(cursor);
    // Set only after run, which therefore tests the playback flag in the block itself.
    m_playback = cfg->wDecoderFlags & Pdm::kPlayback;
    m_save = cfg->wDecoderFlags & Pdm::kSaveWav;
    const double period = cursor.EstimateBitPeriod(m_clock, int64_t(cfg->u64SampleRate));
    cursor.Destroy();
    // The negated comparison also catches a NaN period. The answer stays true without an export,
    // since the records are already in the stores.
    if (!(period >= 1.0) || cfg->u64Continue != 0)
        return true;
    exportWav();
    return true;
}

// Averages the distance between the first and last rising edge seen within 20 stops of the cursor.
// A stop without a rising clock edge uses up one of the 20 too.
void VoPDM::detectClock(SampleCursor &cursor)
{
    const ChannelBit clockAt(m_clock);
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    bool previous = clockAt.In(word);
    int64_t k = 0, p1 = 0, p2 = 0, position = 0;
    for (int stop = 0; stop < 20 && cursor.NextChange(&position, word); ++stop) {
        const bool c = clockAt.In(word);
        if (c && !previous) {
            if (k == 0)
                p1 = position;
            p2 = position;
            ++k;
        }
        previous = c;
    }
    // One edge spans no period and would divide by zero below; the stored clock rate stays.
    if (k < 2)
        return;
    const int64_t picoseconds = int64_t(1000000000000ull / m_cfg->u64SampleRate);
    const int64_t period = (p2 - p1) * picoseconds / (k - 1);
    if (period <= 0)
        return; // a capture rate past 1 THz measures nothing
    const int64_t khz = 1000000000000ll / period / 1000;
    // A clock below 1 kHz ends as 0 here, so run raises its R to at least 1 and tests the rate
    // before counting playback samples.
    m_clockKHz = int32_t(std::min<int64_t>(khz, INT32_MAX));
}

void VoPDM::run(SampleCursor &cursor)
{
    cursor.Init(m_cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_clock);
    cursor.AddChannel(m_data);
    const uint32_t mode = Pdm::Mode(m_cfg), rates = Pdm::Rates(m_cfg);
    m_largest = m_smallest = m_peak = 0;
    m_gain = 1.0;
    m_playCount = 0;
    m_wavFullScale = mode & Pdm::kWavFullScale;
    m_displayFullScale = mode & Pdm::kDisplayFullScale;
    const uint32_t channelMode = Pdm::ChannelMode(mode);
    m_stereo = channelMode != 0;
    m_clockKHz = Pdm::ClockKHz(rates);
    if (mode & Pdm::kDetectClock)
        detectClock(cursor);

    // settingsDecodable has ruled out a zero divisor and an index past the table. With the audio
    // rate given, 3072 / 44 is 69 and snaps to R = 64; otherwise 4800 / 64 is 75 and snaps to 88
    // kHz.
    if (mode & Pdm::kAudioRateGiven) {
        const int64_t r = int64_t(m_clockKHz) / int64_t(Pdm::AudioKHz(rates));
        m_decimation = int32_t(Pdm::SnapToTable(r, Pdm::kDecimationTable, 13));
        m_audioKHz = Pdm::AudioKHz(rates);
    } else {
        m_decimation = Pdm::kDecimationTable[Pdm::DecimationIndex(rates)];
        m_audioKHz = uint32_t(Pdm::SnapToTable(m_clockKHz / m_decimation, Pdm::kAudioRateTable, 11));
    }
    // A clock slower than the audio rate decimates by less than 1: the filter takes every bit.
    const int32_t r = std::max(m_decimation, 1);
    m_wavRate = int32_t(std::min<int64_t>(int64_t(m_audioKHz) * 1000, INT32_MAX));
    for (int c = 0; c < 2; ++c) {
        m_cic[c].SetRate(r);
        m_pending[c].Clear();
        m_produced[c] = false;
    }

    AddRecord(kMarker, 0);
    uint8_t word[16] = {};
    // Clock detection may have moved the cursor on, and the level at the range start decides
    // whether the first change is an edge.
    cursor.Seek(m_first, word);
    const ChannelBit clockAt(m_clock);
    bool previous = clockAt.In(word);
    const ChangeBit clockBit(m_clock), dataBit(m_data);
    const bool fallingLatch = mode & Pdm::kFallingLatch;
    const bool leftOnFalling = mode & Pdm::kLeftOnFalling;

    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        if (!UpdateProgress(m_cfg, m_first, m_last, batch[n - 1].position, 0))
            return; // stopped: complete groups only, no end marker
        for (int i = 0; i < n; ++i) {
            const CursorChange &change = batch[i];
            const bool c = clockBit.In(change);
            const int d = dataBit.In(change) ? 1 : 0;
            const bool rising = !previous && c, falling = previous && !c;
            previous = c;
            if (!rising && !falling)
                continue;
            if (channelMode == 0) {
                if (!fallingLatch && rising)
                    latch(0, d, change.position);
                else if (fallingLatch && falling)
                    latch(1, d, change.position);
            } else if (channelMode == 1) {
                const bool left = rising != leftOnFalling;
                latch(left ? 0 : 1, d, change.position);
            }
        }
    }
    // Bits after the last complete group are still pending and must precede the end marker. With
    // no bit latched, the start marker is the last record and no second one is added.
    appendInterleaved();
    if (Codes().Count() == 0 || Codes().Get(Codes().Count() - 1) != kMarker)
        AddRecord(kMarker, 0);

    // Kept at or below 0 while latching, now turned into a magnitude: extremes 3000 and -5000 give
    // a peak of 5000 and a gain of 6.5534.
    m_smallest = -m_smallest;
    m_peak = std::max(m_largest, m_smallest);
    if (m_wavFullScale || m_displayFullScale) {
        // Every sample 0: the values are kept as they are.
        m_gain = m_peak > 0 ? 32767.0 / double(m_peak) : 1.0;
        if (m_gain < 1.0)
            m_gain = 1.0;
    }
    if ((m_cfg->wDecoderFlags & Pdm::kPlayback) && m_clockKHz > 0) {
        const uint32_t length = Pdm::PlaybackLength(mode);
        if (length == 0 || length == 1) {
            // 4800 kHz at R = 16 makes 300000 samples a second, so five seconds are about 1500000
            // records with a sample in mono and twice that in stereo.
            const double seconds = length == 0 ? 5.0 : 3.0;
            const double t = (1.0 / (double(m_clockKHz) * 1000.0)) * double(r);
            // A stereo frame is two sample records, a mono frame one: the count stays the length
            // chosen either way.
            const double frames = std::floor(seconds / t);
            m_playCount = int32_t(std::min(m_stereo ? 2.0 * frames : frames, double(INT32_MAX)));
        } else {
            m_playCount = -1;
        }
    }
}

// Each bit becomes a record, and the bit that completes a sample carries it: s = 816 on a left 1
// bit gives 0x18330101. Mono flushes at each sample, stereo once both channels have one.
void VoPDM::latch(int channel, int bit, int64_t position)
{
    Pending &p = m_pending[channel];
    p.codes.push_back((channel == 0 ? kLeft : kRight) | uint32_t(bit));
    p.positions.push_back(position);
    int16_t s = 0;
    if (m_cic[channel].Step(bit, nullptr, &s)) {
        if (s >= 0 && s > m_largest)
            m_largest = s;
        if (s < 0 && s < m_smallest)
            m_smallest = s;
        p.codes.back() |= (uint32_t((int32_t(s) + 32768) & 0xFFFF) << 12) | kSamplePresent;
        if (!m_stereo) {
            appendPending(p);
            return;
        }
        m_produced[channel] = true;
        if (m_produced[0] && m_produced[1]) {
            appendInterleaved();
            m_produced[0] = m_produced[1] = false;
        }
    }
    // One channel that never completes a group (a clock with a single kind of edge) must not
    // hold the whole capture in memory.
    if (p.codes.size() >= kPendingLimit)
        appendInterleaved();
}

void VoPDM::appendPending(Pending &single)
{
    for (size_t i = 0; i < single.codes.size(); ++i)
        AddRecord(single.codes[i], single.positions[i]);
    single.Clear();
}

// Both lists by index, at each index the earlier record first, then the rest of the longer one:
// the stores stay in time order.
void VoPDM::appendInterleaved()
{
    Pending &l = m_pending[0], &r = m_pending[1];
    const size_t n = std::max(l.codes.size(), r.codes.size());
    for (size_t i = 0; i < n; ++i) {
        const bool hasL = i < l.codes.size(), hasR = i < r.codes.size();
        if (hasL && hasR) {
            // Clock edges alternate, so equal indexes are neighbours in time: left 10, 30 and
            // right 20, 40 come out as 10, 20, 30, 40.
            const bool leftFirst = l.positions[i] <= r.positions[i];
            Pending &a = leftFirst ? l : r, &b = leftFirst ? r : l;
            AddRecord(a.codes[i], a.positions[i]);
            AddRecord(b.codes[i], b.positions[i]);
        } else if (hasL) {
            AddRecord(l.codes[i], l.positions[i]);
        } else {
            AddRecord(r.codes[i], r.positions[i]);
        }
    }
    l.Clear();
    r.Clear();
}
