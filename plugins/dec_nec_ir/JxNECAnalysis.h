#pragma once
// The NEC infrared decoder object, on one channel: the demodulated output of a receiver of
// either polarity, or the raw transmitter signal, whose carrier cycles (about 27 µs apart) are
// joined into one mark. A frame: a 9 ms leader mark, a 4.5 ms space, 32 bits (address, inverted
// address, command, inverted command; least significant bit first), a closing 560 µs burst. A
// repeat: a 9 ms mark, a 2.25 ms space, a 560 µs burst. A bit is a 560 µs mark told by its period
// to the next mark start: 1.12 ms a 0, 2.25 ms a 1. Extended mode: two 16-bit fields.
//
// Record codes are flag bits, one record each; record i starts at position i and lasts to
// position i + 1, and no two records start at the same sample.
//   0x80000000 unknown   0x40000000 idle   0x08000000 leader   0x04000000 repeat
//   0x02000000 stop      0x00800000 address   0x00400000 inverted address
//   0x00200000 command   0x00100000 inverted command (+ the value in the low 8 or 16 bits)
//   0x20000000 added to an inverted field that is not the complement of the field before it

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SampleCursor;

class JxNECAnalysis : public PluginDecoder
{
public:
    static constexpr uint32_t kUnknown = 0x80000000;
    static constexpr uint32_t kIdle = 0x40000000;
    static constexpr uint32_t kMismatch = 0x20000000;
    static constexpr uint32_t kLeader = 0x08000000;
    static constexpr uint32_t kRepeat = 0x04000000;
    static constexpr uint32_t kStop = 0x02000000;
    static constexpr uint32_t kAddress = 0x00800000;
    static constexpr uint32_t kInvAddress = 0x00400000;
    static constexpr uint32_t kCommand = 0x00200000;
    static constexpr uint32_t kInvCommand = 0x00100000;

    // False when nothing could be decoded: the data check refused the capture (Analysis then
    // answers -1), or the rate or channel cannot be decoded (0).
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    // Windows in samples: lo < x < hi.
    struct Window {
        uint32_t lo = 0, hi = 0;
        bool In(int64_t x) const { return x > int64_t(lo) && x < int64_t(hi); }
    };
    struct Windows {
        Window leader;      // 9000 µs: leader and repeat mark
        Window leaderSpace; // 4500 µs
        Window bit1;        // 2250 µs: repeat space and bit-1 period
        Window bit0;        // 1120 µs: bit-0 period
        Window burst;       // 560 µs: data mark and closing burst
        Window carrier;     // 27 µs x 0.5 .. 1.5: carrier period inside a burst
    };
    enum class Expect : uint8_t { kNothing, kAddress, kInvAddress, kCommand, kInvCommand };
    // One decode run's state.
    struct PassState {
        bool markLevel = true;    // the level of a mark in this run
        int64_t markStart = 0;    // M: last mark start (carrier cycles join into it)
        int64_t markEnd = 0;      // E: last change to the space level
        int64_t bitRef = 0;       // R: where the current bit (or leader) began
        int64_t recordStart = 0;  // P: where the next field or stop record begins
        int64_t markLength = 0;   // L at the last mark start
        bool frameOpen = false;
        Expect expect = Expect::kNothing;
        bool started = false;     // the opening idle was placed
        bool markSeen = false;
        uint32_t value = 0;       // bits of the field being received
        int bits = 0;
        uint32_t lastField = 0;   // W: the last field's value, for the complement check
    };

    // One polarity's decode: its state, with the count and newest record kept here so that the
    // rules never read a store back. A lane without stores runs the rules and keeps no records.
    struct Lane {
        PassState s;
        bool keep = false;     // its records go to the stores
        int64_t count = 0;     // records added
        int64_t last = 0;      // the newest record's position (0 with none)
        uint32_t lastCode = 0; // the newest record's code
        bool found = false;    // a stop burst was found
    };

    // Marks high counts when it finds a stop burst, else marks low (a receiver's active-low
    // output). Both take the same changes: one walk runs them together, marks low into the
    // stores; a second walk keeps the marks-high records when that run found a stop burst.
    void decodeBoth(SampleCursor &cursor);
    // One walk of the range: both lanes, or (kBoth false) the marks-high lane alone. False when
    // the range holds nothing or the host asked to stop.
    template <bool kBoth>
    bool walk(SampleCursor &cursor, Lane &high, Lane &low);
    void startLane(Lane &lane, bool markLevel, bool keep);
    // A mark starts at `at` on the lane (inline, with the rules of a data bit); the rest of
    // the rules out of line, with what the inline part measured.
    void onMarkStart(Lane &lane, int64_t at);
    void markStartRules(Lane &lane, int64_t at, int64_t space, bool longSpace, int64_t bitPeriod, int64_t length);
    void fieldComplete(Lane &lane, int64_t at);
    void finishPass(Lane &lane, int64_t end);
    // Adds a record unless one already starts at that sample.
    void add(Lane &lane, uint32_t code, int64_t position)
    {
        if (position != lane.last) {
            if (lane.keep)
                AddRecord(code, position);
            ++lane.count;
            lane.last = position;
            lane.lastCode = code;
        }
    }
    static bool lastIsUnknown(const Lane &lane) { return lane.count > 0 && lane.lastCode == kUnknown; }
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    Windows m_w;
    int32_t m_channel = 0;
    int m_fieldBits = 8;
    bool m_swap = false;
    bool m_glitch = false;
    int64_t m_glitchSamples = 5; // changes closer than this are a glitch pair
    bool m_checkRefused = false; // the host's data check refused the last capture
};
