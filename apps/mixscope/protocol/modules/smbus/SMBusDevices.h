#pragma once
// The two device families the SMBus records decode: Smart Battery commands at address 0Bh and
// the SPD EEPROM of DDR3 memory modules at 50h-5Fh. The names come from the SMBus tables; each
// row's operation picks the formatter here. A formatter reads its value bytes from start; a
// position outside the bytes reads as 0.

#include <cstdint>
#include <string>

// What the SPD decode carries from record to record: the medium timebase of offsets 10 and 11,
// the upper nibbles of offset 21 and the JEP106 bank of offset 117. Each parser holds its own,
// so two captures decoded at once never mix their modules' timebases.
struct SpdDecoderState
{
    double timebaseNs = 0.0;
    int upperNibbles = 0;
    int bank = 0;
};

// The value bytes of a segment: `size` entries of `bytes`, the formatter's range from start.
struct SMBusValueBytes
{
    const uint8_t *bytes = nullptr;
    int size = 0;
    int At(int i) const { return i >= 0 && i < size ? bytes[i] : 0; }
};

// The command's name for 0-63 (true); false for -1, and "Unknown" (false) from 64.
bool SbsCommandName(int code, std::string &out);
// The value text of a command (false for -1 or from 64; "---" for a row without a formatter).
bool SbsFormatValue(int command, const SMBusValueBytes &v, int count, int start, std::string &out);

// The name of an SPD offset: its range, else its table row; false when it has neither.
bool SpdFieldName(int offset, std::string &out);
// The value text of an SPD offset; false (and nothing) inside a range or off the table.
bool SpdFormatValue(int offset, const SMBusValueBytes &v, int count, int start, std::string &out, int previous,
                    SpdDecoderState &state);

// The JEP106 name of a manufacturer code (with its parity bit) in banks 3 to 6, or null.
const char *SpdManufacturerName(int bank, int code);
