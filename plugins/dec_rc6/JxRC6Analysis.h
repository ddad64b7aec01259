#pragma once
// The RC-6 infrared decoder object, on one channel. A frame: a leader (a mark of 6 T and a space
// of 2 T, T = 444 µs), a start bit, three mode bits, the trailer (toggle) bit of twice the
// length, a control and an information field of w bits (8 or 16), Manchester coded with a 1 as
// mark then space, most significant bit first. The Manchester method reads a receiver's output
// by the times of its changes alone; the carrier method joins the raw line's carrier pulses into
// marks and reads their edges the same way, once more inverted when the line gives no start bit.
//
// Record codes are flag bits with the value below; record i covers positions i to i + 1, the
// position store holding the range start first. A decode that runs to its end closes with one
// unknown code without a position.
//   0x80000000 unknown   0x40000000 idle   0x10000000 leader   0x08000001 start bit
//   0x04000000 + mode   0x02000000 + toggle   0x01000000 + control   0x00800000 + information

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class ProgressGate;
class SampleCursor;

class JxRC6Analysis : public PluginDecoder
{
public:
    static constexpr uint32_t kUnknown = 0x80000000;
    static constexpr uint32_t kIdle = 0x40000000;
    static constexpr uint32_t kLeader = 0x10000000;
    static constexpr uint32_t kStartBit = 0x08000000;
    static constexpr uint32_t kMode = 0x04000000;
    static constexpr uint32_t kToggle = 0x02000000;
    static constexpr uint32_t kControl = 0x01000000;
    static constexpr uint32_t kInformation = 0x00800000;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // N = codes - 1; a decode of nothing but its closing code, or no method, gives 0.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records != 0 && cfg->szReportName[0] != 0;
    }
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    // A window lo < x < hi in samples.
    struct Window {
        int64_t lo = 0, hi = 0;
        bool In(int64_t x) const { return x > lo && x < hi; }
        bool Within(int64_t x) const { return x >= lo && x <= hi; }
    };
    enum class State : uint8_t { kIdleSearch, kLeaderMark, kLeaderSpace, kBits, kReset };
    struct PassState {
        State state = State::kIdleSearch;
        int64_t ref = 0;        // R: the start of the current cell (or of the leader's part)
        int64_t previous = 0;   // q: the previous change
        int bit = 0;            // i: the index of the current bit
        uint32_t value = 0;     // d: the field being received
        uint32_t weight = 1;    // B: the weight of the current bit
        uint32_t level = 1;     // v: the value of the current bit
        int errors = 0;         // e: changes that fit no cell since the last record
        bool startSeen = false; // a start bit was recorded in this run
    };

    void manchesterPass(SampleCursor &cursor, int64_t progressScale);
    // Every real change of the channel from the range start, in batches, to onChange; false when
    // the range holds nothing or the host asked to stop.
    bool walkChanges(SampleCursor &cursor, ProgressGate &progress);
    bool carrierPass(SampleCursor &cursor, bool pulseLevel, int run);
    void resetPass();
    void onChange(int64_t p);
    void idleSearch(int64_t p);
    // The bit rules; returns whether p is to be taken at once by the idle search.
    bool onBitChange(int64_t p);
    void completeBit(uint32_t bit);
    void record(uint32_t code, int64_t end);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    int m_width = 8;
    bool m_noMethod = false;
    int64_t m_t = 0, m_2t = 0;    // n(444), n(889)
    Window m_w[7];                // W1..W6 (index 1..6)
    double m_resetGap = 0;        // 1.2 x hi(W6)
    PassState m_s;
};
