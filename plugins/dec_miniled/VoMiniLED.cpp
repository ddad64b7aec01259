/*
 * Decodes DCLK, LE and data samples into coded records with end positions. RunDecode checks the
 * input, resets the stores, sets one cursor on the three channels and hands it to commandPass or
 * dataPass, depending on the mode. Both passes walk level changes in batches and write through
 * add, which relies on m_last and on the first position RunDecode stores. Where several lines
 * change on one sample, DCLK is handled first, and the results depend on that order.
 */
#include "plugins/dec_miniled/VoMiniLED.h"

#include "plugins/dec_miniled/MiniLedSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

namespace {

// The data edges since a DCLK edge, at most 32; past that the present level is taken as it is.
struct EdgeList {
    int64_t at[32];
    int count = 0;
    bool overflowed = false;
    void Restart()
    {
        count = 0;
        overflowed = false;
    }
    void Add(int64_t position)
    {
        if (count < 32)
            at[count++] = position;
        else
            overflowed = true;
    }
    // The level at t: the present level flipped once for every edge after t.
    bool LevelAt(int64_t t, bool present) const
    {
        if (overflowed)
            return present;
        bool level = present;
        // With the level high now and edges at 100 and 120, t = 110 has one later edge, so it
        // reads low. An edge exactly at t counts as already taken.
        for (int k = 0; k < count; ++k)
            if (at[k] > t)
                level = !level;
        return level;
    }
};

} // namespace

int64_t VoMiniLED::DelaySamples(const _PLUGINCFG *cfg)
{
    static const unsigned __int128 kUnits[4] = {1, 1000, 1000000, 1000000000};
    const unsigned __int128 magnitude = MiniLed::kDelayMagnitude.get(cfg);
    const unsigned __int128 product = magnitude * kUnits[MiniLed::kDelayUnit.get(cfg) & 3] * cfg->u64SampleRate;
    // Adding 999999999 rounds up: 12 ns at 200 MHz is 2.4 samples and becomes 3.
    unsigned __int128 samples = (product + 999999999) / 1000000000;
    const unsigned __int128 cap = static_cast<unsigned __int128>(1) << 40;
    if (samples > cap)
        samples = cap;
    const int64_t d = int64_t(samples);
    return MiniLed::kDelayNegative.get(cfg) ? -d : d;
}

bool VoMiniLED::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_dclk = cfg->iChannelMap[0];
    m_le = cfg->iChannelMap[1];
    m_data = cfg->iChannelMap[2];
    if (!ChannelsUsable(cfg, 3))
        return false;
    ResetStores();
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange range = MiniLed::Range(cfg);
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    cursor->AddChannel(m_dclk);
    cursor->AddChannel(m_le);
    cursor->AddChannel(m_data);
    m_range = range;
    // The first record starts at 0, and this entry keeps the positions one ahead of the codes.
    // m_last has to go back to 0 too, or add would hold new records at the previous run's last
    // position.
    Positions().Append(0);
    m_last = 0;
    if (MiniLed::CommandMode(cfg))
        commandPass(*cursor);
    else
        dataPass(*cursor);
    cursor->Destroy();
    return true;
}

int64_t VoMiniLED::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    return Positions().Count() - 1;
}

void VoMiniLED::add(uint32_t code, int64_t endPosition)
{
    // Records never end before the one before them.
    endPosition = std::max(endPosition, m_last);
    Codes().Append(code);
    Positions().Append(endPosition);
    m_last = endPosition;
}

void VoMiniLED::commandPass(SampleCursor &cursor)
{
    const bool both = MiniLed::FamilyOf(m_cfg) == MiniLed::kMbi;
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    const ChannelBit dclkAt(m_dclk), leAt(m_le);
    bool dclk = dclkAt.In(word), le = leAt.In(word);
    const ChangeBit dclkBit(m_dclk), leBit(m_le);
    int64_t start = m_range.start;
    uint32_t count = 0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_range.start, m_range.end, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool d = dclkBit.In(batch[i]), l = leBit.In(batch[i]);
            bool rose = false;
            if (d != dclk) {
                rose = d;
                if (d || both) {
                    if (count == 0)
                        start = pos;
                    if (count < 0xFFFFFFFFu)
                        ++count;
                }
                dclk = d;
            }
            if (l != le) {
                // DCLK was handled above, so an edge on the sample where LE rises is cleared here
                // and not counted.
                if (l) {
                    start = pos;
                    count = 0;
                } else {
                    // A DCLK rise on the sample where LE falls was just counted and is taken back.
                    if (rose && count > 0)
                        --count;
                    add(kSeparator, start);
                    // The count is held at 255, so 300 edges are stored as 0xB00000FF and the
                    // count can't run into the kind bits.
                    add(kCommand | std::min<uint32_t>(count, 0xFF), pos);
                }
                le = l;
            }
        }
        // A long command capture can still be stopped.
        if (!progress.Step(batch[n - 1].position))
            return;
    }
    add(kSeparator, m_range.end);
}

void VoMiniLED::dataPass(SampleCursor &cursor)
{
    const int gclk = int(std::min<uint32_t>(MiniLed::kGclk.get(m_cfg), 3));
    const int64_t h = int64_t(1) << gclk << (MiniLed::kDdr.get(m_cfg) ? 1 : 0);
    const int f = int(MiniLed::kDataEdge.get(m_cfg));
    const int size = MiniLed::WordSize(m_cfg);
    const bool skipOption = MiniLed::kSkip.get(m_cfg);
    const uint32_t skipCount = MiniLed::kSkipCount.get(m_cfg);
    int64_t delay = DelaySamples(m_cfg);

    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    const ChannelBit dclkAt(m_dclk), leAt(m_le), dataAt(m_data);
    bool dclk = dclkAt.In(word), le = leAt.In(word), data = dataAt.In(word);
    const ChangeBit dclkBit(m_dclk), leBit(m_le), dataBit(m_data);
    add(kSeparator, 0);

    enum class State { kWaiting, kSampling, kSkipping } state = State::kWaiting;
    const bool idle = f == 1; // DCLK's idle level: low for the rising data edge
    bool skipFirst = false;
    EdgeList sinceEdge, sinceFall;
    int64_t lastDclkEdge = 0;
    uint32_t bits = 0, value = 0;
    bool wordWaiting = false;
    uint32_t waitingWord = 0;
    bool anyWord = false, startPending = true, delayWritten = false;
    uint32_t skipEdges = 0;
    int64_t lastB0 = 0, lastBf = 0, lastD = delay;
    auto startSampling = [&] {
        state = State::kSampling;
        bits = 0;
        value = 0;
        skipFirst = f == 1;
    };
    if (dclk == idle)
        startSampling();

    auto processEdge = [&](int64_t s) {
        const int64_t g = lastDclkEdge;
        // Position 0 means no DCLK edge has been seen yet, so there is no interval to cut.
        if (g <= 0)
            return;
        const int64_t span = s - g;
        const int64_t slot = span / h;
        // The delay is held to one slot either way, and as the lambda works on the pass's own
        // variable, a reduced delay also holds for later intervals.
        if (delay > slot)
            delay = slot;
        else if (delay < -slot)
            delay = -slot;
        // With several slots every second one is sampled: x4 with DDR makes h = 8, and f = 1 then
        // takes slots 1, 3, 5 and 7.
        const int kFirst = h == 1 ? 0 : f, step = h == 1 ? 1 : 2;
        // Scaling the whole span keeps rounding from adding up: span 10 with h = 4 gives 0, 2, 5,
        // 7, where steps of the rounded slot would give 0, 2, 4, 6.
        auto boundary = [&](int64_t k) { return g + int64_t((__int128(k) * span) / h); };
        lastB0 = boundary(0);
        lastBf = boundary(f);
        lastD = delay;
        for (int64_t k = kFirst; k < h; k += step) {
            // A full word waits until another slot is read, since its record needs an end
            // position.
            if (wordWaiting) {
                add(kData | waitingWord, boundary(kFirst) + delay);
                wordWaiting = false;
            }
            if (h > 2 && skipFirst) {
                skipFirst = false;
                continue;
            }
            skipFirst = false;
            const int64_t t = boundary(k) + delay;
            // Taken before the first word: the delay record, if there is one, ends a sample before
            // t and the separator at t, so the word starts where its first bit is sampled.
            if (startPending && bits == 0 && !anyWord) {
                if (delay != 0 && !delayWritten) {
                    const uint32_t d = uint32_t(std::min<int64_t>(delay < 0 ? -delay : delay, 0xFFFF));
                    add((delay < 0 ? kNegativeDelay : kDelay) | d, t - 1);
                    delayWritten = true;
                }
                add(kSeparator, t);
                startPending = false;
            }
            const int i = int(bits);
            const bool firstHalf = h == 1 || (i % h) < h / 2;
            // sinceFall reaches back to the last DCLK fall, sinceEdge just to the last DCLK edge
            // of either direction.
            const EdgeList &list = (f == 0) == firstHalf ? sinceFall : sinceEdge;
            const bool level = list.LevelAt(t, data);
            if (level)
                value |= 1u << (size - 1 - i);
            if (++bits == uint32_t(size)) {
                waitingWord = value;
                wordWaiting = true;
                anyWord = true;
                bits = 0;
                value = 0;
            }
        }
    };

    ProgressGate progress = ProgressGate::Pass(m_cfg, m_range.start, m_range.end, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool d = dclkBit.In(batch[i]), l = leBit.In(batch[i]), x = dataBit.In(batch[i]);
            if (d != dclk) {
                // The DCLK edge first, with the data level and edges as they were before it.
                if (state == State::kSkipping && d && ++skipEdges == skipCount + 1) {
                    // Bits left here belong to an unfinished word, which startSampling drops. A
                    // count other than 0 also means the held word is already written, so the
                    // separator can't get ahead of it.
                    if (bits != 0 && anyWord)
                        add(kSeparator, pos);
                    startPending = true;
                    state = State::kWaiting;
                }
                if (state == State::kWaiting && d == idle)
                    startSampling();
                // With one slot, half of the edges are used: for rising-edge data the fall closes
                // the interval that began at the rise, and slot 0 is that rise.
                if (state == State::kSampling && (h > 1 || (f == 0 ? !d : d)))
                    processEdge(pos);
                dclk = d;
                lastDclkEdge = pos;
                sinceEdge.Restart();
                if (!d)
                    sinceFall.Restart();
            }
            if (l != le) {
                // As DCLK went first, a DCLK rise on this same sample isn't counted. With a skip
                // count of 2, the third later rise ends the skip.
                if (l && skipOption) {
                    state = State::kSkipping;
                    skipEdges = 0;
                }
                le = l;
            }
            if (x != data) {
                sinceEdge.Add(pos);
                sinceFall.Add(pos);
                data = x;
            }
        }
        if (!progress.Step(batch[n - 1].position))
            return;
    }
    // No later slot will close the held word, so it ends at slot f of the last interval processed,
    // moved by the delay used there.
    if (wordWaiting)
        add(kData | waitingWord, lastBf + lastD);
    (void)lastB0;
    add(kSeparator, m_range.end);
}
