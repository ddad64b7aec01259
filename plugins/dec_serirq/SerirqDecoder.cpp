/*
 * Turns the clock and data lines into paired entries in two stores, positions and codes. RunDecode
 * walks the changes of both lines, samples data at each falling clock edge and hands the sample to
 * one of three step methods, chosen by m_frame. The steps write through appendPair, and take back
 * what proved wrong with dropLastPair and backtrack. Both stores must grow and shrink together,
 * because the result counts as good only when their lengths match.
 */
#include "plugins/dec_serirq/SerirqDecoder.h"

#include "plugins/dec_serirq/SerirqSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Serirq;

namespace {

// Low samples needed before the first high one: four make a start frame, three do not.
constexpr int kMinStartLows = 4;

} // namespace

bool SerirqDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_lastIsIdle = false;
    const uint32_t o = Options(cfg);
    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    // Without a start mark the range begins at sample 1. The swap below lets the marks stand in
    // either order.
    int64_t start = from ? SampleInfoWord(cfg, from) : 1;
    int64_t end = SampleInfoWord(cfg, to);
    if (start > end)
        std::swap(start, end);
    m_highActive = o & kHighActive;
    const int32_t clockChannel = cfg->iChannelMap[0], dataChannel = cfg->iChannelMap[1];

    SampleCursor cursor;
    cursor.Init(cfg, start, end);
    cursor.ClearChannels();
    cursor.AddChannel(clockChannel);
    cursor.AddChannel(dataChannel);
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();

    // The opening Idle gives backtrack a pair to stop at.
    appendPair(0, kSerirqIdle, 0);
    m_index = m_frame = m_highest = 0;
    m_afterStop = false;
    m_frameStart = 0;
    const ChannelBit clock(clockChannel), data(dataChannel);
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    // Taken from the first word, so that a clock already low there does not count as a falling
    // edge.
    bool prevClock = clock.In(word);
    // Scales the walk to 0..500: 1,000,000 samples give a divisor of 2000. A range under 1000
    // samples gives 0, and the loop then reports no progress.
    const int64_t divisor = ((last - first) / 1000) * 2;
    int64_t p = first, lastPosition = first;
    bool stopped = false;
    while (cursor.NextChange(&p, word)) {
        // Leaves the loop without returning, so that the closing entry below is still written.
        if (PluginStopRequested(cfg)) {
            stopped = true;
            break;
        }
        if (divisor != 0)
            PluginStoreProgress(cfg, int32_t((p - first) / divisor));
        lastPosition = p;
        const bool level = clock.In(word);
        if (prevClock && !level) {
            const bool sample = data.In(word);
            if (m_frame == 0)
                startFrameStep(p, sample);
            else if (m_frame == kAfterStop)
                afterStopStep(p, sample);
            else
                frameStep(p, sample);
        }
        prevClock = level;
    }
    // A frame cut off by the range end becomes Idle from its first sample on.
    if (!stopped)
        appendPair(m_frameStart ? m_frameStart : lastPosition, kSerirqIdle, 0);
    PluginStoreProgress(cfg, 750);
    // Pairs keep both counts equal, so the closing entry adds one to each: 5 pairs end as 11
    // positions and 11 codes.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(last);
    Codes().Append(kSerirqIdle);
    return Codes().Count() == Positions().Count();
}

// The result counts entries, not pairs, and includes the closing Idle.
int64_t SerirqDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

// Callers may pass on the -1 of dropLastPair or backtrack: a negative position writes nothing. An
// Idle directly after an Idle is left out too.
void SerirqDecoder::appendPair(int64_t position, uint32_t id, uint32_t value)
{
    if (position < 0 || id > kSerirqIdle)
        return;
    if (Codes().Count() > 1) {
        if (id == kSerirqIdle && Codes().Get(Codes().Count() - 2) == kSerirqIdle)
            return;
        // A later pair at the same position replaces the earlier one.
        while (Codes().Count() >= 2 && Positions().Last() == position)
            dropLastPair();
    }
    Positions().Append(position);
    Positions().Append(position);
    Codes().Append(id);
    // With stop mode 1, pattern 7 is stored as 0x107.
    Codes().Append(uint32_t(m_stopMode & 1) << 8 | (value & 0xFF));
    m_lastIsIdle = id == kSerirqIdle;
}

int64_t SerirqDecoder::dropLastPair()
{
    if (Positions().Count() < 2)
        return -1;
    const int64_t position = Positions().Last();
    for (int i = 0; i < 2; ++i) {
        Codes().DropLast();
        Positions().DropLast();
    }
    m_lastIsIdle = Codes().Count() >= 2 && Codes().Get(Codes().Count() - 2) == kSerirqIdle;
    return position;
}

// Returns the position of the earliest pair removed, where the caller puts an Idle. After Idle,
// Start, frame 1 and frame 2, it removes three pairs and returns the Start's position.
int64_t SerirqDecoder::backtrack()
{
    if (Positions().Count() < 2)
        return 0;
    // Nothing to remove: no position, so that the Idle that follows is not written over the
    // Stop or Idle that ends the stores.
    int64_t earliest = -1;
    while (Codes().Count() >= 2) {
        const uint32_t id = Codes().Get(Codes().Count() - 2);
        if (id == kSerirqStop || id == kSerirqIdle)
            break;
        earliest = dropLastPair();
    }
    return earliest;
}

void SerirqDecoder::startFrameStep(int64_t p, bool sample)
{
    if (!sample) {
        // The Start is written at the first low sample, before its length is known; the first high
        // sample confirms it or takes it back.
        if (m_index == 0)
            appendPair(p, kSerirqStart, 1);
        ++m_index;
        return;
    }
    // The high sample that ends the start frame is used up here; frame 1 begins at the next
    // falling clock edge.
    if (m_index >= kMinStartLows) {
        m_frame = 1;
    } else if (m_index == 0 && m_lastIsIdle) {
        // The idle line: replacing the last Idle by an Idle at its place changes nothing.
    } else {
        // A start frame of fewer than four low samples (or none) reads as Idle.
        const int64_t at = dropLastPair();
        // If an Idle stands before the dropped Start, appendPair leaves this one out and the short
        // start simply vanishes.
        appendPair(at, kSerirqIdle, 0);
    }
    m_index = 0;
}

void SerirqDecoder::frameStep(int64_t p, bool sample)
{
    if (m_index == 0) {
        m_frameStart = p;
        m_bits = sample;
        m_index = 1;
        return;
    }
    m_bits = m_bits << 1 | (sample ? 1u : 0u);
    if (m_index == 1) {
        m_index = 2;
        return;
    }
    // Only the newest three samples count. Samples 1, 0, 0 match no case and m_index stays 2; a
    // further 1 makes the pattern 001, a Stop placed at the first of the four.
    const uint32_t pattern = m_bits & 7;
    switch (pattern) {
    case 0:
    case 1:
        // Written before m_stopMode changes, so bit 8 of the Stop's own value still holds the
        // earlier mode; the pairs after it carry the new one.
        appendPair(m_frameStart, kSerirqStop, pattern);
        m_stopMode = pattern == 0 ? 1 : 0;
        m_index = 0;
        m_frameStart = 0;
        m_frame = kAfterStop;
        break;
    case 2:
    case 3:
        m_index = 0;
        m_frame = 0;
        m_frameStart = 0;
        appendPair(backtrack(), kSerirqIdle, 0);
        break;
    case 5:
    case 7:
        m_highest = std::max(m_highest, m_frame);
        // Identifier 33 is kSerirqStop, so a 33rd frame cannot be stored under its number; it
        // becomes Idle and the decoder waits for a new start.
        if (m_frame > 32) {
            m_frame = 0;
            appendPair(m_frameStart, kSerirqIdle, 0);
        } else {
            appendPair(m_frameStart, uint32_t(m_frame), pattern);
            ++m_frame;
        }
        m_index = 0;
        m_frameStart = 0;
        break;
    default:
        // 100 and 110: the window slides on by one sample, the frame start stays.
        break;
    }
}

void SerirqDecoder::afterStopStep(int64_t p, bool sample)
{
    if (!sample) {
        // The Stop is the last pair here, so backtrack returns -1 and nothing is written. This low
        // sample is not counted towards the next start frame.
        appendPair(backtrack(), kSerirqIdle, 0);
        m_index = 0;
        m_frame = 0;
        m_afterStop = false;
    } else if (m_afterStop) {
        // Two high samples in a row end the cycle, and the Idle begins at the second.
        appendPair(p, kSerirqIdle, 0);
        m_afterStop = false;
        m_index = 0;
        m_frame = 0;
    } else {
        m_afterStop = true;
        m_index = 0;
    }
}
