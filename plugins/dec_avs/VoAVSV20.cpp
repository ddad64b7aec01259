// The AVSBus 2.0 decoder: 48-bit frames that open with eight zeros on MData, a marker after
// every seven data bits, the target address; the slave's answer in the same frame when the
// master sends back to back, or as a frame of its own while MData stays idle; a prefix frame
// after a clock pause; answers cut by a new start field or by the end of the capture.
#include "plugins/dec_avs/VoAVS.h"

#include "plugins/dec_avs/AVSSettings.h"

#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace AVS;

namespace {

constexpr int kBits = 48;

// The first bit clocked becomes the highest: 1, 0, 1 gives 5. Entries are ORed in unmasked, so
// they must be 0 or 1, as Line::Add stores them.
uint32_t field(const uint8_t *bits, int from, int count)
{
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 1 | bits[from + i];
    return v;
}

// One field of a 48-bit frame: its first bit, its width and its code without the value.
struct Field {
    int first;
    int width;
    // The value is ORed into the low bits, which must therefore be clear here.
    uint32_t code;
};

// The slave frame's fields from bit 13 on, for a read answer and for any other answer.
const Field kReadTail[] = {{13, 2, 0xE0040000u}, {15, 1, 0x94000000u}, {16, 7, 0xE0050000u}, {23, 1, 0x94000000u},
                           {24, 7, 0xE0060000u}, {31, 1, 0x94000000u}, {32, 7, 0x91010000u}, {39, 1, 0x94000000u},
                           {40, 4, 0x91020000u}};
// The fields sit at the same bits as in kReadTail, so one loop can write either table. Here the 27
// bits between the markers are all reserved, in pieces of 2, 7, 7, 7 and 4 bits.
const Field kOtherTail[] = {{13, 2, 0x92010000u}, {15, 1, 0x94000000u}, {16, 7, 0x92020000u}, {23, 1, 0x94000000u},
                            {24, 7, 0x92030000u}, {31, 1, 0x94000000u}, {32, 7, 0x92040000u}, {39, 1, 0x94000000u},
                            {40, 4, 0x92050000u}};

// The bits of one frame with their falling edges. Clear resets just the count, so entries from
// count on may be left from an earlier frame and must not be read; bits after the 48th are
// ignored.
struct Line {
    uint8_t bits[kBits] = {};
    int64_t edges[kBits] = {};
    int count = 0;
    void Clear() { count = 0; }
    void Add(bool bit, int64_t at)
    {
        if (count < kBits) {
            bits[count] = bit ? 1 : 0;
            edges[count] = at;
            ++count;
        }
    }
};

} // namespace

bool VoAVS::DecodeV20()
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
    // Only the clock needs a starting level, since the data lines are looked at on falling edges
    // alone.
    bool clock = ChannelBit(cfg->iChannelMap[0]).In(word);

    enum class State { kHunting, kInFrame, kAfterFrame } state = State::kHunting;
    // master and slave fill together during a frame. answer takes the SData bits that follow a
    // full frame, until it is clear whether they are a frame of their own or the start of the next
    // one.
    Line master, slave, answer;
    int zeros = 0;
    int64_t frameStart = 0, intervalSum = 0, average = 0, previousFall = 0;
    // pause starts out true, so the first full slave frame is written with a prefix.
    bool havePrevious = false, pause = true;
    int previousCommand = -1; // the command of the frame before (-1: none)

    // The slave frame in `line`, answering `command`; prefixed: bits 0-6 as one prefix record.
    auto writeSlave = [&](const Line &line, int command, bool prefixed) {
        const uint8_t *b = line.bits;
        const int64_t *e = line.edges;
        write(0xA0000000u, e[0] - 1);
        if (prefixed) {
            write(0x54000000u | field(b, 0, 7), e[7]);
        } else {
            write(0x50000000u | field(b, 0, 2), e[2]);
            write(0x90000000u | field(b, 2, 5), e[7]);
        }
        write(0x20000000u | b[7], e[8]);
        write(0x30000000u | field(b, 8, 5), e[13]);
        // Any command but 3 takes the second table, and so does -1, when no command is known.
        const Field *tail = command == 3 ? kReadTail : kOtherTail;
        for (int f = 0; f < 9; ++f) {
            const Field &t = tail[f];
            write(t.code | field(b, t.first, t.width), e[t.first + t.width]);
        }
        // The check covers bits 0 to 43, markers included.
        const uint32_t check = field(b, 44, 3);
        write(0xB0000000u | check | (ComputeFrameCheck(b, 44) != check ? kMismatch : 0), e[47]);
        // No edge follows bit 47 within the frame, so its end is estimated by repeating the last
        // gap: edges at 4600 and 4700 give 4800.
        write(0x94000000u | b[47], e[47] + (e[47] - e[46]));
    };
    auto writeMaster = [&](const Line &line, int command) {
        const uint8_t *b = line.bits;
        const int64_t *e = line.edges;
        const uint32_t data = (command == 2 || command == 3) ? 0x80000000u : 0xE0000000u;
        // The table is built for each frame because the kind of the data pieces depends on the
        // command. The widths add up to 44, so the last field ends at e[44], the edge of the first
        // check bit.
        const Field fields[] = {{0, 8, 0x40000000u}, {8, 1, 0x93000000u}, {9, 4, 0x48000000u}, {13, 2, 0xF0000000u},
                                {15, 1, 0x94000000u}, {16, 1, 0xC0000000u}, {17, 4, 0xD0000000u},
                                {21, 2, 0x60010000u}, {23, 1, 0x94000000u}, {24, 2, 0x60020000u},
                                {26, 5, data | 0x10000u}, {31, 1, 0x94000000u}, {32, 7, data | 0x20000u},
                                {39, 1, 0x94000000u}, {40, 4, data | 0x30000u}};
        for (const Field &f : fields) {
            // The start field is eight zeros: its record carries no value.
            const uint32_t value = f.first == 0 ? 0 : field(b, f.first, f.width);
            write(f.code | value, e[f.first + f.width]);
        }
        const uint32_t check = field(b, 44, 3);
        write(0xB0000000u | check | (ComputeFrameCheck(b, 44) != check ? kMismatch : 0), e[47]);
        write(0x94000000u | b[47], e[47] + (e[47] - e[46]));
    };
    // An answer frame cut short, by a new start field (cut) or by the capture's end; `held`
    // of its bits were received.
    auto writeTruncated = [&](const Line &line, int held, int command, bool cut) {
        const uint8_t *b = line.bits;
        const int64_t *e = line.edges;
        const int64_t last = e[held - 1];
        // The step for ends that lie past the last bit: the last gap, else the average, else 1, so
        // it is positive in each case.
        int64_t interval = held >= 2 ? e[held - 1] - e[held - 2] : 0;
        if (interval <= 0)
            interval = average;
        if (interval < 1)
            interval = 1;
        // Bits not received count as 0 but keep their place: with 14 held and bit 13 set, the
        // two-bit field at 13 reads 2.
        auto value = [&](int first, int width) {
            uint32_t v = 0;
            for (int i = 0; i < width; ++i)
                v = v << 1 | (first + i < held ? b[first + i] : 0);
            return v;
        };
        // A field ends at the next field's first bit, or at the last bit received.
        auto endAt = [&](int next) { return next < held ? e[next] : last; };
        write(0xA0000000u, e[0] - 1);
        write(0x50000000u | value(0, 2), endAt(2));
        if (held > 2)
            write(0x90000000u | value(2, 5), endAt(7));
        if (held > 7)
            write(0x20000000u | b[7], endAt(8));
        // The status is written only when all five of its bits are there; the fields before and
        // after it are padded instead.
        if (held >= 13)
            write(0x30000000u | value(8, 5), endAt(13));
        const Field *tail = command == 3 ? kReadTail : kOtherTail;
        for (int f = 0; f < 9; ++f) {
            const Field &t = tail[f];
            if (t.first >= held)
                break;
            const int next = t.first + t.width;
            const bool marker = t.width == 1 && (t.code & 0xFF000000u) == 0x94000000u;
            // A marker that is the last bit received starts at `last` and would have no length, so
            // it is given one interval. With 16 bits held that is bit 15.
            const int64_t end = next < held ? e[next] : (marker ? last + interval : last);
            write(t.code | value(t.first, t.width), end);
        }
        // The record is marked as a mismatch in every case. After a cut its value is 0; at the
        // capture's end the bits received are kept, so 45 held with bit 44 set gives 4.
        uint32_t check = 0;
        if (!cut) {
            if (held == 47)
                check = field(b, 44, 3);
            else if (held > 44)
                check = value(44, 3);
        }
        const int64_t checkEnd = last + 4 * interval;
        write(0xB0000000u | check | kMismatch, checkEnd);
        write(0x94000000u | (held > 47 ? b[47] : 0), checkEnd + interval);
    };
    // frameStart must already hold the edge of the first of the eight zeros. The gap before the
    // frame is written here for MData only, as the slave writers add their own.
    auto startFrame = [&] {
        state = State::kInFrame;
        intervalSum = 0;
        if (!sdataMode)
            write(0xA0000000u, frameStart);
    };

    ProgressGate progress = ProgressGate::Pass(cfg, m_firstSample, m_lastSample, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool clk = clockBit.In(c);
            const bool fall = clock && !clk;
            clock = clk;
            if (!fall)
                continue;
            const int64_t now = c.position;
            const bool m = mBit.In(c), s = sBit.In(c);
            // This must come before previousFall moves on. average is 0 until a frame has
            // completed, which keeps the test off. With an average of 100 a gap of 301 samples
            // sets pause and 300 does not; it then holds until the next full frame uses it.
            if (average > 0 && havePrevious && now - previousFall > 3 * average)
                pause = true;

            switch (state) {
            case State::kHunting:
                // A 1 breaks the run, so a frame begins at the first of eight zeros in a row.
                // SData is collected in step, because those bits are already the slave's first
                // eight.
                if (m) {
                    zeros = 0;
                } else {
                    if (zeros == 0) {
                        frameStart = now;
                        master.Clear();
                        slave.Clear();
                    }
                    master.Add(false, now);
                    slave.Add(s, now);
                    if (++zeros == 8)
                        startFrame();
                }
                break;
            case State::kInFrame: {
                // count is taken before this bit is added, so 9 to 47 covers the 39 gaps from bit
                // 8 to bit 47. The division by 39 below depends on these limits.
                if (master.count >= 9 && master.count < kBits)
                    intervalSum += now - previousFall;
                master.Add(m, now);
                slave.Add(s, now);
                if (master.count == kBits && slave.count == kBits) {
                    average = intervalSum / 39;
                    const int command = int(field(master.bits, 13, 2));
                    if (sdataMode)
                        writeSlave(slave, previousCommand, pause);
                    else
                        writeMaster(master, command);
                    pause = false;
                    previousCommand = command;
                    state = State::kAfterFrame;
                    answer.Clear();
                    zeros = 0;
                }
                break;
            }
            case State::kAfterFrame: {
                if (m) {
                    zeros = 0;
                } else {
                    if (zeros == 0)
                        frameStart = now;
                    ++zeros;
                }
                answer.Add(s, now);
                const int k = answer.count;
                // Eight zeros in eight edges mean MData has been 0 since the frame ended. The bits
                // gathered in answer are moved over with their edges, so the new frame loses none.
                if (zeros == 8 && k == 8) {
                    // The master started its next frame at once: the answer belongs to it.
                    master.Clear();
                    slave.Clear();
                    for (int b = 0; b < 8; ++b) {
                        master.Add(false, answer.edges[b]);
                        slave.Add(answer.bits[b], answer.edges[b]);
                    }
                    startFrame();
                } else if (zeros == 8 && k >= 9 && k <= 47) {
                    // A new start field cuts the answer frame short.
                    if (sdataMode && k - 8 >= 2)
                        writeTruncated(answer, k - 8, previousCommand, true);
                    master.Clear();
                    slave.Clear();
                    for (int b = k - 8; b < k; ++b)
                        master.Add(false, answer.edges[b]);
                    // With -1 the next full slave frame is read through kOtherTail and not as the
                    // answer to the earlier command.
                    previousCommand = -1;
                    startFrame();
                } else if (k == kBits) {
                    // An answer in a frame of its own is written without a prefix whatever pause
                    // says, and pause is left for the next full master frame.
                    if (sdataMode)
                        writeSlave(answer, previousCommand, false);
                    state = State::kHunting;
                    zeros = 0;
                }
                break;
            }
            }
            previousFall = now;
            havePrevious = true;
        }
    }
    // The range ended before the answer had its 48 bits, so the bits held so far are written as a
    // truncated frame.
    if (state == State::kAfterFrame && sdataMode && answer.count >= 2)
        writeTruncated(answer, answer.count, previousCommand, false);
    // The rest of the range has no label, and the extra code matches the last position, as in
    // DecodeV1x.
    write(0xA0000000u, m_lastSample);
    Codes().Append(0xA0000000u);
    return true;
}
