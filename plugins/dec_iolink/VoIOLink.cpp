#include "plugins/dec_iolink/VoIOLink.h"

#include "plugins/dec_iolink/IOLinkSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kProgressSteps[5] = {0, 166, 333, 500, 1000};

// The character being read and what the pass knows of the line.
struct Walk {
    enum State { kIdleState, kStartState, kDataState, kParityState, kStopState };
    State state = kIdleState;
    bool level = false;       // the line's level after the last edge
    int64_t prevEdge = 0;
    double lastEnd = 0;       // where the last character ended (its stop cell's centre)
    double lastStop = 0;      // the last stop cell's centre
    uint32_t side = 0;        // the side flags: device, message start
    int64_t startEdge = 0;
    double startCentre = 0, stopCentre = 0;
    double nextCentre = 0;    // the centre of the next data cell (start centre + (bit + 1) bit times)
    double parityCentre = 0;  // start centre + (data bits + 1) bit times
    uint32_t value = 0;
    int bit = 0, ones = 0;
    bool parityError = false;
    uint32_t idleCode = 0;    // the idle record before the character, written once its start bit holds
    int masterOctets = -1;    // the master message's octets so far (-1: no message opened yet)
    uint32_t mc = 0, ckt = 0; // its first two
};

} // namespace

namespace {

// A character's data record (code: the kind, data bits and value) at its first data cell, its
// parity record at the parity cell (parityCell 0: none) and its stop record at cell f.
[[gnu::noinline]] void characterRecords(CodeStore &codes, PositionStore &positions, uint32_t code, uint32_t side,
                                        bool parityError, bool stopError, double start, double t, int parityCell,
                                        double f)
{
    const uint32_t parity = parityError ? VoIOLink::kMessageStart : 0;
    const uint32_t stop = stopError ? VoIOLink::kStopError : 0;
    codes.Append(code | side | parity | stop);
    positions.Append(TruncToInt64(start + t));
    if (parityCell) {
        codes.Append(VoIOLink::kParity | side | parity);
        positions.Append(TruncToInt64(start + parityCell * t));
    }
    codes.Append(VoIOLink::kStop | side | stop);
    positions.Append(TruncToInt64(start + f * t));
}

// Whether a gap of `gap` bit times (from the last stop cell's centre to a start edge, so that an
// idle bit measures 1.5) after a master message of `octets` octets opens the device's reply. The
// device answers 1 to 10 bit times after the master's last stop bit, the master's own octets
// follow each other within 1. A message whose length its MC and CKT give (a type 0 or type 1
// read: MC and CKT; a type 0 write: one octet more) is whole once it has them: an idle of a bit,
// less a quarter for the sampling and the two clocks, opens the reply. A type 1 write (two
// octets or more) or a type 2 message (process data of a length the line does not say) may go
// on: only an idle longer than the master's own may.
bool opensReply(int octets, uint32_t mc, uint32_t ckt, double gap)
{
    if (octets < 2)
        return false;
    const bool read = (mc & 0x80) != 0;
    const uint32_t type = (ckt >> 6) & 3;
    const int fixed = type <= 1 && read ? 2 : type == 0 ? 3 : 0;
    const int least = fixed ? fixed : type == 1 ? 4 : read ? 2 : 3;
    if (octets < least)
        return false;
    return octets == fixed ? gap >= 1.25 : gap > 1.75;
}

} // namespace

bool VoIOLink::Progress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t position, int stage)
{
    if (PluginStopRequested(cfg) || first == last)
        return false;
    const int s = std::clamp(stage, 0, 3);
    ProgressGate(cfg, first, kProgressSteps[s + 1], last - first, kProgressSteps[s], 1000, 1000).At(position);
    return true;
}

void VoIOLink::Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const int from = IOLink::RangeStart(cfg), to = IOLink::RangeEnd(cfg);
    // Only the seven positions of the cursor table exist; other choices mean head and tail.
    int64_t a = from >= 1 && from <= 6 ? CaptureMark(cfg, uint32_t(from)) : 0;
    int64_t b = CaptureMark(cfg, to >= 1 && to <= 6 ? uint32_t(to) : 0);
    if (a >= b)
        std::swap(a, b);
    *first = a;
    *last = b;
}

int VoIOLink::DecodeBytes(_PLUGINCFG *cfg, const UartFrameParams &format)
{
    SampleCursor *cursor = Cursor();
    const double t = BitLength(cfg->u64SampleRate, format.bitRate);
    const int d = int(format.dataBits);
    if (!cursor || !(t > 0) || !std::isfinite(t) || d < 1 || d > 16)
        return 0;
    const int parityMode = format.parity >= 0 && format.parity <= 4 ? int(format.parity) : 0;
    const int p = parityMode ? 1 : 0;
    const double f = d + 1 + p;     // bit cells before the stop bit
    const double h = f + 0.5;       // the stop cell's centre after the start edge, in bit times
    const bool idleHigh = format.idleLevel >= 0.5;
    const bool startLevel = !idleHigh;
    const double timeoutGap = (IOLink::TransmissionTimeout(cfg) + 1) * t;
    const double responseGap = (IOLink::ResponseTime(cfg) + 1) * t;
    const double longIdle = 30 * t;
    // round(gap / t) >= 1.5 h: a gap of this many samples ends whatever the character was.
    const double resyncGap = std::ceil((std::ceil(1.5 * h) - 0.5) * t);
    const int64_t resyncSamples = resyncGap < 9.2e18 ? int64_t(resyncGap) : INT64_MAX;
    const uint32_t dataCode = kDataRecord | uint32_t(d - 4) << 20;
    const double invT = 1.0 / t;
    // (k + 1) bit times: the centre of data cell k (and of the parity cell, k = d) after the start
    // bit's centre, as each character's tests compute them.
    double cellOffset[18];
    for (int k = 0; k <= d + 1; ++k)
        cellOffset[k] = k * t;

    int64_t first = 0, last = 0;
    Range(cfg, &first, &last);
    const int32_t channel = cfg->iChannelMap[0];
    cursor->Init(cfg, first, last);
    cursor->ClearChannels();
    cursor->AddChannel(channel);
    first = cursor->RangeStart();
    last = cursor->RangeEnd();
    if (first >= last)
        return 0;
    uint8_t word[16] = {};
    cursor->Seek(first, word);

    CodeStore &codes = Codes(0);
    PositionStore &positions = Positions(0);
    auto add = [&](uint32_t code, double at) __attribute__((always_inline)) {
        codes.Append(code);
        positions.Append(TruncToInt64(at));
    };

    Walk w;
    w.level = ChannelBit(channel).In(word);
    w.prevEdge = first;
    // The cells of the character up to an edge at e (the level before it held in them).
    auto cells = [&](Walk &w, int64_t e) __attribute__((always_inline)) {
        const double at = double(e);
        const uint32_t b = w.level == idleHigh ? 1u : 0u; // the bit value before the edge
        if (w.state == Walk::kStartState && at >= w.startCentre) {
            add(w.idleCode, w.lastEnd);
            const double gap = double(w.startEdge) - w.lastEnd;
            if (gap > timeoutGap) {
                w.side = kMessageStart;
                w.masterOctets = 0;
            } else if (gap > responseGap ||
                       (!(w.side & kDevice) && opensReply(w.masterOctets, w.mc, w.ckt, gap * invT))) {
                w.side = kDevice;
            } else {
                w.side &= kDevice;
            }
            add((at - double(w.startEdge) > h * t ? kLongStart : kStart) | w.side, double(w.startEdge));
            w.state = Walk::kDataState;
            w.value = 0;
            w.bit = 0;
            w.ones = 0;
            w.parityError = false;
            w.nextCentre = w.startCentre + cellOffset[1];
            w.parityCentre = w.startCentre + cellOffset[d + 1];
        }
        if (w.state == Walk::kDataState && w.nextCentre < at) {
            // The cells from w.bit up to the last whose centre lies before the edge all hold b:
            // the count from the distance, then made exact against the cells' own centres.
            int j = w.bit + 1;
            const double estimate = (at - w.startCentre) * invT;
            if (estimate > j + 1)
                j = estimate < d ? int(estimate) : d;
            while (j > w.bit + 1 && !(w.startCentre + cellOffset[j] < at))
                --j;
            while (j < d && w.startCentre + cellOffset[j + 1] < at)
                ++j;
            // Cells w.bit .. j - 1 passed.
            const uint32_t cells = ((j >= 32 ? 0u : 1u << j) - 1u) & ~((1u << w.bit) - 1u);
            w.value |= b ? cells : 0u;
            w.ones += b ? j - w.bit : 0;
            w.bit = j;
            if (j == d)
                w.state = p ? Walk::kParityState : Walk::kStopState;
            else
                w.nextCentre = w.startCentre + cellOffset[j + 1];
        }
        if (w.state == Walk::kParityState && at >= w.parityCentre) {
            const int ones = w.ones + int(b);
            switch (parityMode) {
            case 1: w.parityError = ones % 2 == 0; break;
            case 2: w.parityError = ones % 2 == 1; break;
            case 3: w.parityError = b == 0; break;
            case 4: w.parityError = b == 1; break;
            default: break;
            }
            w.state = Walk::kStopState;
        }
    };
    // Out of line and given what it needs, so that the walk's state stays in registers.
    auto writeCharacter = [&](const Walk &w, bool stopError) __attribute__((always_inline)) {
        characterRecords(codes, positions, dataCode | (w.value & 0xFFFF) << 4, w.side, w.parityError, stopError,
                         double(w.startEdge), t, p ? d + 1 : 0, f);
    };
    auto edge = [&](Walk &w, int64_t e, bool now) __attribute__((always_inline)) {
        cells(w, e);
        if (w.state == Walk::kStopState && double(e) >= w.stopCentre) {
            const bool stopOk = (w.level == idleHigh);
            // A zero character with the line held active (a break, a wake-up request) is none.
            if (stopOk || w.value != 0) {
                writeCharacter(w, !stopOk);
                if (!(w.side & kDevice) && w.masterOctets >= 0) {
                    if (w.masterOctets == 0)
                        w.mc = w.value;
                    else if (w.masterOctets == 1)
                        w.ckt = w.value;
                    w.masterOctets += w.masterOctets < 256 ? 1 : 0;
                }
            }
            w.lastEnd = std::min(w.stopCentre, double(e - 1));
            w.lastStop = w.stopCentre;
            w.state = Walk::kIdleState;
        }
        // A start bit that does not hold to its centre (a wake-up pulse shorter than half a bit,
        // a spike) is none: the line waits for the next start edge as if it had not come.
        if (w.state == Walk::kStartState && double(e) < w.startCentre && now != startLevel)
            w.state = Walk::kIdleState;
        else if ((w.state == Walk::kIdleState || e - w.prevEdge >= resyncSamples) && now == startLevel) {
            w.idleCode = (double(e) - w.lastStop < longIdle ? kIdle : kLongIdle) | w.side;
            w.state = Walk::kStartState;
            w.startEdge = e;
            w.startCentre = double(e) + t / 2;
            w.stopCentre = double(e) + h * t;
        }
        w.prevEdge = e;
        w.level = now;
    };

    const ChangeBit line(channel);
    ProgressGate progress(cfg, first, kProgressSteps[3], last - first, kProgressSteps[2], 1000, 1000);
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    for (int n; (n = cursor->NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return 0;
        // The walk's state as a copy whose address nothing keeps, so that it stays in registers.
        Walk local = w;
        for (int i = 0; i < n; ++i) {
            const bool now = line.In(batch[i]);
            if (now != local.level)
                edge(local, batch[i].position, now);
        }
        w = local;
    }
    if (!progress.Step(last))
        return 0;
    // The range end: the cells before it are read; a character there is kept only with its whole
    // stop cell inside the range, and then without a stop error.
    cells(w, last);
    if (w.state == Walk::kStartState)
        add(w.idleCode, w.lastEnd); // the idle before a start bit the range cuts
    if (w.state == Walk::kStopState && double(w.startEdge) + (f + 1) * t <= double(last)) {
        writeCharacter(w, false);
        w.lastEnd = w.stopCentre;
    }
    add(kLongIdle | w.side, w.lastEnd);
    add(kLongIdle | w.side, double(last));
    return 1;
}
