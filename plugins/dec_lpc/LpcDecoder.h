#pragma once
// The LPC decoder object, on LCLK, LFRAME# and LAD[3:0]. At each active clock edge it samples
// LFRAME# and the LAD nibble: a clock with LFRAME# low is a START clock, and the clocks after it
// walk the field program of the cycle (LpcText.h). A field record is its kind, a count n and n
// nibbles, all at the position of its first clock; STOP and IDLE are lone markers. Records wait
// in the pending lists until their cycle ends, so that a START clock can cut the last field.

#include "plugins/dec_lpc/LpcText.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class ReportWriter;
class SampleCursor;
class SdkReport;

class LpcDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published when the decode failed or left either store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Run {
        int32_t clock = 0, frame = 0, lad[4] = {}; // capture channels
        bool rising = true;                         // LCLK rising edges are active
        int64_t rangeStart = 0, rangeEnd = 0;
        uint8_t word[16] = {};                      // the current sample word
        bool active = false;                        // a START clock began a cycle still decoded
        uint32_t startValue = 0;
        bool prevFrame = true, frameHigh = true;    // LFRAME# at the previous and the current active edge
        int cycleKind = Lpc::kNoCycle;
        uint32_t cycleBits = 0;                     // cycle-type nibble >> 1
        uint32_t grantNibble = 0;
        int countdown = 0;                          // clocks to the cycle-type clock
        uint32_t lastKind = Lpc::kIdle;             // kind of the last field begun (or marker)
        int step = 0;
        int remaining = 0;                          // clocks left in the field; <= 0 open-ended
        int sizeVariant = 0;                        // 0, 1, 2: 8, 16, 32 bits
        uint32_t msize = 0;
        int64_t startPos = 0, grantPos = -1, cyclePos = 0, fieldPos = 0;
    };

    bool decodeLoop(SampleCursor &cursor);
    bool clockStep(int64_t p);
    uint32_t readLad() const;
    void writeRecord(int64_t position, uint32_t kind, uint32_t value);
    void queue(int64_t position, uint32_t code);
    void queueMarker(int64_t position, uint32_t code);
    bool flushPending();

    void reportPass(ReportWriter &w, _PLUGINCFG *cfg);
    void sdkReportPass(SdkReport &report, _PLUGINCFG *cfg);
    // Hands the record at index to the report object; returns the index after it.
    int64_t sdkPutRecord(SdkReport &report, int64_t index, int64_t count);

    _PLUGINCFG *m_cfg = nullptr;
    Run m_r;
    std::vector<uint32_t> m_pendingCodes;
    std::vector<int64_t> m_pendingPositions;
};
