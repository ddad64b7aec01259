#pragma once
// The HDLC decoder object: turns one data line into bytes by one of three line decoders (run
// lengths for NRZI-0, NRZI-1 and UART N-8-1; NRZ-Space; IEEE802.3 Manchester), collects each
// frame's entries in a frame buffer and classifies them on commit into record codes.
//
// Record code: bits 0-7 value, 8-19 index within the field, 20-23 frame type (0xF I, 0xE S,
// 0xD U in the table, 0xC other), 24-27 kind (0xF flag, 0xE address, 0xD/0xC 16-bit address,
// 0xB control, 0xA/0x9 16-bit control, 0x8 information, 0x7 FCS-16 byte, 0x6 FCS-32 byte,
// 0x3 closing flag, 0x1 after the frame), 28-31 marker (0x8 idle, 0x4 byte, 0x2 SYNC).
// Positions: the range start first, then the end of each record, so the position store holds
// one element more than the code store.

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class VoHDLC : public PluginDecoder
{
public:
    static constexpr uint32_t kMarkerIdle = 0x80000000;
    static constexpr uint32_t kMarkerByte = 0x40000000;
    static constexpr uint32_t kMarkerSync = 0x20000000;

    VoHDLC();

    bool RunDecode(_PLUGINCFG *cfg) override;
    void DecodeRuns();
    void DecodeNrzSpace();
    void DecodeManchester();
    void CommitFrame();

    void BuildReport(_PLUGINCFG *cfg) override;
    void WriteReport(ReportWriter *writer);

    // The host copies as many codes as positions: a trailing idle code, which spans nothing,
    // fills the code store up before it is published; the report walks only the decoded codes.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // The progress ends at 1000 only with a report (and no stop asked).
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t, bool reported) const override
    {
        return reported && !PluginStopRequested(cfg);
    }

private:
    struct Entry {
        int64_t position;
        uint32_t value;
        uint32_t marker;
    };

    void append(int64_t position, uint32_t value, uint32_t marker);
    void appendByte(int64_t position, uint32_t value);
    bool level(const uint8_t *word) const;
    // Stop and progress before each change; false: end the decoder now.
    bool beforeChange();
    bool startCursor(uint8_t *word);

    // Run decoder state and helpers: the unit being collected, kept in locals by the walk.
    struct RunBits {
        int count = 0;
        uint32_t value = 0;
        bool stuffed = false;
        int dropped = 0;
        int64_t period = 0;     // whole samples
        double tolerance = 0;   // of a unit's end, samples
        uint32_t transition = 0; // the value of a bit with a change (NRZI)
    };
    template <bool kUart>
    void decodeRuns();
    template <bool kUart>
    void feedRun(RunBits &u, int bits, int runLevel, int64_t previous, int64_t current);
    static int64_t unitEnd(int64_t previous, int64_t current, int bitsIn, int64_t period, double tolerance);

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor m_cursor;
    ProgressGate m_progress{nullptr, 0, 0, 0}; // the decode pass's, set up by RunDecode
    int64_t m_current = 0;
    int64_t m_previous = 0;
    // The frame buffer grows with the frame, so that long frames keep every byte and their FCS.
    std::vector<Entry> m_entries;
    int32_t m_byteCount = 0;
    int64_t m_first = 0;
    int64_t m_last = 0;
    int64_t m_reportCodes = -1; // codes the report walks; -1: all

    // Run decoder.
    uint32_t m_mode = 0;
    int m_unit = 8;
    double m_period = 0;
    int m_count = 0;
    uint32_t m_value = 0;
    bool m_stuffed = false;
    int m_dropped = 0;
};
