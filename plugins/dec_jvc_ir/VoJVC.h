#pragma once
// The JVC infrared decoder object: the output of a receiver module on one channel, active low
// (the line idles high, every carrier burst is a low mark). A frame: an 8.4 ms leader mark, a
// 4.2 ms space, 16 bits told by their period from one mark start to the next (1.05 ms a 0,
// 2.1 ms a 1; the first bit received is the byte's most significant), a closing mark. Frames
// without a leader that follow within 66 ms of the last frame's start are repeats.
//
// Record codes: kind in the top nibble, value in the low byte. Record i ends at position i + 1:
// the position store holds one position more than the code store (the range start first).
//   0xF Start (a frame after a leader)   0x3 first byte ("Address")   0x2 second byte ("Command")
//   0x6 Stop, low byte: frames since the leader   0x4 filler (idle, leader, a frame without leader)

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SampleCursor;

class VoJVC : public PluginDecoder
{
public:
    static constexpr uint32_t kStart = 0xF0000000;
    static constexpr uint32_t kFirstByte = 0x30000000;
    static constexpr uint32_t kSecondByte = 0x20000000;
    static constexpr uint32_t kStopCode = 0x60000000;
    static constexpr uint32_t kFiller = 0x40000000;

    // False when the host's data check refused the capture, or the rate or channel cannot be
    // decoded: the stores stay empty.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The record count is one less than the positions: -1 for empty stores.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    // The thresholds of the pass in samples, from the nominal times.
    struct Thresholds {
        double gap = 0;         // 9.24 ms: longer since the last processed edge is an idle gap
        double leaderMin = 0;   // 7.56 ms: shortest leader mark (and longer marks force a leader search)
        double leaderMax = 0;   // 9.24 ms: longest leader mark
        double leaderSpace = 0; // 4.62 ms: a leader space is shorter
        double bit1 = 0;        // 1.89 ms: a longer bit period is a 1
        double bit0 = 0;        // 0.945 ms: a longer one (not a 1) is a 0
        double repeat = 0;      // 66 ms: a repeat starts within this of the last frame's start
    };
    // Where the pass stands between processed edges.
    struct PassState {
        int state = 2;          // 0 waiting for a leader, 1 for a frame, 2 first byte, 3 second byte
        int bits = 0;           // bits of the byte being received; 9: second byte done, stop pending
        uint32_t first = 0;     // first byte being received
        uint32_t second = 0;    // second byte being received
        uint32_t repeats = 0;   // frames completed since the last leader
        int64_t rising = 0;     // last rising edge (mark end)
        int64_t falling = 0;    // last falling edge (mark start)
        int64_t fallingBefore = 0; // the falling edge before it
        int64_t frameStart = 0; // the first mark of the current frame
        int64_t previous = 0;   // the previous processed edge
        bool level = true;      // the line's level after the previous processed edge
    };

    void decodePass(SampleCursor &cursor, int32_t channel);
    // A processed edge at `edge` to `level`, on the walk's copy of the state.
    void onEdge(PassState &s, int64_t edge, bool level);
    // The bit rule on a falling edge: a 1, a 0 or nothing into `byte`.
    void takeBit(PassState &s, uint32_t *byte);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr; // the block of the current pass
    SampleRange m_range;         // the decoded range
    Thresholds m_t;
    PassState m_s; // kept between walks; the walk runs on a copy in registers
};
