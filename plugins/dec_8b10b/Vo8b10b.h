#pragma once
// The 8b/10b decoder: the serial line is cut into bits at the entered or measured bit rate (each
// run between two changes worth its length in bit periods, rounded); ten bits make a symbol,
// aligned by hunting for one of the enabled comma symbols, and every symbol is looked up in the
// code table as a control symbol, a data symbol or a code not in the table. A run of six or more
// bits (longer than any the code sends) is an idle line: the hunt starts again.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace C8b10b {

// Record codes: the kind in bits 28-31, the disparity mark in bits 16-18.
constexpr uint32_t kKindMask = 0xF0000000u, kControl = 0x10000000u, kData = 0x20000000u,
                   kNotInTable = 0xE0000000u, kUnknown = 0xF0000000u, kNoSymbol = 0;

class Vo8b10b : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Every record is published, refused decodes included (empty); the host is told one less.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report once there are two records or more.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

    // The bit period in picoseconds the decode of the block uses; 0 when none can be had.
    static double BitPeriodPs(_PLUGINCFG *cfg, SampleCursor &cursor, int32_t channel);

private:
    // The bits taken but not yet a symbol, oldest first.
    struct Window {
        int count = 0;
        uint32_t bits = 0;      // the newest bit in bit 0
        int64_t position[10];   // where each pending bit begins, oldest first
    };
    struct State {
        Window w;
        bool hunting = false;
        int s = 2;              // the running-disparity state
    };

    void Decode(SampleCursor &cursor, double periodPs);
    void TakeBit(State &st, int bit, int64_t position);
    void Symbol(State &st);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_channel = 0;
    bool m_lsb = false;
    bool m_anySync = false;
    uint16_t m_syncCodes[24] = {};
    int m_syncCount = 0;
    int8_t m_syncSets[24] = {}; // the disparity state a matching code sets
    int64_t m_records = 0;      // the records the last decode published
};

} // namespace C8b10b
