/*
 * Interprets DDR5 sideband transfers one byte at a time, by walking 174 description tables that
 * are built once and shared by every interpreter object. Interpret visits the rows whose key is
 * the byte's index, lets a row's handler compute a new state word from the field, and prints the
 * row when its own state equals that word. The handlers hold the addressing in the object's
 * fields, so the address byte must come first: it sets the device, without which nothing prints.
 * Once a register is addressed, a pending word forces the walk into that register's table, and the
 * table's last row moves on to the next register. Reset between transfers clears all of this but
 * the register pointer and the I3C and PEC bits.
 */
#include "plugins/dec_smbus/interp/VoSPD5.h"
#include "plugins/dec_smbus/interp/Spd5Tables.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace SMBus {

namespace spd5_walk {
namespace {

using S = VoSPD5;
// Masks the device out of a row's state word, which also carries direction, access and framing
// bits.
constexpr int kDevices = S::kHub | S::kSensor | S::kPmic | S::kRcd;
// The tables below this index come in threes, one triple per register; the address and command
// tables start here.
constexpr int kAddressTables = 159;

int rowDevice(int table, int row) { return S::Table(table)[row].state & kDevices; }

// The hub test: the device is the hub and, for the I2C address tables, the framing is I2C.
bool hubTest(const S &s, int table)
{
    // Tables 159 to 161 need I2C framing. The later ones pass in either framing and stay silent
    // under I2C because their states hold the I3C bit, which the handlers then leave out.
    return s.device == S::kHub && (table > 161 || s.busMode != 0);
}

// The test against 0 keeps a row without device bits from matching before an address byte has
// chosen a device.
bool ownDevice(const S &s, int table, int row) { return s.device != 0 && s.device == rowDevice(table, row); }

int nibbleOf(S &s, int x, int nibble, int device)
{
    // A mismatch clears the device, so the nibble rows of several devices can follow one another:
    // the first match prints its R/W row, which ends the walk before a later nibble row could
    // clear it again.
    s.device = x == nibble ? device : 0;
    return s.device;
}

int hHubNibble(S &s, int x, int, int table)
{
    // Leaves the device untouched under I3C, where the hub is recognised by the same row of table
    // 162.
    if (table == kAddressTables && s.busMode == 0)
        return 0;
    return nibbleOf(s, x, 0xA, S::kHub);
}
int hSensorNibble(S &s, int x, int, int) { return nibbleOf(s, x, 0x2, S::kSensor); }
int hPmicNibble(S &s, int x, int, int) { return nibbleOf(s, x, 0x9, S::kPmic); }
int hRcdNibble(S &s, int x, int, int) { return nibbleOf(s, x, 0xB, S::kRcd); }

// The R/W bit of an address byte ("W" and "R" rows alike); a read continues at the register a
// write pointed at.
int hAddressRw(S &s, int x, int row, int table)
{
    const int dev = rowDevice(table, row);
    // The hub is also checked for framing, since its address rows exist once for I2C and again for
    // I3C; the other devices only have to match.
    if (dev == S::kHub ? !hubTest(s, table) : !ownDevice(s, table, row))
        return 0;
    s.direction = x ? S::kRead : S::kWrite;
    // Only the R row may set the pending word. On a read the W row is visited first, and a word
    // set there would replace the R row's handler result, so the R line would not print.
    const bool readRow = (S::Table(table)[row].state & S::kRead) != 0;
    if (readRow && s.reg != 0) {
        // Reset has cleared the access, so a read after a write to register 5 gives 0x100 + 5 +
        // 0x4800 = 0x4905, the state of that register's read table. The next data byte lands
        // there.
        if (dev == S::kHub)
            s.pending = s.access + s.direction + s.reg + 0x4800;
        else if (dev == S::kSensor)
            s.pending = s.reg + s.direction + 0x40800;
        else if (dev == S::kPmic)
            s.pending = s.reg + s.direction + 0x80800;
    }
    return dev + s.direction;
}

int i3cPart(const S &s, int table) { return table >= 162 ? s.i3cBit : 0; }

int hMemReg(S &s, int x, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    s.access = x ? S::kMemory : S::kRegister;
    // Set afresh at each first address byte, because the bit outlives the transfer and would
    // otherwise carry an old framing into this one.
    if (table >= 162)
        s.i3cBit = s.busMode == 0 ? S::kI3c : 0;
    return S::kHub + s.direction + i3cPart(s, table) + s.access;
}

int hRegisterBlock(S &s, int x, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    // Bit 6 of the register number, kept until the Address[5:0] row of the same byte adds the low
    // six bits.
    s.blockBits = x * 64;
    return S::kHub + s.direction + s.access;
}

int hRegisterAddress(S &s, int x, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    // For a memory access the result differs from table 160's 0x5200, so these rows stay silent,
    // the register pointer is left alone and the walk goes on to table 161.
    if (s.access == S::kMemory)
        return 0x6000 + s.direction;
    s.addressBits = x;
    s.reg = s.blockBits + x;
    // Register 11 written gives 0x1000 + 0x200 + 11 + 0x4800 = 0x5A0B, the state of its write
    // table, while the returned 0x5200 still prints the address row itself.
    s.pending = s.access + s.direction + s.reg + 0x4800;
    return S::kHub + s.direction + s.access;
}

int hMemoryBlock(S &s, int x, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    // Only stored here: the full memory address needs the second address byte, which
    // hMemoryBlockHigh joins to this bit.
    s.blockBit0 = x;
    return S::kHub + s.direction + s.access + i3cPart(s, table);
}

int hMemoryAddress(S &s, int x, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    s.addressBits = x;
    return S::kHub + s.direction + s.access + i3cPart(s, table);
}

int hZeros(S &s, int, int, int table)
{
    if (!hubTest(s, table))
        return 0;
    if (table == 161) {
        s.pecBit = s.pecFlag == 1 ? S::kPecBit : 0;
        return S::kHub + s.direction + s.access + s.pecBit;
    }
    if (s.mdbBit)
        return 0;
    if (s.pecFlag == 1)
        s.pecBit = S::kPecBit;
    // Under I3C the PEC bit decides between two readings of the same bits: a register write gives
    // 0x15200 without PEC, which prints the "0000" row, and 0x35200 with it, which prints the CMD
    // rows instead.
    return s.i3cBit + s.direction + s.access + S::kHub + (s.pecFlag == 1 ? S::kPecBit : 0);
}

int hHubCommand(S &s, int x, int, int table)
{
    if (!hubTest(s, table) || s.mdbBit)
        return 0;
    if (s.pecFlag == 1)
        s.pecBit = S::kPecBit;
    s.command = x;
    return s.i3cBit + s.direction + s.access + s.pecBit + S::kHub;
}

// Command 2 with the bit set on a memory access picks row 2, column 2 + 1, "R4M". The field has
// three bits, so values 4 to 7 fall through to the plain letter.
const char *commandName(const S &s, int bit, bool memory)
{
    static const char *const kNames[4][4] = {{"W1R", "R1R", "W1M", "R1M"},
                                             {"W2R", "R2R", "W2M", "R2M"},
                                             {"W4R", "R4R", "W4M", "R4M"},
                                             {"W16R", "R16R", "W16M", "R16M"}};
    if (s.command >= 0 && s.command < 4)
        return kNames[s.command][(memory ? 2 : 0) + (bit ? 1 : 0)];
    return bit ? "R" : "W";
}

// The bit after CMD names the command; the row visited takes the name (in its own table).
int hHubCommandBit(S &s, int x, int row, int table)
{
    if (!hubTest(s, table) || s.mdbBit)
        return 0;
    // Interpret holds a reference to this same row, so the new name is already in the line printed
    // by this visit. The table is shared, so the name stays until the row is next visited.
    S::Table(table)[row].name = commandName(s, x, s.access == S::kMemory);
    return s.pecBit + s.access + s.i3cBit + s.direction + S::kHub;
}

int hMemoryBlockHigh(S &s, int x, int, int table)
{
    if (!hubTest(s, table) || (table >= 162 && s.mdbBit))
        return 0;
    s.blockBits = x;
    // Joins the six address bits, the block bit from the first byte as bit 6 and this nibble from
    // bit 7 up. Address bits 5 with both block parts 0 give 5 and the pending word 0x6A05 for a
    // memory write; a nibble of 1 already gives 128 or more.
    const int address = s.addressBits | ((s.blockBit0 | x * 2) * 64);
    if (address >= 128) {
        // No row has this state, so the data bytes that follow print nothing until Reset clears
        // the word.
        s.pending = s.direction + s.access + 0xC000; // beyond the described registers
    } else {
        s.reg = s.addressBits;
        s.pending = s.direction + s.access + address + 0x4800;
    }
    return S::kHub + s.direction + s.access + i3cPart(s, table);
}

int hDeviceAddress(S &s, int, int row, int table)
{
    if (!ownDevice(s, table, row))
        return 0;
    return s.device + s.direction;
}

int hDeviceCommand(S &s, int x, int row, int table)
{
    if (!ownDevice(s, table, row))
        return 0;
    s.i3cBit = s.busMode == 0 ? S::kI3c : 0;
    if (s.pecFlag == 1)
        s.pecBit = S::kPecBit;
    s.command = x;
    // The sensor's CMD rows hold 0x70200, which is 0x40000 + 0x200 + 0x10000 + 0x20000, so they
    // print only on a write with both I3C framing and PEC.
    return s.device + s.direction + s.i3cBit + s.pecBit;
}

int hDeviceCommandBit(S &s, int x, int row, int table)
{
    if (!ownDevice(s, table, row))
        return 0;
    S::Table(table)[row].name = commandName(s, x, false);
    return s.device + s.direction + s.i3cBit + s.pecBit;
}

int hBusCommand(S &s, int, int row, int table)
{
    if (!ownDevice(s, table, row))
        return 0;
    s.i3cBit = s.busMode != 0 ? 0 : S::kI3c;
    return s.device + s.direction + s.i3cBit;
}

int hByteCount(S &s, int x, int row, int table)
{
    if (!ownDevice(s, table, row))
        return 0;
    // Decided once per transfer. The same byte reaches this handler through several rows, and a
    // later byte can too: byte 2 of a read, its status, also visits the write packets' count rows.
    // A count of 4 on an I2C write gives 0x300200, the short packet; 9 gives 0x500200, the long
    // one.
    if (!s.commandKind)
        s.commandKind = x < 8 ? S::kShortCommand : S::kLongCommand;
    return s.device + s.direction + s.i3cBit + s.commandKind;
}

int hMdb(S &s, int x, int row, int table)
{
    // Only a zero byte is taken as the MDB; any other value leaves the state as it was.
    if (!ownDevice(s, table, row) || x != 0)
        return 0;
    s.mdbBit = S::kMdb;
    if (s.busMode == 0)
        s.i3cBit = S::kI3c;
    return s.device + s.direction + s.i3cBit + S::kMdb;
}

// A register advances only while the walk is in pointer mode: visited by its key in another
// state (a memory write's second address byte shares key 2 with the register-write tables), the
// row would step a pointer an earlier transfer left and swallow the address lines.
int stepRegister(S &s)
{
    ++s.advance;
    s.pending = s.access + s.direction + s.reg + s.advance + 0x4800;
    // Returns the state of the register just shown, so its last row still prints, while the next
    // one waits in pending. Reading from register 5, the first step returns 0x4905 and leaves
    // 0x4906. The pointer itself stays at 5; only the advance count grows.
    return s.pending - 1;
}

// The register advance of read tables and of the write tables named with them.
int hAdvanceRead(S &s, int, int, int)
{
    if (s.device != S::kHub || s.mdbBit || !(s.walkState & S::kPointer))
        return 0;
    // Register number 0 stands for no pointer, so there is nothing to step from.
    if (s.reg == 0)
        return s.direction + S::kHub;
    if (s.direction == S::kWrite && s.byteIndex < 2)
        return 0x4200;
    return stepRegister(s);
}

// The register advance of write tables.
int hAdvanceWrite(S &s, int, int, int)
{
    if (s.device != S::kHub || s.busMode == 0 || !(s.walkState & S::kPointer))
        return 0;
    // Without an access choice or a pointer, or while the second memory address byte (index 2) is
    // still due, it returns a word without the pointer bit instead of stepping.
    if (s.access + s.direction < 4096 || s.reg == 0 || (s.access == S::kMemory && s.byteIndex < 3))
        return s.access + s.direction + S::kHub;
    return stepRegister(s);
}

Spd5Row row(int key, int state, int detail, int high, int low, const char *name, Spd5Handler h, int showBits = 1,
            const ValueName *values = nullptr)
{
    return Spd5Row{key, state, detail, 0, 0, high, low, name, values, showBits, h};
}

// Interpret stops at this key and also looks one row ahead for it, so every table has to end with
// it.
Spd5Row endRow() { return Spd5Row{-1, 0, 0, 0, 0, 0, 0, "", nullptr, 0, nullptr}; }

// Registers whose write and memory tables step through hAdvanceRead, which has no framing test and
// waits only for byte index 2, instead of hAdvanceWrite.
bool readVariantOnWrite(int n)
{
    return n == 7 || n == 8 || n == 16 || n == 21 || n == 22 || (n >= 37 && n <= 47);
}

struct Tables {
    std::vector<Spd5Row> rows[S::kTables];
    Spd5Row *table[S::kTables];

    // Fills tables 3n, 3n + 1 and 3n + 2 with register n's read, write and memory forms. Register
    // 11's write form is table 34, with key 2 and state 0x5A0B; the handlers build the same number
    // when they set pending.
    void registerTables()
    {
        for (int n = 0; n < Spd5::kRegisters; ++n) {
            const Spd5::Register &reg = Spd5::RegisterAt(n);
            for (int kind = 0; kind < 3; ++kind) {
                std::vector<Spd5Row> &r = rows[3 * n + kind];
                static const int kState[] = {0x4900, 0x5A00, 0x6A00};
                const int key = kind + 1, state = kState[kind] + n;
                const char *heading = reg.heading;
                if (n == 10 && kind == 1)
                    heading = "MR10  Reserved";
                if (n == 45 && kind == 0)
                    heading = "MR45  Reserved";
                r.push_back(row(key, state, 0, 7, 0, heading, nullptr, 0));
                for (int f = 0; f < reg.fieldCount; ++f) {
                    const Spd5::Field &field = reg.fields[f];
                    // The memory copy of the device type shows the high nibble only.
                    const int low = kind == 2 && n <= 1 ? 4 : field.low;
                    const char *name = n == 32 && kind > 0 ? "TS_CRIT_HIGH_LIMIT_LOW" : field.name;
                    r.push_back(row(key, state, 0, field.high, low, name, nullptr, 1, field.values));
                }
                bool readVariant = kind == 0;
                if (kind == 0 && (n == 9 || n == 10 || n == 24 || n == 25 || n == 36))
                    readVariant = false;
                if (kind > 0 && readVariantOnWrite(n) && !(kind == 2 && n == 8))
                    readVariant = true;
                // Only the last row steps the register, so it moves once per data byte and after
                // the fields above it have printed.
                r.back().handler = readVariant ? &hAdvanceRead : &hAdvanceWrite;
                r.push_back(endRow());
            }
        }
    }

    void addressTables()
    {
        // The W row comes before the R row with the same handler. On a write the W row matches and
        // ends the walk; on a read it does not match and the R row is reached.
        auto deviceByte = [](std::vector<Spd5Row> &r, int dev, const char *nibble, Spd5Handler h) {
            r.push_back(row(0, dev, 3, 7, 4, nibble, h));
            r.push_back(row(0, dev, 3, 3, 1, "HID", nullptr));
            r.push_back(row(0, dev + S::kWrite, 3, 0, 0, "W", &hAddressRw));
            r.push_back(row(0, dev + S::kRead, 3, 0, 0, "R", &hAddressRw));
        };
        std::vector<Spd5Row> *t = rows;
        deviceByte(t[159], S::kHub, "1010(HUB)", &hHubNibble);
        deviceByte(t[159], S::kSensor, "0010(TS)", &hSensorNibble);
        t[160] = {row(1, 0x5200, 0, 7, 7, "MemReg", &hMemReg), row(1, 0x5200, 0, 6, 6, "Blk Addr[0]", &hRegisterBlock),
                  row(1, 0x5200, 0, 5, 0, "Address[5:0]", &hRegisterAddress)};
        t[161] = {row(1, 0x6200, 0, 7, 7, "MemReg", &hMemReg), row(1, 0x6200, 0, 6, 6, "Blk Addr[0]", &hMemoryBlock),
                  row(1, 0x6200, 0, 5, 0, "Address[5:0]", &hMemoryAddress), row(2, 0x6200, 0, 7, 4, "0000", &hZeros),
                  row(2, 0x6200, 0, 3, 0, "Blk Addr[4:1]", &hMemoryBlockHigh)};
        // Table 162 serves register access and 163 memory access under I3C: the I2C states plus
        // 0x10000, and 0x20000 more for the rows that appear only with PEC.
        for (int k = 0; k < 2; ++k) {
            std::vector<Spd5Row> &r = t[162 + k];
            const int plain = k ? 0x16200 : 0x15200, pec = k ? 0x36200 : 0x35200;
            deviceByte(r, S::kHub, "1010(HUB)", &hHubNibble);
            r.push_back(row(1, plain, 0, 7, 7, "MemReg", &hMemReg));
            r.push_back(row(1, plain, 0, 6, 6, "Blk Addr[0]", &hMemoryBlock));
            r.push_back(row(1, plain, 0, 5, 0, "Address[5:0]", &hMemoryAddress));
            r.push_back(row(2, plain, 0, 7, 4, "0000", &hZeros));
            r.push_back(row(2, pec, 0, 7, 5, "CMD", &hHubCommand));
            r.push_back(row(2, pec, 0, 4, 4, "W", &hHubCommandBit));
            r.push_back(row(2, plain, 0, 3, 0, "Blk Addr[4:1]", &hMemoryBlockHigh));
        }
        // 0x814100 is the MDB, I3C, hub and read bits together. The rows for bytes 2 and 3 have no
        // handler and rely on the state that byte 1 returned.
        t[164] = {row(1, 0x814100, 1, 7, 0, "MDB", &hMdb), row(2, 0x814100, 1, 7, 0, "MR51 [7:0]", nullptr),
                  row(3, 0x814100, 1, 7, 0, "MR52 [7:0]", nullptr)};
        deviceByte(t[165], S::kSensor, "0010(TS)", &hSensorNibble);
        t[166] = {row(1, 0x40200, 0, 7, 0, "Address[7:0]", &hDeviceAddress),
                  row(2, 0x70200, 0, 7, 5, "CMD", &hDeviceCommand), row(2, 0x70200, 0, 4, 4, "W", &hDeviceCommandBit),
                  row(2, 0x70200, 0, 3, 0, "0000", nullptr)};
        t[167] = {row(1, 0x850100, 1, 7, 0, "MDB", &hMdb)};
        deviceByte(t[168], S::kPmic, "1001(PMIC)", &hPmicNibble);
        t[169] = {row(1, 0x80200, 0, 7, 0, "Address[7:0]", &hDeviceAddress),
                  row(2, 0xB0200, 0, 7, 5, "CMD", &hDeviceCommand), row(2, 0xB0200, 0, 4, 4, "W", &hDeviceCommandBit),
                  row(2, 0xB0200, 0, 3, 0, "0000", nullptr)};
        t[170] = {row(1, 0x890100, 1, 7, 0, "MDB", &hMdb)};
        deviceByte(t[171], S::kRcd, "1011(RCD)", &hRcdNibble);
        // The registering clock driver's command packets, over I2C and (0x10000 more) over I3C.
        for (int i3c = 0; i3c < 2; ++i3c) {
            std::vector<Spd5Row> &r = t[172];
            const int add = i3c ? 0x10000 : 0;
            r.push_back(row(1, 0x100200 + add, 0, 7, 0, i3c ? "I3C Bus Command" : "I2C Bus Command", &hBusCommand));
            static const char *const kLong[] = {"Byte Count",      "Resrv",          "Dev/Channel Num",
                                                "Page Num [7:0]",  "Reg Num [7:0]",  "Wr Data [31:24]",
                                                "Wr Data [23:16]", "Wr Data [15:8]", "Wr Data [7:0]"};
            for (int k = 0; k < 9; ++k)
                r.push_back(row(2 + k, 0x500200 + add, 0, 7, 0, kLong[k], k == 0 ? &hByteCount : nullptr));
            // The short packet uses the first five names of the long one. Both start at byte 2,
            // and the command kind in the state chooses between them.
            for (int k = 0; k < 5; ++k)
                r.push_back(row(2 + k, 0x300200 + add, 0, 7, 0, kLong[k], k == 0 ? &hByteCount : nullptr));
            static const char *const kRead[] = {"Byte Count",      "Status",         "Rd Data [31:24]",
                                                "Rd Data [23:16]", "Rd Data [15:8]", "Rd Data [7:0]"};
            for (int k = 0; k < 6; ++k)
                r.push_back(row(1 + k, 0x300100 + add, 0, 7, 0, kRead[k], k == 0 ? &hByteCount : nullptr));
        }
        t[173] = {row(1, 0x910100, 1, 7, 0, "MDB", &hMdb)};
        for (int k = kAddressTables; k < S::kTables; ++k)
            t[k].push_back(endRow());
    }

    Tables()
    {
        registerTables();
        addressTables();
        // Taken after both fills, since a push_back may move a vector's storage and leave an
        // earlier pointer dangling.
        for (int t = 0; t < S::kTables; ++t)
            table[t] = rows[t].data();
    }
};

Tables &tables()
{
    // Built on first use and only once, even if several threads arrive together.
    static Tables t;
    return t;
}

} // namespace
} // namespace spd5_walk

// Builds the shared tables now, so that the first interpreted byte does not have to.
VoSPD5::VoSPD5() { spd5_walk::tables(); }

Spd5Row *VoSPD5::Table(int t) { return spd5_walk::tables().table[t]; }

// The device is non-zero only after a nibble row has recognised the address, so an unknown address
// silences the whole transfer.
bool VoSPD5::Accepts(int table) const { return table <= kTables && device != 0; }

void VoSPD5::Reset()
{
    cI2CBasedRptDetail::Reset();
    // The pending word has to go with the rest: left over, it would force the next address byte
    // into a register table. The register stays because a read returns the register that an
    // earlier write addressed.
    device = command = blockBits = addressBits = blockBit0 = access = direction = pending = 0;
    commandKind = mdbBit = advance = 0;
}

// Returns the state word to be passed in with the next byte; rows without a handler print only if
// that word is carried over.
int VoSPD5::Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines)
{
    busMode = call.runFlag;
    pecFlag = call.pec ? 1 : 0;
    byteIndex = call.index;
    const int i = call.index, v = call.value;
    int s = state, made = 0;
    for (int t = 0; t < kTables; ++t) {
        Spd5Row *rows = Table(t);
        if (rows[0].key < 0)
            continue;
        for (int r = 0; rows[r].key != -1; ++r) {
            const Spd5Row &row = rows[r];
            // Applied before the key test, because the pointer bit in the pending word is what
            // lets rows of another byte index through.
            if (pending)
                s = pending;
            const bool range = row.key <= i && (s & kRangeState) && (row.state & kRangeState);
            // In pointer mode the register the data byte belongs to decides, not its index.
            if (row.key != i && !range && !(s & kPointer))
                continue;
            const int saved = s;
            const int x = ExtractField(v, row.high, row.low);
            // While a state is forced no handler runs, so passing over unrelated tables cannot
            // disturb the addressing fields.
            if (pending)
                s = pending;
            else if (row.handler) {
                walkState = s;
                s = row.handler(*this, x, r, t);
            }
            // A handler returns 0 for "not my row", which must not wipe out the state that later
            // rows are compared with.
            if (row.state != s && s == 0)
                s = saved;
            // Tested after the handler, because on the address byte it is the handler that sets
            // the device Accepts asks for.
            if (!Accepts(t) || row.detail < call.detail || row.countThreshold > call.countLimit ||
                (row.state != s && !range))
                continue;
            char prefix[32];
            if (!row.showBits)
                std::snprintf(prefix, sizeof prefix, "%02d ", i);
            else if (row.high == row.low)
                std::snprintf(prefix, sizeof prefix, "%02d [%d] ", i, row.high);
            else
                std::snprintf(prefix, sizeof prefix, "%02d [%d:%d] ", i, row.high, row.low);
            char field[kLineChars + 1];
            const ValueName *pair = row.values;
            while (pair && pair->value != -1 && pair->value != x)
                ++pair;
            if (pair && pair->value != -1)
                std::snprintf(field, sizeof field, "%s = %s(%X)", row.name, pair->text, unsigned(x));
            else
                std::snprintf(field, sizeof field, "%s = %X", row.name, unsigned(x));
            // Past 64 lines the walk goes on without printing, so the state still ends up where it
            // should.
            if (made < 64) {
                std::string line = std::string(prefix) + field;
                if (line.size() > kLineChars)
                    line.resize(kLineChars);
                lines.push_back(line);
                ++made;
            }
            // The forced state has found its table. Clearing it lets the handler on that table's
            // last row run and step the register.
            if (s == pending)
                pending = 0;
            // A register's heading row spans bits 7 to 0, so reaching bit 0 cannot mark the end
            // there; the end row does. Elsewhere the row holding bit 0 finishes the byte.
            if (s & kPointer) {
                if (rows[r + 1].key == -1)
                    return s;
            } else if (row.low == 0) {
                return s;
            }
        }
    }
    return s;
}

} // namespace SMBus
