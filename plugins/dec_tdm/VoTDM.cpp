/*
 * Estimates the audio frame rate from the frame signal, then follows the clock edges and cuts the
 * latched bits into frames and slots. DecodeTdm copies the settings into members, and runBitLoop
 * turns the channel changes into latched bits, which latch passes to one of three collectors
 * according to the framing. A collector gathers bits until the next frame start and hands a frame
 * to the emit methods, which write the records, the CSV lines, the audio list and the slot
 * extremes. The collectors share the queue and part members, which runBitLoop clears first. Scale
 * factors and the sound export come last because they need the finished slots.
 */
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/framework/audio/AudioRates.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// The standard frame rates the estimate counts for (44000, not 44100, as the instruments show).
constexpr int32_t kTdmRates[11] = {8000, 16000, 24000, 32000, 44000, 48000, 88200, 96000, 192000, 384000, 768000};

// The larger half of the channels goes to the first I2S part: 5 channels split into 3 and 2.
int ceilHalf(int c) { return (c + 1) / 2; }

// A frame holds at most 16 slots of 32 bits; a frame signal that stops changing would otherwise
// gather every bit of the capture. Beyond this many bits a frame keeps its first bits, or, where
// the slots are its last bits (the right-aligned framings), its last ones.
constexpr size_t kMaxFrameBits = 8192;

// Mirrors the lowest `bits` bits and drops those above them: 0b0011 over 4 bits becomes 0b1100,
// over 8 bits 0b11000000.
uint32_t reverseBits(uint32_t value, int bits)
{
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((value >> i) & 1u) << (bits - 1 - i);
    return r;
}

} // namespace

// A decode closes its own CSV files, so this matters for handles still open; closing also nulls
// them, so a repeated close does nothing.
VoTDM::~VoTDM() { closeCsvFiles(); }

int VoTDM::ValueCount(uint32_t header)
{
    // The mask for the count has 11 bits so that the incomplete flag in bit 27 stays out of it:
    // 0x08020210 is an incomplete frame's record of width 16 at slot 2 and gives 2 values.
    const uint32_t kind = header >> 28;
    if (kind == 0)
        return int((header >> 16) & 0x7FF);
    if (kind == 15)
        return (header & 0xFF) ? 1 : 0;
    return 0;
}

// The frame rate gets a stream of its own, index 2, beside those the base class binds. Setting
// m_outside also keeps DecodeTdm from writing or playing sound.
void VoTDM::BindHostStreams(const HostStreams *streams)
{
    paBuildReport::BindHostStreams(streams);
    m_rateStream.BindHostStream(streams, 2);
    m_outside = true;
}

bool VoTDM::RunDecode(_PLUGINCFG *cfg)
{
    const int32_t rate = EstimateFrameRate(cfg);
    if (rate <= 0)
        return false;
    return DecodeTdm(cfg, rate);
}

int64_t VoTDM::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    // An outside host keeps the stores itself: nothing is finished or published there.
    if (cfg->u64Continue == 0)
        PublishStores(cfg);
    // The result is one less than the number of stored codes, 0 for an empty store or a single
    // code, and is cut to 32 bits.
    const int64_t n = Codes().Count() - 1;
    return n > 0 ? int64_t(uint32_t(n)) : 0;
}

// The rate is appended before the decode so that ReportRoutine can read it back from the stream
// instead of estimating it again.
int32_t VoTDM::DecodeRoutine(_PLUGINCFG *cfg)
{
    const int32_t rate = EstimateFrameRate(cfg);
    if (rate <= 0)
        return 0;
    m_rateStream.Append(int64_t(rate));
    return DecodeTdm(cfg, rate) ? 1 : 0;
}

// This path does not pass through DecodeTdm, so the configuration and the rate have to be set here
// before the report is built; an empty rate stream gives rate 0.
void VoTDM::ReportRoutine(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_frameRate = m_rateStream.Count() > 0 ? int32_t(m_rateStream.Get(0)) : 0;
    BuildReport(cfg);
}

// A decode the settings or the capture cannot carry gives 0: channels beyond the capture, or no
// sample rate (the sample period divides by it).
int32_t VoTDM::EstimateFrameRate(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return 0;
    if (!ChannelsUsable(cfg, 3) || cfg->u64SampleRate == 0)
        return 0;
    Tdm::EnsureDefaults(cfg);
    const bool startHigh = Tdm::Options(cfg) & Tdm::kStartHigh;
    // DecodeTdm resolves its range with the same arguments, so the rate is measured on the stretch
    // that is decoded.
    const SampleRange range = ResolveDecodeRange(cfg, Tdm::kRangeFrom, Tdm::kRangeTo, DecodeRangeRule{});
    const int32_t fs = cfg->iChannelMap[1];
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(fs);
    uint8_t word[16] = {};
    cursor.Seek(range.start, word);
    const ChannelBit fsAt(fs);
    bool level = fsAt.In(word);
    struct Edge {
        bool rising;
        int64_t position;
    };
    // A sliding window of the last three edges. Two edges of the same direction with one between
    // them span a whole frame period.
    Edge edges[3];
    int have = 0;
    std::vector<int64_t> periods;
    int64_t position = 0;
    while (periods.size() < 10 && cursor.NextChangeMasked(&position, word)) {
        const bool now = fsAt.In(word);
        // A stop that leaves the level unchanged is no edge; counting it would break the
        // alternation of rising and falling that the pattern test relies on.
        if (now == level)
            continue;
        level = now;
        edges[have++] = Edge{now, position};
        if (have < 3)
            continue;
        // The period runs between two edges into the start level: rise, fall, rise for a high
        // start, and the reverse for a low one.
        const bool pattern = startHigh ? (edges[0].rising && !edges[1].rising && edges[2].rising)
                                       : (!edges[0].rising && edges[1].rising && !edges[2].rising);
        if (pattern) {
            periods.push_back(edges[2].position - edges[0].position);
            // The closing edge also opens the next period, so successive periods join without a
            // gap.
            edges[0] = edges[2];
            have = 1;
        } else {
            // Wrong phase: dropping the oldest edge is enough, since the edges alternate and the
            // next one completes the pattern.
            edges[0] = edges[1];
            edges[1] = edges[2];
            have = 2;
        }
    }
    cursor.Destroy();

    // Integer division: 100 MHz gives 10000. A sample rate above 10^12 gives 0, which the loop
    // below skips, leaving the default rate.
    const uint64_t d = 1000000000000ull / cfg->u64SampleRate; // picoseconds a sample
    const bool align = Tdm::Options(cfg) & Tdm::kAlignRate;
    std::vector<std::pair<int64_t, int>> counts; // rate, how often
    for (const int64_t p : periods) {
        if (p <= 0 || d == 0)
            continue;
        const double product = double(p) * double(d);
        // At 10000 ps a sample, a period of 2083 samples gives 48007 and one of 2084 gives 47984.
        // Without alignment such neighbours are counted as different rates.
        int64_t measured = int64_t(std::floor(1e12 / product));
        if (align) {
            // With alignment, a measurement above the highest table rate is discarded, while one
            // below the lowest counts as 8000.
            if (measured > 768000)
                continue;
            measured = measured < 8000 ? 8000 : SnapToCommonRate(measured, kTdmRates, 11, RateTie::kLower);
        }
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto &c) { return c.first == measured; });
        if (it == counts.end())
            counts.emplace_back(measured, 1);
        else
            ++it->second;
    }
    int64_t best = 0;
    int bestCount = 0;
    // The most frequent rate wins and a tie goes to the lower one: 48007 and 47984 seen five times
    // each give 47984.
    for (const auto &c : counts)
        if (c.second > bestCount || (c.second == bestCount && c.first < best)) {
            best = c.first;
            bestCount = c.second;
        }
    // No usable period, or a winning rate of 0 because the frame lasts longer than a second, falls
    // back to a default. A result of 0 therefore always means a refused decode.
    if (bestCount == 0 || best <= 0)
        best = startHigh ? 48000 : 24000;
    return int32_t(std::min<int64_t>(best, INT32_MAX));
}

bool VoTDM::DecodeTdm(_PLUGINCFG *cfg, int32_t frameRate)
{
    m_cfg = cfg;
    // Cleared before the refusal test below, so that a refused decode does not leave the samples
    // of the decode before it.
    m_audio.clear();
    m_stopped = false;
    m_frameRate = frameRate;
    if (DataCheckRefuses(this, cfg))
        return true;
    Tdm::EnsureDefaults(cfg);
    m_sck = cfg->iChannelMap[0];
    m_fs = cfg->iChannelMap[1];
    m_sd = cfg->iChannelMap[2];
    const SampleRange range = ResolveDecodeRange(cfg, Tdm::kRangeFrom, Tdm::kRangeTo, DecodeRangeRule{});
    m_first = range.start;
    m_last = range.end;
    m_slotBits = Tdm::SlotBits(cfg);
    m_audioBits = Tdm::AudioBits(cfg);
    m_mode = Tdm::ModeOf(cfg);
    m_channels = Tdm::ChannelCount(cfg);
    m_offset = Tdm::DataOffset(cfg);
    const uint32_t options = Tdm::Options(cfg);
    m_rising = options & Tdm::kRisingEdge;
    m_startHigh = options & Tdm::kStartHigh;
    m_lsbFirst = options & Tdm::kLsbFirst;
    m_fullScale = options & Tdm::kFullScale;
    m_saveCsv = options & Tdm::kSaveCsv;
    m_playback = cfg->wDecoderFlags & Tdm::kPlayback;
    m_saveWav = cfg->wDecoderFlags & Tdm::kSaveWav;
    for (int j = 0; j < 8; ++j) {
        // The minimum starts at the largest slot value, 0xFFFF for 16 bits, and the maximum at 0,
        // so the first slot replaces both. Width 32 is handled apart because shifting a 32-bit
        // value by 32 is undefined.
        m_min[j] = m_slotBits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << m_slotBits) - 1;
        m_max[j] = 0;
        m_factor[j] = 1.0;
    }

    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_sck);
    cursor.AddChannel(m_fs);
    cursor.AddChannel(m_sd);
    const bool complete = runBitLoop(cursor);
    // Done before the result is looked at, so a stopped decode closes its CSV files too.
    closeCsvFiles();
    if (!complete) {
        cursor.Destroy();
        return true;
    }
    // The estimate reads through the cursor and so must come before Destroy. The negated test
    // below also catches a NaN; without a usable clock period nothing is exported, though the
    // records stay.
    const double period = cursor.EstimateBitPeriod(m_sck, int64_t(cfg->u64SampleRate));
    cursor.Destroy();
    if (!(period > 0))
        return true;
    if ((m_playback || m_saveWav) && !m_outside && cfg->u64Continue == 0)
        exportWav();
    return true;
}

// Makes one pass over the changes of the three channels. A false result means that the progress
// call asked to stop: the end marker and the scale factors are then left out, and the records
// added so far remain.
bool VoTDM::runBitLoop(SampleCursor &cursor)
{
    m_queue.clear();
    m_part1.clear();
    m_part2.clear();
    m_prev1.clear();
    m_prev2.clear();
    m_started = m_havePrev = m_prevAtStart = m_haveFsPrev = m_fsPrev = false;
    m_starts = 0;

    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    AddRecord(kMarker, m_first);
    if (m_saveCsv)
        openCsvFiles();
    const ChannelBit sckAt(m_sck), fsAt(m_fs), sdAt(m_sd);
    const ChangeBit sckBit(m_sck), fsBit(m_fs), sdBit(m_sd);
    const bool startLevel = m_startHigh;
    const bool oneBit = m_mode == Tdm::kBitLeft || m_mode == Tdm::kBitRight || m_mode == Tdm::kBitMiddle;
    bool prevSck = false; // low before the first stop

    auto stop = [&](bool sck, bool fs, bool sd, int64_t position) {
        // Stops where only FS or SD moves leave prevSck equal to sck and latch nothing. As prevSck
        // begins low, a capture that starts with the clock high latches a bit at its first
        // position when rising edges are chosen, and none when falling edges are.
        const bool edge = m_rising ? (!prevSck && sck) : (prevSck && !sck);
        prevSck = sck;
        if (!edge)
            return;
        const bool atStart = fs == startLevel;
        bool startEdge = false;
        if (oneBit) {
            // Before the first latched bit the frame signal counts as away from the start
            // level: a capture that begins on a frame pulse begins with that frame.
            const bool before = m_haveFsPrev ? m_fsPrev : !startLevel;
            // Only the first bit latched at the start level opens a frame; a pulse that lasts
            // several clocks does not open several.
            startEdge = atStart && fs != before;
            m_fsPrev = fs;
            m_haveFsPrev = true;
        }
        latch(sd ? 1 : 0, atStart, startEdge, position);
    };

    if (!UpdateProgress(m_cfg, m_first, m_last, m_first, 0)) {
        m_stopped = true;
        return false;
    }
    // The state at the range start is not a change, so the batches below would not deliver it.
    stop(sckAt.In(word), fsAt.In(word), sdAt.In(word), m_first);
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        // Progress is reported once per batch, ahead of its changes, so a stop drops the whole
        // batch of up to 256.
        if (!UpdateProgress(m_cfg, m_first, m_last, batch[n - 1].position, 0)) {
            m_stopped = true;
            return false;
        }
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            stop(sckBit.In(c), fsBit.In(c), sdBit.In(c), c.position);
        }
    }
    if (oneBit)
        flushAtEnd();
    // Added after the flush, so that the cut frame's records stand before the end marker.
    AddRecord(kMarker, m_last);
    computeScaleFactors();
    return true;
}

void VoTDM::keep(Bits &bits, int level, int64_t position) const
{
    if (bits.size() >= kMaxFrameBits) {
        if (m_mode != Tdm::kBitRight && m_mode != Tdm::kI2sRight)
            return;
        // Drops the oldest 4096 bits in one go rather than one bit per latch. The 4096 that stay
        // are well above the 512 a full frame needs, so the right-aligned slots survive.
        bits.erase(bits.begin(), bits.begin() + long(kMaxFrameBits / 2));
    }
    bits.push_back(Bit{uint8_t(level), position});
}

void VoTDM::latch(int bit, bool atStart, bool startEdge, int64_t position)
{
    switch (m_mode) {
    case Tdm::kBitLeft:
    case Tdm::kBitRight: collectOneBit(bit, startEdge, position); break;
    case Tdm::kBitMiddle: collectMiddle(bit, startEdge, position); break;
    case Tdm::kSlotWidth:
    case Tdm::kI2sStandard:
    case Tdm::kI2sLeft:
    case Tdm::kI2sRight: collectTwoPart(bit, atStart, position); break;
    default: break; // a mode the decoder does not know decodes nothing
    }
}

// Collects from one frame start to the next, the start's own bit included. With a data offset the
// frame is emitted one start late, because its last bits are latched after the next pulse begins.
// Bits before the first start are dropped.
void VoTDM::collectOneBit(int bit, bool start, int64_t position)
{
    if (!start) {
        if (m_started)
            keep(m_queue, bit, position);
        return;
    }
    if (!m_started) {
        m_started = true;
        m_queue.push_back(Bit{uint8_t(bit), position});
        return;
    }
    // Right alignment takes one bit more: with offset 0, the bit latched together with the new
    // pulse is still the last bit of the old frame.
    const size_t k = std::min(m_queue.size(), size_t(m_mode == Tdm::kBitRight ? m_offset + 1 : m_offset));
    if (k == 0) {
        emitOneBitFrame(m_queue);
    } else {
        // The first bits after a frame pulse still belong to the frame before it.
        if (m_havePrev || m_mode == Tdm::kBitLeft) {
            // At the first interval there is no earlier frame: left alignment emits these k bits
            // as a frame of their own, while right alignment drops them.
            m_prev1.insert(m_prev1.end(), m_queue.begin(), m_queue.begin() + long(k));
            if (!m_prev1.empty())
                emitOneBitFrame(m_prev1);
        }
        m_prev1.assign(m_queue.begin() + long(k), m_queue.end());
        m_havePrev = true;
    }
    m_queue.clear();
    m_queue.push_back(Bit{uint8_t(bit), position});
}

// The bit latched at the frame start is not data here: it gets a marker with value 0 and is not
// queued. The queue holds the bits between two starts, so it can be emitted at once.
void VoTDM::collectMiddle(int bit, bool start, int64_t position)
{
    if (!start) {
        if (m_started)
            keep(m_queue, bit, position);
        return;
    }
    m_started = true;
    if (!m_queue.empty())
        emitOneBitFrame(m_queue);
    m_queue.clear();
    marker(kMarker | uint32_t(m_slotBits), 0, position);
}

// Bits at the start level go to the first part and the others to the second. The return to the
// start level ends a frame, and that bit already belongs to the next one.
void VoTDM::collectTwoPart(int bit, bool atStart, int64_t position)
{
    const Bit b{uint8_t(bit), position};
    if (atStart && m_started && !m_prevAtStart) {
        // The frame signal is back at the start level: the frame collected so far is whole.
        const size_t n = m_mode == Tdm::kI2sStandard ? 0 : size_t(m_offset);
        if (n == 0) {
            if (m_mode != Tdm::kI2sStandard || !m_part2.empty())
                emitTwoPartFrame(m_part1, m_part2);
        } else {
            // The data lags the frame signal by n bits, so the first k bits of this frame complete
            // the second part of the frame held back. Without a held frame they are dropped.
            const size_t k = std::min(n, m_part1.size());
            if (m_havePrev) {
                m_prev2.insert(m_prev2.end(), m_part1.begin(), m_part1.begin() + long(k));
                emitTwoPartFrame(m_prev1, m_prev2);
            }
            Bits rest(m_part1.begin() + long(k), m_part1.end());
            rest.insert(rest.end(), m_part2.begin(), m_part2.end());
            // The border between the parts moves along with the offset. With offset 1 and parts of
            // 16 and 16 bits, rest has 31: 16 become the first part and 15 the second, which gets
            // its last bit from the next frame.
            size_t take = m_part1.size();
            // With slot-wide framing the first part holds slot 0 alone, so a longer pulse passes
            // its remaining bits on to the second part.
            if (m_mode == Tdm::kSlotWidth)
                take = std::min(take, size_t(m_slotBits));
            take = std::min(take, rest.size());
            m_prev1.assign(rest.begin(), rest.begin() + long(take));
            m_prev2.assign(rest.begin() + long(take), rest.end());
            m_havePrev = true;
        }
        m_part1.clear();
        m_part2.clear();
    }
    if (atStart) {
        m_started = true;
        keep(m_part1, b.level, b.position);
    } else if (m_started) {
        keep(m_part2, b.level, b.position);
    }
    m_prevAtStart = atStart;
}

// Finishes the one-bit framings. The first k queued bits complete the held frame, as at a normal
// frame start, and the rest is the frame that the capture's end cuts.
void VoTDM::flushAtEnd()
{
    size_t k = 0;
    if (m_mode != Tdm::kBitMiddle) {
        k = std::min(m_queue.size(), size_t(m_mode == Tdm::kBitRight ? m_offset + 1 : m_offset));
        if (m_havePrev && k > 0) {
            m_prev1.insert(m_prev1.end(), m_queue.begin(), m_queue.begin() + long(k));
            emitOneBitFrame(m_prev1);
            m_prev1.clear();
            m_havePrev = false;
        }
    }
    if (k < m_queue.size())
        emitCutFrame(m_queue, k);
    m_queue.clear();
}

void VoTDM::emitCutFrame(const Bits &bits, size_t from)
{
    // The capture ends inside this frame: its slots as far as the bits fill them, from its first
    // bit; what fills no slot is the trailing record. Right-aligned slots are the last bits before
    // a frame start that never came: past a whole frame's bits their place is unknown.
    const size_t s = size_t(m_slotBits), c = size_t(m_channels);
    const size_t held = bits.size() - from;
    // With 2 slots of 16 bits, 20 held bits fill one slot, the frame is marked incomplete and the
    // trailing record sits at the 17th bit. With 40 bits both slots are filled and the trailing
    // record sits at the 33rd.
    size_t filled = std::min(held / s, c);
    if (m_mode == Tdm::kBitRight && held > s * c)
        filled = 0;
    const uint32_t width = uint32_t(m_slotBits) | (filled < c ? kIncomplete : 0);
    size_t i = from;
    for (size_t slot = 0; slot < filled; ++slot) {
        const int64_t at = bits[i].position;
        uint32_t value = 0;
        for (size_t b = 0; b < s; ++b, ++i)
            value = value * 2 + bits[i].level;
        emitTdmRecord(width | uint32_t(slot) << 8 | 1u << 16, value, int(slot), at);
    }
    if (i < bits.size())
        trailing(bits[i].position);
}

void VoTDM::marker(uint32_t header, uint32_t value, int64_t position)
{
    if (ValueCount(header) > 0) {
        const uint32_t codes[2] = {header, value};
        AddRecords(codes, 2, position);
    } else {
        AddRecord(header, position);
    }
}

void VoTDM::trailing(int64_t position) { AddRecord(kTrailing | uint32_t(m_slotBits), position); }

void VoTDM::emitOneBitFrame(const Bits &bits)
{
    const size_t need = size_t(m_channels) * size_t(m_slotBits);
    const uint32_t width = uint32_t(m_slotBits) | (bits.size() < need ? kIncomplete : 0);
    size_t from = 0;
    if (m_mode == Tdm::kBitRight && bits.size() > need) {
        // Right-aligned: the slots are the last bits of the interval.
        from = bits.size() - need;
        // A 32-bit accumulator: of a longer run of skipped bits, the last 32 remain.
        uint32_t skipped = 0;
        for (size_t i = 0; i < from; ++i)
            skipped = skipped * 2 + bits[i].level;
        marker(kMarker | width, skipped, bits[0].position);
    }
    // Fillers for slots that no bit reached still need a position: the frame's last bit, or the
    // range start when the frame is empty.
    const int64_t fallback = bits.empty() ? m_first : bits.back().position;
    walkPart(bits, from, 0, m_channels - 1, width, kOverflow | width, false, fallback);
}

// Slot-wide framing puts slot 0 in the first part and the others in the second; I2S halves the
// slots. Three 16-bit channels in I2S need 32 and 16 bits, or 33 and 17 in the standard layout
// with its delay bit. One short part marks the records of both parts incomplete.
void VoTDM::emitTwoPartFrame(const Bits &first, const Bits &second)
{
    const int c = m_channels, s = m_slotBits;
    int firstLast = 0, secondFirst = 1;
    size_t need1 = size_t(s), need2 = size_t(s) * size_t(c - 1);
    const bool i2s = m_mode != Tdm::kSlotWidth;
    if (i2s) {
        firstLast = ceilHalf(c) - 1;
        secondFirst = ceilHalf(c);
        need1 = size_t(s) * size_t(ceilHalf(c));
        need2 = size_t(s) * size_t(c / 2);
        if (m_mode == Tdm::kI2sStandard) {
            ++need1;
            ++need2;
        }
    }
    const bool incomplete = first.size() < need1 || second.size() < need2;
    const uint32_t width = uint32_t(s) | (incomplete ? kIncomplete : 0);
    const uint32_t overflow = (i2s ? kMarker : kOverflow) | width;
    const int64_t fallback1 = first.empty() ? (second.empty() ? m_first : second.front().position) : first.back().position;
    const int64_t fallback2 = second.empty() ? fallback1 : second.back().position;

    auto part = [&](const Bits &bits, int slotFirst, int slotLast, int64_t fallback) {
        // A single channel leaves no slot for the second part, whose bits are then ignored.
        if (slotFirst > slotLast)
            return;
        size_t from = 0;
        if (m_mode == Tdm::kI2sStandard && !bits.empty()) {
            // The one-bit delay: the first bit of each half is not data.
            marker(kMarker | width, bits[0].level, bits[0].position);
            from = 1;
        } else if (m_mode == Tdm::kI2sRight) {
            const size_t slotBitCount = size_t(slotLast - slotFirst + 1) * size_t(s);
            // With too few bits nothing is skipped, and the slots fill from the first bit on.
            if (bits.size() > slotBitCount) {
                from = bits.size() - slotBitCount;
                uint32_t skipped = 0;
                for (size_t i = 0; i < from; ++i)
                    skipped = skipped * 2 + bits[i].level;
                marker(kMarker | width, skipped, bits[0].position);
            }
        }
        walkPart(bits, from, slotFirst, slotLast, width, overflow, m_mode == Tdm::kSlotWidth && slotFirst == 0,
                 fallback);
    };
    part(first, 0, firstLast, fallback1);
    part(second, secondFirst, c - 1, fallback2);
}

// Four slots of 16 bits given 40 bits yield one record each for slots 0 and 1, then a single
// record at slot 2 with two values: the 8 bits received, and 0.
void VoTDM::walkPart(const Bits &bits, size_t from, int firstSlot, int lastSlot, uint32_t width, uint32_t overflow,
                     bool partialSlotWritten, int64_t fallback)
{
    const int s = m_slotBits;
    int slot = firstSlot;
    uint32_t value = 0;
    int count = 0;
    int64_t valuePos = fallback;
    for (size_t i = from; i < bits.size(); ++i) {
        // Tested at a slot border, so bits that fit exactly leave no marker. Value is 0 here, and
        // one marker at the first surplus bit stands for all of them.
        if (count == 0 && slot > lastSlot) {
            // More bits than the slots hold: the rest of this part is dropped.
            marker(overflow, value, bits[i].position);
            return;
        }
        if (count == 0)
            valuePos = bits[i].position;
        value = value * 2 + bits[i].level;
        if (++count == s) {
            emitTdmRecord(width | uint32_t(slot) << 8 | 1u << 16, value, slot, valuePos);
            ++slot;
            value = 0;
            count = 0;
        }
    }
    if (slot > lastSlot)
        return;
    if (partialSlotWritten && count > 0 && slot == firstSlot) {
        // A first part that does not fill slot 0 still gives slot 0 with the bits it has.
        emitTdmRecord(width | uint32_t(slot) << 8 | 1u << 16, value, slot, valuePos);
        ++slot;
        value = 0;
        count = 0;
        if (slot > lastSlot)
            return;
    }
    const int missing = lastSlot - slot + 1;
    std::vector<uint32_t> codes;
    codes.reserve(size_t(missing) + 1);
    // One header covers the run of missing slots, with their number as its value count. These
    // values go to the CSV files but not to the audio list or the extremes, which emitTdmRecord
    // keeps.
    codes.push_back(width | uint32_t(slot) << 8 | uint32_t(missing) << 16);
    for (int k = 0; k < missing; ++k) {
        const uint32_t v = k == 0 ? value : 0;
        codes.push_back(v);
        csvLine(slot + k, v);
    }
    const int64_t position = count > 0 ? valuePos : fallback;
    AddRecords(codes.data(), int(codes.size()), position);
}

void VoTDM::emitTdmRecord(uint32_t header, uint32_t value, int slot, int64_t position)
{
    // The CSV line and the extremes take the raw slot value, so they must come before the shift
    // and the reversal below.
    csvLine(slot, value);
    if (slot >= 0 && slot < 8) {
        m_min[slot] = std::min(m_min[slot], value);
        m_max[slot] = std::max(m_max[slot], value);
    }
    const int s = m_slotBits, a = m_audioBits;
    // The audio word is the first A bits received: a 32-bit slot with 24-bit audio loses its low 8
    // bits.
    if (s > a)
        value >>= (s - a);
    if (m_lsbFirst)
        value = reverseBits(value, s > a ? a : s); // the first bits received are the low ones
    const uint32_t codes[2] = {header, value};
    AddRecords(codes, 2, position);
    if ((header >> 28) == 0) {
        // Header and value go in as a pair; WaveSamples reads the slot index and the incomplete
        // flag back from the header.
        m_audio.push_back(header);
        m_audio.push_back(value);
    }
}

// Finds, for the first 8 channels, the largest factor that keeps both extremes in range. With 16
// bits, a minimum of 16384 and a maximum of 49152 become -16384 and 16384, whose limits are 2 and
// 32767/16384; the smaller one, about 1.9999, is taken.
void VoTDM::computeScaleFactors()
{
    if (!m_fullScale)
        return;
    const int w = m_slotBits;
    const double h = std::ldexp(1.0, w - 1) - 1.0;
    const double g = w < 9 ? 0.0 : std::ldexp(1.0, w - 1);
    for (int j = 0; j < m_channels && j < 8; ++j) {
        const double lo = double(m_min[j]) - g, hi = double(m_max[j]) - g;
        double f = INFINITY;
        // An extreme of 0 sets no limit and would divide by zero. If neither sets one, f stays
        // infinite and the factor becomes 1.
        if (lo != 0)
            f = std::min(f, std::fabs((h + 1) / lo));
        if (hi != 0)
            f = std::min(f, std::fabs(h / hi));
        m_factor[j] = std::isfinite(f) && f > 0 ? f : 1.0;
    }
}
