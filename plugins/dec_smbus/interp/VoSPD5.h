#pragma once
// The SPD5 hub interpreter: transfers on the sideband bus of a DDR5 module (the hub with its
// registers and non-volatile memory, the temperature sensor, the PMIC and the registering clock
// driver behind it). Byte 0 of a transfer is the address byte with its R/W bit. The handlers of
// the description tables keep an addressing state machine: the register a write points at is the
// one a later read returns, and consecutive data bytes step through consecutive registers.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

namespace SMBus {

class VoSPD5;

using Spd5Handler = int (*)(VoSPD5 &self, int field, int row, int table);

// A row of the SPD5 description tables: no row text and no push flag, unlike the shared walk's.
struct Spd5Row {
    int key;                 // byte index in the transfer; -1 ends the table
    int state;               // the exact state word the row prints in
    int detail;              // prints when at least the call's detail level
    int spare;               // not read by the walk
    int countThreshold;      // prints when the call's count limit is at least this
    int high, low;           // the field of the byte
    const char *name;        // the command rows' names change at run time
    const ValueName *values; // or null
    int showBits;            // non-zero: "%02d [h:l] ", else "%02d "
    Spd5Handler handler;     // or null
};

class VoSPD5 : public cI2CBasedRptDetail
{
public:
    static constexpr int kTables = 174;
    // State-word bits.
    static constexpr int kHub = 0x4000, kSensor = 0x40000, kPmic = 0x80000, kRcd = 0x100000;
    static constexpr int kRead = 0x100, kWrite = 0x200, kPointer = 0x800, kRegister = 0x1000, kMemory = 0x2000;
    static constexpr int kI3c = 0x10000, kPecBit = 0x20000, kShortCommand = 0x200000, kLongCommand = 0x400000,
                         kMdb = 0x800000;

    VoSPD5();
    bool Accepts(int table) const override;
    int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) override;
    // Clears one transfer's state; the register pointer and the I3C and PEC bits stay.
    void Reset() override;
    int SavedWord() const override { return reg; }

    // The process-wide tables (table index 0 to 173).
    static Spd5Row *Table(int t);

    // The addressing state; the handlers read and write it.
    int reg = 0;            // register number, 0 = none; outlives the transfer
    int busMode = 1;        // 1 I2C framing, 0 I3C
    int pecFlag = 0;        // PEC checking asked for
    int command = 0;        // CMD field of an I3C write
    int device = 0;         // 0 or one of kHub, kSensor, kPmic, kRcd
    int blockBits = 0;      // Blk Addr[0] x 64 after a register address, Blk Addr[4:1] after a memory address
    int addressBits = 0;    // Address[5:0]
    int blockBit0 = 0;      // Blk Addr[0] of a memory address
    int access = 0;         // 0, kRegister or kMemory
    int direction = 0;      // 0, kRead or kWrite
    int pending = 0;        // the state the next rows are forced into, 0 = none
    int byteIndex = 0;      // of the last call
    int i3cBit = 0;         // 0 or kI3c; outlives the transfer
    int pecBit = 0;         // 0 or kPecBit; outlives the transfer
    int commandKind = 0;    // 0, kShortCommand or kLongCommand
    int mdbBit = 0;         // 0 or kMdb
    int advance = 0;        // registers stepped over in this transfer
    int walkState = 0;      // the state word before the row whose handler runs
};

} // namespace SMBus
