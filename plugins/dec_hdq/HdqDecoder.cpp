// The HDQ decoding core: one channel's low pulses measured against the host's and the gauge's
// bit windows. A break (at least 190 µs low) and its recovery open a transaction; then a command
// byte of seven address bits and the read/write bit, and a data byte, each least significant bit
// first, a bit's value in the width of its low pulse (short = 1). Several commands may follow one
// break.
#include "plugins/dec_hdq/HDQ_Analysis.h"

#include "plugins/dec_hdq/HdqSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

namespace {

using namespace Hdq;

// Limits in whole samples of the pass's rate, as doubles: T picoseconds are T / p samples with
// p = 1e12 / rate, both divisions in integers.
struct Limits {
    double brk, recovery;
    double hostOneLo, hostOneHi, hostZeroLo, hostZeroHi;
    double deviceOneLo, deviceOneHi, deviceZeroLo, deviceZeroHi;
    double cellLo, cellHi, dataCell, tail;

    explicit Limits(uint64_t rate)
    {
        const uint64_t p = 1000000000000ull / rate;
        const auto ps = [p](uint64_t t) { return double(t / p); };
        constexpr uint64_t us = 1000000, ns = 1000;
        brk = ps(190 * us);
        recovery = 0.8 * ps(40 * us);
        hostOneLo = ps(5 * ns);
        hostOneHi = ps(50 * us);
        hostZeroLo = ps(100 * us);
        hostZeroHi = ps(145 * us);
        deviceOneLo = ps(32 * us);
        deviceOneHi = ps(50 * us);
        deviceZeroLo = ps(80 * us);
        deviceZeroHi = ps(145 * us);
        cellLo = ps(190 * us);
        cellHi = ps(950 * us);
        dataCell = 0.8 * ps(190 * us);
        tail = ps(190 * us);
    }
};

bool within(int64_t d, double lo, double hi)
{
    const double x = double(d);
    return lo <= x && x <= hi;
}

enum class State { kIdle, kBreakSeen, kAddress, kWaitReadWrite, kReadWrite, kData };

struct Bus {
    paBuildReport &out;
    const Limits lim;
    int64_t captureEnd;

    State state = State::kIdle;
    // The last two falling edges (f, f1 before it) and rising edges (r, r1).
    int64_t f = 0, f1 = 0, r = 0, r1 = 0;
    int risingCount = 0;
    bool breakFlag = false;
    int64_t frameStart = 0, breakEnd = 0, recoveryEnd = 0, readWriteStart = 0, dataStart = 0;
    uint32_t address = 0, data = 0;
    int n = 0, k = 0;
    int64_t last = 0; // the last position written
    // A data record's end waits for the next record: it never reaches past that record's start.
    bool dataEndPending = false;
    int64_t dataEnd = 0;

    void position(int64_t at)
    {
        out.Positions().Append(at);
        last = at;
    }
    void record(uint32_t code, int64_t end)
    {
        out.Codes().Append(code);
        position(end);
    }
    void closeData(int64_t limit)
    {
        if (dataEndPending) {
            position(std::max(last, std::min(dataEnd, limit)));
            dataEndPending = false;
        }
    }
    bool isOne(int64_t d) const { return within(d, lim.hostOneLo, lim.hostOneHi); }
    bool isZero(int64_t d) const { return within(d, lim.hostZeroLo, lim.hostZeroHi); }
    bool isDeviceOne(int64_t d) const { return within(d, lim.deviceOneLo, lim.deviceOneHi); }
    bool isDeviceZero(int64_t d) const { return within(d, lim.deviceZeroLo, lim.deviceZeroHi); }

    // The gap before a command, and the break and its recovery when a break opened it.
    void frameHead()
    {
        closeData(frameStart);
        record(kGap, std::max(last, frameStart));
        if (breakFlag) {
            record(kBreak, breakEnd);
            record(kRecovery, recoveryEnd);
            breakFlag = false;
        }
    }
    void clearCommand()
    {
        address = data = 0;
        n = k = 0;
        risingCount = 0;
    }

    void falling(int64_t at);
    void rising(int64_t at);
    void breakSeenStep();
    void breakTest();
};

void Bus::breakSeenStep()
{
    if (state == State::kBreakSeen && double(f - r) >= lim.recovery && risingCount == 0) {
        recoveryEnd = f;
        clearCommand();
        state = State::kAddress;
    }
}

void Bus::breakTest()
{
    if (double(r - f) >= lim.brk) {
        frameStart = f;
        breakEnd = r;
        breakFlag = true;
        risingCount = 0;
        state = State::kBreakSeen;
    }
}

void Bus::falling(int64_t at)
{
    f1 = f;
    f = at;
    switch (state) {
    case State::kIdle:
        break;
    case State::kBreakSeen:
        breakSeenStep();
        break;
    case State::kAddress: {
        if (!breakFlag && n == 0)
            frameStart = f1; // a command without a break starts at its first bit
        const int64_t low = r - f1;
        if (isOne(low)) {
            address |= 1u << n;
            ++n;
        } else if (isZero(low)) {
            ++n;
        }
        break;
    }
    case State::kWaitReadWrite:
        readWriteStart = f;
        position(f); // the address record ends where the read/write bit starts
        state = State::kReadWrite;
        break;
    case State::kReadWrite:
        if (within(f - f1, lim.cellLo, lim.cellHi)) {
            record(isOne(r - f1) ? kWrite : kRead, f);
            dataStart = f;
            state = State::kData;
        } else {
            record(kRwError, readWriteStart);
            state = State::kIdle;
        }
        break;
    case State::kData:
        if (double(f - f1) < lim.dataCell) {
            record(kDataError, dataStart);
            state = State::kIdle;
        } else {
            const int64_t low = r - f1;
            if (isDeviceOne(low)) {
                data |= 1u << k;
                ++k;
            } else if (isDeviceZero(low)) {
                ++k;
            }
        }
        break;
    }
    breakTest();
}

void Bus::rising(int64_t at)
{
    r1 = r;
    r = at;
    ++risingCount;
    const int64_t low = r - f;
    switch (state) {
    case State::kBreakSeen:
        breakSeenStep();
        break;
    case State::kAddress:
        if (n == 6) {
            if (isOne(low)) {
                address |= 64;
            } else if (double(low) >= lim.brk) {
                state = State::kIdle; // a break: the test below abandons the command silently
                break;
            } else if (!isZero(low)) {
                // A seventh bit in neither window: the command is dropped with an address error.
                frameHead();
                record(kAddressError, last);
                state = State::kIdle;
                break;
            }
            frameHead();
            out.Codes().Append(kAddress | address); // its end is the read/write bit's start
            state = State::kWaitReadWrite;
        }
        break;
    case State::kData:
        if (k == 7) {
            if (isDeviceOne(low)) {
                data |= 128;
            } else if (double(low) >= lim.brk) {
                state = State::kIdle; // a break abandons the byte without an error record
                break;
            } else if (!isDeviceZero(low)) {
                record(kDataError, dataStart);
                state = State::kIdle;
                break;
            }
            out.Codes().Append(kData | data);
            dataEnd = TruncToInt64(double(f) + lim.tail);
            dataEndPending = true;
            clearCommand();
            breakFlag = false;
            state = State::kBreakSeen; // the next command may follow without a break
        }
        break;
    default:
        break;
    }
    breakTest();
}

} // namespace

bool HDQ_Analysis::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    ResetStores();
    const uint64_t rate = cfg->u64SampleRate;
    if (rate == 0 || rate > 4000000000ull)
        return true; // no time can be measured: nothing at all is written
    const int32_t channel = cfg->iChannelMap[0];
    const SampleRange range = Range(cfg);
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    cursor->AddChannel(channel);
    const int64_t first = cursor->RangeStart(), lastSample = cursor->RangeEnd();

    Bus bus{*this, Limits(rate), CaptureMark(cfg, 0)};
    bus.position(0);
    uint8_t word[16] = {};
    cursor->Seek(first, word);
    ProgressGate progress = ProgressGate::Pass(cfg, first, lastSample, 0);
    const ChangeBit bit(channel);
    const bool inverted = kInvertedField.get(cfg);
    const double rateD = double(rate);

    // A pulse of at most 1 ns is forgotten with both of its edges: each transition waits for the
    // next one before it is handled.
    bool level = true; // the line is taken as high at the range start, whatever it is
    bool pending = false;
    int64_t pendingAt = 0;
    const auto handle = [&](int64_t at, bool high) {
        if (high)
            bus.rising(at);
        else
            bus.falling(at);
    };
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int m; (m = cursor->NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[m - 1].position))
            return true;
        for (int i = 0; i < m; ++i) {
            const bool high = bit.In(batch[i]) != inverted;
            if (high == level)
                continue;
            const int64_t at = batch[i].position;
            level = high;
            if (pending && double(at - pendingAt) / rateD <= 1e-9) {
                pending = false; // the pulse and both of its edges are forgotten
                continue;
            }
            if (pending)
                handle(pendingAt, !high);
            pending = true;
            pendingAt = at;
        }
    }
    if (lastSample <= first)
        return true;
    if (pending)
        handle(pendingAt, level);
    const int64_t end = std::max(bus.captureEnd, bus.last);
    bus.closeData(end);
    if (bus.state == State::kWaitReadWrite)
        bus.position(end); // an address whose read/write bit never came ends with the capture
    bus.record(kGap, end);
    return true;
}
