#pragma once
// The 3-Wire decoder object: frames transactions by chip select and turns the bits of Holtek
// LED/LCD driver chips (CS, WR, DATA, RD) or HT93LC46/66 EEPROMs (CS, SK, DI, DO) into records.
//
// Record codes (one kind bit, value in the low bits):
//   0x00100000 idle   0x00020000 unknown   0x00080001 EEPROM start bit
//   0x01000000 + kind + value operation (kinds 0x200000 read, 0x400000 write,
//              0x800000 read-modify-write, 0x10000 command or erase)
//   0x00800000 + 1/2/4/8 EEPROM EWEN/EWDS/ERAL/WRAL   0x02000000 + address
//   0x04000000 + 9-bit command   0x08000000 + data (0x40000: write half of a read-modify-write)

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

class Jx3WireAnalysis : public paBuildReport
{
public:
    static constexpr uint32_t kIdle = 0x00100000;
    static constexpr uint32_t kUnknown = 0x00020000;
    static constexpr uint32_t kStartBit = 0x00080001;
    static constexpr uint32_t kOperation = 0x01000000;
    static constexpr uint32_t kExtended = 0x00800000;
    static constexpr uint32_t kAddress = 0x02000000;
    static constexpr uint32_t kCommand = 0x04000000;
    static constexpr uint32_t kData = 0x08000000;
    static constexpr uint32_t kRead = 0x00200000, kWrite = 0x00400000, kReadModifyWrite = 0x00800000,
                              kCommandOrErase = 0x00010000, kWriteHalf = 0x00040000;

    // One decoding pass; false when the capture was refused, nothing was recognised or the host
    // asked to stop (what was recorded then stays).
    bool RunDecode(_PLUGINCFG *cfg);
    void BuildReport(_PLUGINCFG *cfg);

    // For outside hosts: the routines Analysis runs.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) { return RunDecode(cfg) ? 1 : 0; }
    void ReportRoutine(_PLUGINCFG *cfg) { BuildReport(cfg); }

private:
    bool runMachine(bool eeprom);
    void eepromReport(ReportWriter *w);
    void driverReport(ReportWriter *w);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0;
    int64_t m_last = 0;
    SampleCursor m_cursor;
    uint8_t m_word[16] = {};
    int64_t m_position = 0;
    int32_t m_channels[4] = {0, 1, 2, 3}; // CS, WR (SK), DATA (DI), RD (DO)
};
