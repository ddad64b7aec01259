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

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

// What the decode pass knows: the bus as the settings describe it, the levels before the change
// being handled, and the frame being assembled.
struct ThreeWireBus {
    // The pass's settings.
    int32_t channels[4] = {0, 1, 2, 3}; // capture channels of CS, WR (SK), DATA (DI), RD (DO)
    bool eeprom = false;                // EEPROM instructions, else driver-chip operations
    bool csActiveLow = false;           // chip select is active at the low level
    bool fallingEdge = false;           // bits are taken at the falling clock edge, else the rising
    bool rdUsed = false;                // the RD line clocks read data (driver chips)
    int addressBits = 0;                // EEPROM address width of the part, in bits
    int dataBits = 0;                   // EEPROM data width of the organisation, in bits

    // The lines.
    uint8_t word[16] = {};              // sample word at the range start, one bit per channel
    bool dataNow = false;               // DATA (DI) level at the current change
    bool rdNow = false;                 // RD (DO) level at the current change
    bool prevCs = false;                // CS level before the current change
    bool prevClock = false;             // WR (SK) level before the current change
    bool prevRd = false;                // RD (DO) level before the current change
    int64_t lastChange = 0;             // sample index of the previous change of a bus line
    bool anyOperation = false;          // some frame of the pass began with a known operation

    // The frame (chip select active).
    bool inFrame = false;               // chip select went active and has not been released
    bool known = false;                 // the operation bits have been recognised
    bool fieldDone = false;             // the address (or a command) of the frame is complete
    bool recorded = false;              // the frame has made a record
    bool read = false;                  // EEPROM Read: data bits come from DO
    bool extendedPending = false;       // EEPROM extended instruction waiting for its address bits
    bool commandMode = false;           // driver COMMAND: 9-bit commands follow
    int edges = 0;                      // number of taken clock edges in the frame
    int count = 0;                      // number of bits shifted in since the last field
    uint32_t shift = 0;                 // those bits, the first one the most significant
    int64_t firstEdge = 0;              // sample index of the frame's first taken clock edge
    int64_t secondEdge = 0;             // sample index of the second one (EEPROM opcode)
    int64_t fieldEnd = 0;               // sample index where the last field ended (the next record's)
};

class Jx3WireAnalysis : public PluginDecoder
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
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;

    // A decode that left either store empty answers 0. Any other ends the progress at 1000, a
    // stopped one too: its records are published and reported.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

private:
    bool walk(_PLUGINCFG *cfg);
    // The bus conditions, one handler each.
    void onChipSelect();
    void onChipRelease();
    void onClockEdges(int64_t position, bool clock, bool rd);
    void onEepromClock(int64_t position);
    void onDriverWrite(int64_t position);
    void onDriverRead(int64_t position);
    bool onEndOfRange(_PLUGINCFG *cfg);

    bool level(int line) const;
    // A taken clock edge of the frame: counts it and shifts in its bit.
    void takeBit(int64_t position, bool bit);
    // A record of the frame, which then has one.
    void record(uint32_t code, int64_t position);
    void clearFrame();
    // A field ended at `position`: the next one starts with no bits.
    void endField(int64_t position);

    void eepromReport(ReportWriter *w, _PLUGINCFG *cfg);
    void driverReport(ReportWriter *w, _PLUGINCFG *cfg);

    SampleCursor m_cursor;
    ThreeWireBus m_bus;
};
