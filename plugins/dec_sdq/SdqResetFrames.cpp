// The reset-framed walk of models 0 and 2 (BQ2024, BQ2026): a reset low of at least 480 µs, the
// device's presence pulse, then the host's command bits (a 1 is a low shorter than the high after
// it) and the data bits (a 1 is a low of at most 15 µs), least significant bit first. A
// transaction is written when the next reset-length level ends it or the range ends long enough
// after it.
#include "plugins/dec_sdq/VoSDQ.h"

#include "plugins/dec_sdq/SdqCrc.h"
#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Sdq;

namespace {

// The margin the thresholds take: two sample periods, whatever the rate.
constexpr double kMargin = 2.0;

int64_t limit(uint64_t rate, uint64_t ns, double margin)
{
    return TruncToInt64(double((unsigned __int128)rate * ns) / 1e9 + margin);
}

enum class Phase { kIdle, kResetSeen, kPresence, kCommandBits, kDataBits };

struct Transaction {
    uint8_t bytes[kMaxBytes] = {};
    int64_t starts[kMaxBytes] = {};
    int64_t bitEdges[8] = {};
    int count = 0; // complete bytes
    int bits = 0;  // bits of the byte in progress
    uint8_t value = 0;
    int64_t resetStart = 0, presenceStart = 0;
    bool haveCommandEdge = false;
    int64_t commandEdge = 0;

    void clear()
    {
        count = 0;
        bits = 0;
        value = 0;
    }
    void bit(bool one)
    {
        if (one)
            value = uint8_t(value | 1u << bits);
        if (++bits == 8) {
            bytes[count++] = value;
            bits = 0;
            value = 0;
        }
    }
};

} // namespace

void VoSDQ::DecodeResetFrames(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t first, int64_t last)
{
    AddRecord(kGap, first);
    const uint64_t rate = cfg->u64SampleRate;
    const int64_t tReset = limit(rate, 480000, -kMargin), tHigh = limit(rate, 15000, -kMargin),
                  tPresence = limit(rate, 60000, -kMargin), tOne = limit(rate, 15000, kMargin),
                  tTail = limit(rate, 120000, kMargin);

    uint8_t word[16] = {};
    cursor.Seek(first, word);
    const int32_t channel = cfg->iChannelMap[0];
    const ChangeBit bit(channel);
    bool before = ChannelBit(channel).In(word);
    int64_t p = first;
    Phase phase = Phase::kIdle;
    Transaction t;

    // The transaction's records; its closing gap never reaches past `limitAt`, where the next
    // reset begins or the capture ends.
    const auto write = [&](int64_t limitAt) {
        AddRecord(kReset, t.resetStart);
        AddRecord(kPresence, t.presenceStart);
        const int n = t.count;
        const CrcVerdict verdict = LastByteVerdict(t.bytes, n);
        int64_t at = t.presenceStart;
        for (int k = 0; k < n; ++k) {
            uint32_t flags = kCrcGood;
            if (k == n - 1 && verdict == CrcVerdict::kBad)
                flags = 0;
            else if (k == n - 1 && verdict == CrcVerdict::kNone)
                flags = kPlainLast;
            at = std::max(at, t.starts[k]);
            AddRecord(ByteCode(uint32_t(n), uint32_t(k), t.bytes[k], flags), at);
        }
        const int64_t tail = n > 0 ? t.bitEdges[7] + tTail : t.presenceStart;
        AddRecord(kGap, std::max(at, std::min(tail, limitAt)));
    };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int k; (k = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[k - 1].position))
            return;
        for (int i = 0; i < k; ++i) {
            const int64_t e = batch[i].position;
            const bool after = bit.In(batch[i]);
            if (after == before)
                continue;
            const int64_t w = e - p;
            if (w > tReset && (phase == Phase::kCommandBits || phase == Phase::kDataBits)) {
                write(after ? p : e); // where the reset that ends it begins
                phase = Phase::kIdle;
                t.clear();
            }
            if (!after) { // the line went low: w was a high time
                switch (phase) {
                case Phase::kResetSeen:
                    t.clear();
                    t.presenceStart = p;
                    if (w > tHigh)
                        phase = Phase::kPresence;
                    break;
                case Phase::kCommandBits:
                    if (t.count < kMaxBytes) {
                        if (t.haveCommandEdge) {
                            t.bit(p - t.commandEdge < w);
                            if (t.bits == 0)
                                phase = Phase::kDataBits;
                        }
                        t.commandEdge = e;
                        t.haveCommandEdge = true;
                        if (t.bits == 0 && t.count < kMaxBytes)
                            t.starts[t.count] = e;
                    }
                    break;
                case Phase::kDataBits:
                    if (t.count < kMaxBytes && t.bits == 0)
                        t.starts[t.count] = e;
                    break;
                default:
                    break;
                }
                if (t.count < kMaxBytes && t.bits < 8)
                    t.bitEdges[t.bits] = e;
            } else { // w was a low time
                switch (phase) {
                case Phase::kIdle:
                    t.resetStart = p;
                    if (w > tReset)
                        phase = Phase::kResetSeen;
                    break;
                case Phase::kPresence:
                    if (w > tPresence) {
                        phase = Phase::kCommandBits;
                        t.haveCommandEdge = false;
                        t.bits = 0;
                        t.value = 0;
                    }
                    break;
                case Phase::kDataBits:
                    if (t.count < kMaxBytes)
                        t.bit(w < tOne);
                    break;
                default:
                    break;
                }
            }
            p = e;
            before = after;
        }
    }
    if (last <= first)
        return;
    const int64_t end = CaptureMark(cfg, 0);
    // Measured in 64 bits: a capture longer than 2^31 samples must not wrap the test.
    if (last - p > tReset && (phase == Phase::kCommandBits || phase == Phase::kDataBits))
        write(end);
    AddRecord(kGap, end);
}
