/*
 * Turns the level changes of one channel into caption records. Decode fixes the range and the bit
 * timing, then pulseMachine takes each pulse through idle, run-in and start, and SliceBits cuts
 * the pulses after that into two characters of seven data bits and a parity bit. The state, bit
 * index and partial character live in members because a character usually spans several pulses.
 */
#include "plugins/dec_cc/VoCC.h"

#include "plugins/dec_cc/CcSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace Cc {

namespace {

// The run-in: seven cycles of high and low, the thirteen pulses before the start bits.
constexpr int kRunInPattern[] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, -1};
constexpr double kBitSeconds = 1.986e-6;
constexpr int64_t kLongPulseUnits = 32;

} // namespace

void VoCC::Emit(uint32_t code, int64_t position)
{
    AddRecord(code, position);
    // Remembered so that a run of long pulses stores a single idle record.
    m_lastIdle = (code & 0xFFFF) == kIdle;
}

bool VoCC::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    // The host's stop word is the host's: a stop asked before the decode still ends it.
    if (Codes().Count() != 0)
        ResetStores();
    const uint32_t from = Cc::kRangeFrom.get(cfg), to = Cc::kRangeTo.get(cfg);
    m_first = from == 0 ? 1 : CaptureMark(cfg, from);
    m_last = CaptureMark(cfg, to);
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, m_first, m_last);
    cursor->ClearChannels();
    cursor->AddChannel(m_channel);
    const int64_t rate = int64_t(cfg->u64SampleRate);
    const int64_t period = int64_t(cursor->EstimateBitPeriod(m_channel, rate));
    if (period <= 0 || rate <= 0)
        return false;
    // A period longer than the rate gives 0 here, which must be caught before it divides below.
    const int64_t bitRate = rate / period;
    if (bitRate <= 0)
        return false;
    m_unitSamples = rate / bitRate;
    if (m_unitSamples <= 0)
        return false;
    // Bit positions use the unrounded width so that errors don't add up: at 50 MS/s it is 99.3
    // samples, so bit 10 lies at 993, where the rounded 99 would give 990.
    m_bitSamplesExact = double(rate) * kBitSeconds;
    m_bitSamples = int32_t(m_bitSamplesExact + 0.5);
    pulseMachine(*cursor);
    return Codes().Count() != 0 && Codes().Count() == Positions().Count();
}

void VoCC::pulseMachine(SampleCursor &cursor)
{
    const int64_t first = cursor.RangeStart(), end = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(first, word))
        return;
    int64_t previous = first;
    bool level = SampleCursor::Bit(word, m_channel);
    m_state = kStateIdle;
    m_lastIdle = false;
    // Progress ends near 500: a range of 1,000,000 samples gives d = 2000. Below 1000 samples d is
    // 0 and progress is skipped.
    const int64_t d = ((end - first) / 1000) * 2;
    // (position - first) / d, stored when higher and at most 1000; the gate keeps the division
    // off the walk.
    ProgressGate progress(m_cfg, first, 1, d != 0 ? d : 1, 0, 1000);
    // length / unit >= kLongPulseUnits, as a length.
    const int64_t longPulse = m_unitSamples <= INT64_MAX / kLongPulseUnits ? kLongPulseUnits * m_unitSamples : INT64_MAX;
    const uint32_t *stop = m_cfg->pStopWord;
    const ChangeBit bit(m_channel);
    ChangeBatch batch(cursor);
    int64_t position;
    const CursorChange *c;
    while (batch.Next(&position, &c)) {
        if (PluginLoadStopWord(stop) != 0)
            return;
        if (d != 0)
            progress.At(position);
        // A change closes the pulse that began at the previous one, so the pulse has the level
        // from before this change.
        const int64_t start = previous, length = position - previous;
        const bool pulseLevel = level;
        previous = position;
        level = bit.In(*c);
        if (length == 0)
            continue;
        // Data and parity are exempt because their pulses belong to SliceBits; in the other states
        // a long pulse drops a partial run-in or start.
        if (m_state != kStateData && m_state != kStateParity && length >= longPulse) {
            m_state = kStateIdle;
            if (!m_lastIdle)
                Emit(kIdle, start);
            continue;
        }
        switch (m_state) {
        case kStateIdle:
            m_patternIndex = 0;
            [[fallthrough]];
        case kStateRunIn:
            // Only the level is compared here. A low pulse while idle matches nothing and leaves
            // the state idle, so the run-in begins on a high.
            if (int(pulseLevel) == kRunInPattern[m_patternIndex]) {
                m_state = kStateRunIn;
                if (m_patternIndex == 0)
                    m_runInStart = start;
                // The record waits for the thirteenth match but carries the first pulse's
                // position, so an incomplete run-in stores nothing.
                if (kRunInPattern[++m_patternIndex] == -1) {
                    Emit(kRunIn, m_runInStart);
                    m_state = kStateStart;
                    m_startPulses = 0;
                }
            }
            break;
        case kStateStart:
            // The start record is placed at the first pulse after the run-in, though it is stored
            // only once a high pulse arrives.
            if (m_startPulses++ == 0)
                m_startPosition = start;
            if (pulseLevel) {
                Emit(kStart, m_startPosition);
                m_state = kStateData;
                m_bitIndex = 0;
                m_characters = 0;
                // The rest of this high pulse after its first bit period holds data bits.
                if (double(length - m_bitSamples / 2) > m_bitSamplesExact)
                    SliceBits(start + int64_t(m_bitSamplesExact), length - int64_t(m_bitSamplesExact), true);
            }
            break;
        default: SliceBits(start, length, pulseLevel); break;
        }
    }
}

// Cuts one pulse into bits of level v. It takes at least one bit, then another while the length
// less half a bit exceeds the bits already taken: at 99.3 samples a bit, 298 samples leave 249,
// which is above 99.3 and 198.6 but not 297.9, so three bits.
void VoCC::SliceBits(int64_t s, int64_t length, bool v)
{
    for (int64_t k = 0;;) {
        const int64_t p = s + int64_t(double(k) * m_bitSamplesExact);
        if (m_state == kStateParity) {
            // Parity is odd: the result is 1 when the eight bits hold an odd number of ones. 0x41
            // has two, so it needs a parity bit of 1 to pass.
            m_parity = uint8_t(m_parity ^ uint8_t(v));
            Emit(kParity + uint32_t(m_parity) * 65536, p);
            ++m_characters;
            m_state = kStateData;
            m_bitIndex = 0;
        } else if (m_state == kStateData) {
            if (m_bitIndex == 0) {
                m_charStart = p;
                m_parity = 0;
                m_charValue = 0;
            }
            if (v) {
                // The first bit received is the lowest.
                m_charValue = uint8_t(m_charValue | (1u << m_bitIndex));
                m_parity ^= 1;
            }
            if (++m_bitIndex == 7) {
                // Stored after the seventh bit, at the position of the first.
                Emit(kData + uint32_t(m_charValue) * 65536, m_charStart);
                m_state = kStateParity;
            }
        }
        ++k;
        if (double(length - m_bitSamples / 2) > double(k) * m_bitSamplesExact) {
            // The pulse outlasts the second parity bit: idle starts at the next bit position and
            // the remainder is not sliced.
            if (m_characters >= 2) {
                m_state = kStateIdle;
                Emit(kIdle, s + int64_t(double(k) * m_bitSamplesExact));
                return;
            }
            continue;
        }
        // The pulse ended with the second parity bit, so no idle record is stored here; the next
        // long pulse adds it.
        if (m_characters == 2)
            m_state = kStateIdle;
        return;
    }
}

int64_t VoCC::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // A failed decode or an empty store returns 0 before PublishStores is reached.
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

} // namespace Cc
