/*
 * Turns the SCK, CS and data lines into records of a code word and a value word. RunDecode checks
 * the settings and the range, then decodeStream walks the signal changes and hands each latching
 * clock edge to latchEdge, which picks a step method by mode. The step methods find the frame
 * starts and collect bits in a PcmSlotState until closeSample writes the record. After the last
 * edge finishRun derives the sample rate, the play length and the scale factors, which must exist
 * before RunDecode has the WAVE images written.
 */
#include "plugins/dec_pcm/VoPCM.h"

#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/framework/audio/AudioRates.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>

// Must stay in ascending order: MatchStandardRate takes the first and last entries as its limits.
const int32_t VoPCM::kStandardRates[kRateCount] = {8000,  16000, 24000,  32000,  44000, 48000,
                                                   88200, 96000, 192000, 384000, 768000};

// A rate below 8000 becomes 8000, while one above 768000 is taken as no measurement and leaves the
// previous rate standing.
int32_t VoPCM::MatchStandardRate(int64_t measured, int32_t previous)
{
    if (measured < kStandardRates[0])
        return kStandardRates[0];
    if (measured > kStandardRates[kRateCount - 1])
        return previous;
    return int32_t(SnapToCommonRate(measured, kStandardRates, kRateCount, RateTie::kLower));
}

// Mirrors the low m_dataBits bits and drops any above them: with 8 bits, 16h becomes 68h.
uint32_t VoPCM::ReverseBits(uint32_t value) const
{
    uint32_t r = 0;
    for (int i = 0; i < m_dataBits; ++i)
        if (value & (uint32_t(1) << (m_dataBits - 1 - i)))
            r |= uint32_t(1) << i;
    return r;
}

// The low four bits count the value words that follow, which lets readers step over them. Slot 2
// of a counted format with one value gives 02000001h; unlimited slot 17 gives 111h, its number
// starting at bit 4 and wrapping after 23 bits.
uint32_t VoPCM::MakeCode(const PcmSlotState &s, bool invalid, uint32_t count, uint32_t type)
{
    const uint32_t slot = s.channels > 8 ? (uint32_t(s.slot) & 0x7FFFFF) << 4 : (uint32_t(s.slot) & 7) << 24;
    return (invalid ? kInvalid : 0) | slot | type << 28 | (count & 0xF);
}

bool VoPCM::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (!ChannelsUsable(cfg, 3))
        return false;
    m_sck = cfg->iChannelMap[0];
    m_cs = cfg->iChannelMap[1];
    m_sd = cfg->iChannelMap[2];
    // Comes after the refusals above, so a refused run leaves the earlier records in place.
    ResetStores();
    m_fullScale = Pcm::Options(cfg) & Pcm::kFullScale;
    // The range is read before the fall-back settings go in, from the block as it came.
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    const SampleRange range = ResolveDecodeRange(cfg, Pcm::kRangeFrom, Pcm::kRangeTo, rule);
    m_first = range.start;
    m_last = range.end;
    // The fall-back format 1010h means 16 data bits, mode A and two channels. It is written into
    // the host's block, but the valid flag stays clear, so the next decode does the same again.
    if (!(cfg->wDecoderFlags & Pcm::kValid)) {
        Pcm::Format(cfg) = Pcm::kFallbackFormat;
        Pcm::Colours(cfg) = Pcm::kFallbackColours;
        Pcm::Options(cfg) = 0;
    }
    m_dataBits = Pcm::DataBits(Pcm::Format(cfg));
    // Values are held in 32-bit words, and the shifts in ReverseBits and finishRun need at least
    // one bit.
    if (m_dataBits == 0 || m_dataBits > Pcm::kMaxDataBits)
        return false;
    // The frame rate is measured in periods of the capture: without a rate there is none.
    if (uint32_t(cfg->u64SampleRate) == 0)
        return false;

    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_sck);
    cursor.AddChannel(m_cs);
    cursor.AddChannel(m_sd);
    decodeStream(cursor);
    m_playback = cfg->wDecoderFlags & Pcm::kPlayback;
    m_save = cfg->wDecoderFlags & Pcm::kSaveWav;
    // The estimate needs the cursor, so it precedes Destroy. A period that truncates to 0 skips
    // the sound outputs, yet the decode still succeeds with its records.
    const double period = cursor.EstimateBitPeriod(m_sck, int64_t(cfg->u64SampleRate));
    cursor.Destroy();
    if (int64_t(period) == 0)
        return true;
    // An unlimited format has m_channels at 9 and so gets no WAVE file or playback.
    if (m_channels >= 1 && m_channels <= 8 && (m_playback || m_save))
        writeWav();
    return true;
}

void VoPCM::decodeStream(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const uint32_t format = Pcm::Format(m_cfg), options = Pcm::Options(m_cfg);
    m_mode = Pcm::ModeOf(format);
    const bool rising = options & Pcm::kRisingLatch;
    AddRecord(kMark, m_first);

    PcmSlotState s;
    s.startLow = options & Pcm::kActiveLow;
    s.channels = Pcm::Channels(format);
    s.bits = m_dataBits;
    m_channels = s.channels;
    m_lsbFirst = options & Pcm::kLsbFirst;
    // Shifting a 32-bit word by 32 is undefined, hence the separate case; 24 bits give FFFFFFh.
    // The minimum starts at this top value and the maximum at 0, so that samples can only narrow
    // the gap.
    const uint32_t ones = m_dataBits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << m_dataBits) - 1;
    for (int c = 0; c < 8; ++c) {
        m_maximum[c] = 0;
        m_minimum[c] = ones;
    }
    m_firstSeen = m_secondSeen = false;
    if (m_mode == 0)
        m_history = 0;

    // The mode field is four bits wide; a value above 2 decodes nothing and leaves just the two
    // marks.
    if (m_mode <= 2) {
        const ChangeBit sckBit(m_sck), csBit(m_cs), sdBit(m_sd);
        bool previous = false; // a clock already high at the start counts as a rising edge
        CursorChange batch[256];
        for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
            if (!UpdateProgress(m_cfg, m_first, m_last, batch[n - 1].position, 0))
                return; // stopped: no end mark, the rate and the factors stay as they were
            for (int i = 0; i < n; ++i) {
                const CursorChange &change = batch[i];
                const bool sck = sckBit.In(change);
                // A change may come from CS or data alone, so the clock is compared with its
                // previous level; it latches only when it has moved to the chosen level.
                if (sck != previous && sck == rising)
                    latchEdge(s, csBit.In(change), sdBit.In(change), change.position);
                previous = sck;
            }
        }
    }
    AddRecord(kMark, m_last);
    finishRun();
}

void VoPCM::finishRun()
{
    const uint32_t rate32 = uint32_t(m_cfg->u64SampleRate);
    // Without two frame starts the rate of the previous run stays.
    if (m_firstSeen && m_secondSeen && rate32 != 0) {
        // Works in picoseconds, with 128 bits so that the product cannot overflow. At 200 MHz a
        // period is 5000; starts 4167 samples apart span 20835000, which measures 47996 Hz and is
        // then matched to the standard rates. A zero span becomes INT64_MAX, which keeps the old
        // rate.
        const unsigned __int128 period = 1000000000000ull / rate32;
        const unsigned __int128 span = (unsigned __int128)(uint64_t(m_secondStart - m_firstStart)) * period;
        const int64_t measured = span == 0 ? INT64_MAX : int64_t(1000000000000ull / span);
        m_rate = MatchStandardRate(measured, m_rate);
    }
    // The play length as the dialog stores it: 0 all, 1 five seconds, 2 three seconds.
    if (m_cfg->wDecoderFlags & Pcm::kPlayback) {
        const uint32_t length = Pcm::PlaybackLength(Pcm::Options(m_cfg));
        // Counted in frames: five seconds at 48000 is 240000. The value -1 makes writeWav play the
        // whole file image.
        if (length == 1 || length == 2)
            m_playCount = m_rate > 0 ? (length == 1 ? 5 : 3) * m_rate : 0;
        else
            m_playCount = -1;
    }
    // Each channel gets the largest factor that keeps both extremes in bounds. With 16 bits the
    // offset is 32768 and M is 32767: a maximum of 49152 allows 32767 / 16384, about 2, a minimum
    // of 24576 allows 32768 / 8192 = 4, and the smaller one wins.
    if (m_fullScale) {
        const int bits = m_dataBits;
        const double M = std::ldexp(1.0, bits - 1) - 1.0;
        const int32_t offset = bits <= 8 ? 0 : int32_t(uint32_t(1) << (bits - 1));
        const int n = m_channels < 8 ? m_channels : 8;
        for (int c = 0; c < n; ++c) {
            const double up = double(int32_t(m_maximum[c])) - double(offset);
            const double down = double(int32_t(m_minimum[c])) - double(offset);
            // A side at the offset itself sets no bound; with neither the values stay as they are.
            double scale = 0;
            bool any = false;
            if (up != 0) {
                scale = std::fabs(M / up);
                any = true;
            }
            if (down != 0) {
                const double q = std::fabs((M + 1.0) / down);
                scale = any ? std::min(scale, q) : q;
                any = true;
            }
            m_scale[c] = any && scale > 0 ? scale : 1.0;
        }
    }
}

void VoPCM::latchEdge(PcmSlotState &s, bool cs, bool sd, int64_t position)
{
    m_position = position;
    // Keeps the CS levels of the last three latching edges, newest in bit 0, for modes A and B to
    // match as a pattern.
    m_history = ((m_history << 1) | (cs ? 1u : 0u)) & 7;
    switch (m_mode) {
    case 0: stepModeA(s, cs, sd); break;
    case 1: stepModeB(s, cs, sd); break;
    default: stepModeMultiple(s, cs, sd); break;
    }
}

void VoPCM::frameStart(PcmSlotState &s)
{
    s.inFrame = true;
    s.needStart = true;
    s.slot = 0;
    // Only the first two starts are kept; their distance is the frame period that finishRun turns
    // into the rate.
    if (!m_firstSeen) {
        m_firstStart = m_position;
        m_firstSeen = true;
    } else if (!m_secondSeen) {
        m_secondStart = m_position;
        m_secondSeen = true;
    }
}

void VoPCM::assembleBit(PcmSlotState &s, bool sd)
{
    if (s.needStart) {
        m_sampleStart = m_position;
        s.needStart = false;
    }
    ++s.bitCount;
    // Bits always enter highest first; closeSample reverses the finished word when the data is LSB
    // first.
    s.value = (s.value << 1) | (sd ? 1u : 0u);
}

void VoPCM::writeBlank()
{
    const uint32_t words[2] = {kBlank, 0};
    AddRecords(words, 2, m_position);
}

// The frame begins on the edge after a pulse one clock wide: history 2 is low, high, low, and 5
// the same for an active-low pulse. That edge already carries the first bit.
void VoPCM::stepModeA(PcmSlotState &s, bool cs, bool sd)
{
    const bool active = cs != s.startLow;
    if (m_history == (s.startLow ? 5u : 2u))
        frameStart(s);
    if (!s.inFrame) {
        // needStart is cleared with the blank, so a gap gets one record however many clocks it
        // lasts.
        if (s.needStart) {
            writeBlank();
            s.needStart = false;
            m_sampleStart = m_position;
        }
        return;
    }
    assembleBit(s, sd);
    if (active) {
        // The next frame's pulse: its bit is the last one of this frame.
        if (s.bitCount == s.bits)
            emitSample(s);
        else
            padSample(s);
        s.inFrame = false;
    } else if (s.bitCount == s.bits) {
        emitSample(s);
    }
}

// The frame begins on the edge that first sees CS active after two inactive ones (history 1, or 6
// when active low), and that edge carries the first bit. The length of the pulse does not matter.
void VoPCM::stepModeB(PcmSlotState &s, bool cs, bool sd)
{
    (void)cs;
    if (m_history == (s.startLow ? 6u : 1u)) {
        if (s.inFrame) {
            // The new frame came early: the open slot is closed as invalid before frameStart
            // resets the slot number.
            padSample(s);
            s.inFrame = false;
        }
        frameStart(s);
    }
    if (!s.inFrame) {
        if (s.needStart) {
            writeBlank();
            s.needStart = false;
            m_sampleStart = m_position;
        }
        return;
    }
    assembleBit(s, sd);
    if (s.bitCount == s.bits)
        emitSample(s);
}

void VoPCM::stepModeMultiple(PcmSlotState &s, bool cs, bool sd)
{
    const bool active = cs != s.startLow;
    if (s.needStart) {
        m_sampleStart = m_position;
        s.needStart = false;
        if (!s.inFrame)
            writeBlank();
    }
    if (!s.inFrame) {
        // The edge that sees the pulse only opens the frame; its data bit is not taken, and the
        // first bit comes with the next edge.
        if (active)
            frameStart(s);
        return;
    }
    if (active) {
        // A pulse inside the frame starts it again; a first start seen alone was this pulse's.
        // (The first step of this edge has set the sample start of a slot without bits here.)
        s.inFrame = true;
        if (m_firstSeen && !m_secondSeen)
            m_firstSeen = false;
        // Must precede the slot reset, because the record carries the number of the slot that was
        // cut.
        padSample(s);
        s.needStart = true;
        s.slot = 0;
        writeBlank();
        return;
    }
    assembleBit(s, sd);
    if (s.bitCount == s.bits)
        emitSample(s);
}

void VoPCM::trackMinMax(const PcmSlotState &s)
{
    // The arrays have eight entries, and unlimited slot numbers would fold onto them.
    if (s.channels > 8)
        return;
    const int c = s.slot & 7;
    if (s.value > m_maximum[c])
        m_maximum[c] = s.value;
    if (s.value < m_minimum[c])
        m_minimum[c] = s.value;
}

// The order matters: the value is reversed before it is tracked and stored, and the code is made
// before the slot advances. After the last counted channel the frame closes and waits for a new
// start; unlimited slots keep counting until a pulse.
void VoPCM::closeSample(PcmSlotState &s, bool invalid)
{
    if (m_lsbFirst)
        s.value = ReverseBits(s.value);
    trackMinMax(s);
    s.code = MakeCode(s, invalid, 1, 0);
    const uint32_t words[2] = {s.code, s.value};
    AddRecords(words, 2, m_sampleStart);
    ++s.slot;
    s.needStart = true;
    s.value = 0;
    s.bitCount = 0;
    if (s.channels <= 8 && s.slot >= s.channels) {
        s.inFrame = false;
        s.slot = 0;
    }
}

void VoPCM::emitSample(PcmSlotState &s) { closeSample(s, false); }

void VoPCM::padSample(PcmSlotState &s)
{
    // A slot cut before its first bit stands where it was cut, not at the previous slot's start.
    if (s.needStart) {
        m_sampleStart = m_position;
        s.needStart = false;
    }
    const int missing = s.bits - s.bitCount;
    // Missing bits become zeros on the right: 101 read out of 8 gives A0h, or 05h after the
    // LSB-first reversal. A 32-bit slot with no bits read would need a shift by 32, so it is set
    // to 0 directly.
    s.value = missing >= 32 ? 0 : uint32_t(uint64_t(s.value) << missing);
    s.bitCount = s.bits;
    closeSample(s, true);
}
