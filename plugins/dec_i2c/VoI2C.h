#pragma once
// The I2C decoder object: walks SCL and SDA into records (START, address, R/W, acknowledge, data,
// STOP, IDLE), or in clock-stretch mode into the lengths of long SCL low phases, and writes the
// transaction or clock-stretch report.
//
// Record codes (transaction mode): kind in bits 28-31, payload below.
//   0xE START (bit 0: repeated)   0xD 7-bit address   0x7 8-bit address (R/W in bit 0)
//   0x6 10-bit first byte (0x78..0x7B)   0x5 10-bit second byte   0xC R/W (1 read)
//   0xB acknowledge (1 NACK)   0x9 / 0xA data write / read (bits 8-27 index in the transaction)
//   0x8 STOP   0xF IDLE
// Clock-stretch mode: the low phase in samples (1..0xFFFFFFFF), IDLE 0xF0000000 between frames.

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class VoI2C : public PluginDecoder
{
public:
    static constexpr uint32_t kIdle = 0xF0000000;
    static constexpr uint32_t kStop = 0x80000000;
    static constexpr uint32_t kMaxDataIndex = 0xFFFFF;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void Decode(_PLUGINCFG *cfg);
    void BuildReport(_PLUGINCFG *cfg) override;
    // A host that asks for no report (display flag bit 9) gets none.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    void WriteReport(ReportWriter *w, _PLUGINCFG *cfg);
    void WriteTimingReport(ReportWriter *w, _PLUGINCFG *cfg);

    // A data record: kind 0x9 or 0xA, the byte's index in the transaction (saturated so that it
    // never reaches the kind bits) and the byte.
    static uint32_t DataCode(uint32_t kind, uint32_t index, uint32_t byte)
    {
        return (kind << 28) | ((index < kMaxDataIndex ? index : kMaxDataIndex) << 8) | (byte & 0xFF);
    }

    static int64_t RangeStart(const _PLUGINCFG *cfg);
    static int64_t RangeEnd(const _PLUGINCFG *cfg);

    // For outside hosts: the record count.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override;

private:
    void append(uint32_t code, int64_t position) { AddRecord(code, position); }
};
