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
    uint32_t value = 0;
    int bit = 0, ones = 0;
    bool parityError = false;
};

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
    // round(gap / t) >= 1.5 h: a gap this long ends whatever the character was.
    const double resyncGap = (std::ceil(1.5 * h) - 0.5) * t;
    const double invT = 1.0 / t;
    const uint32_t dataCode = kDataRecord | uint32_t(d - 4) << 20;
    (void)invT;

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
    auto add = [&](uint32_t code, double at) {
        codes.Append(code);
        positions.Append(TruncToInt64(at));
    };

    Walk w;
    w.level = ChannelBit(channel).In(word);
    w.prevEdge = first;
    // The cells of the character up to an edge at e (the level before it held in them).
    auto cells = [&](int64_t e) {
        const double at = double(e);
        const uint32_t b = w.level == idleHigh ? 1u : 0u; // the bit value before the edge
        if (w.state == Walk::kStartState && at >= w.startCentre) {
            const double gap = double(w.startEdge) - w.lastEnd;
            if (gap > timeoutGap)
                w.side = kMessageStart;
            else if (gap > responseGap)
                w.side = kDevice;
            else
                w.side &= kDevice;
            add((at - double(w.startEdge) > h * t ? kLongStart : kStart) | w.side, double(w.startEdge));
            w.state = Walk::kDataState;
            w.value = 0;
            w.bit = 0;
            w.ones = 0;
            w.parityError = false;
        }
        if (w.state == Walk::kDataState) {
            while (w.bit < d && w.startCentre + (w.bit + 1) * t < at) {
                w.value |= b << w.bit;
                w.ones += int(b);
                ++w.bit;
            }
            if (w.bit == d)
                w.state = p ? Walk::kParityState : Walk::kStopState;
        }
        if (w.state == Walk::kParityState && at >= w.startCentre + (d + 1) * t) {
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
    auto writeCharacter = [&](bool stopError) {
        const double start = double(w.startEdge);
        add(dataCode | (w.value & 0xFFFF) << 4 | w.side | (w.parityError ? kMessageStart : 0) |
                (stopError ? kStopError : 0),
            start + t);
        if (p)
            add(kParity | w.side | (w.parityError ? kMessageStart : 0), start + (d + 1) * t);
        add(kStop | w.side | (stopError ? kStopError : 0), start + f * t);
    };
    auto edge = [&](int64_t e, bool now) {
        cells(e);
        if (w.state == Walk::kStopState && double(e) >= w.stopCentre) {
            const bool stopOk = (w.level == idleHigh);
            // A zero character with the line held active (a break, a wake-up request) is none.
            if (stopOk || w.value != 0)
                writeCharacter(!stopOk);
            w.lastEnd = std::min(w.stopCentre, double(e - 1));
            w.lastStop = w.stopCentre;
            w.state = Walk::kIdleState;
        }
        if ((w.state == Walk::kIdleState || double(e - w.prevEdge) >= resyncGap) && now == startLevel) {
            add((double(e) - w.lastStop < longIdle ? kIdle : kLongIdle) | w.side, w.lastEnd);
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
        for (int i = 0; i < n; ++i) {
            const bool now = line.In(batch[i]);
            if (now != w.level)
                edge(batch[i].position, now);
        }
    }
    if (!progress.Step(last))
        return 0;
    // The range end: the cells before it are read; a character there is kept only with its whole
    // stop cell inside the range, and then without a stop error.
    cells(last);
    if (w.state == Walk::kStopState && double(w.startEdge) + (f + 1) * t <= double(last)) {
        writeCharacter(false);
        w.lastEnd = w.stopCentre;
    }
    add(kLongIdle | w.side, w.lastEnd);
    add(kLongIdle | w.side, double(last));
    return 1;
}
