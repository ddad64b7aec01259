#pragma once
// The command table of the user-defined format ("QSPI_Params.csv" in the host's data folder):
// the field names and colours, and per command row the field layout the decoder cuts each
// chip-select period into.
//
// The file is lines of a key cell and comma-ended tokens: "[Table]" names, "[Color]" colour
// indexes, "[Name]" starts a row, then "[Value]" (hexadecimal), "[Cycle]", "[Byte Size]" (a
// number, "x" for an absent field, "End" for a field to the transaction's end), "[Width]",
// "[SDR/DDR]", "[MSB/LSB]", "[SignificantBit]". A line containing "//" is a comment.

#include <string>

namespace qspi {

constexpr int kFields = 16;
constexpr int kRows = 64;
// The rows the decoder compares a command with; rows past these are kept but not decoded.
constexpr int kDecodedRows = 16;
constexpr int kAbsent = 9999;

struct CommandField {
    std::string name;        // token k of the row's "[Name]" line (token 0: the command's name)
    int value = 0;           // "[Value]" entry; field 0 holds the command value
    int cycles = 0;          // "[Cycle]" entry, as a magnitude
    int byteSize = 0;        // "[Byte Size]" entry as a magnitude; kAbsent: no such field; 0 for "End"
    int sign = 1;            // -1 when the length was negative or "x"
    bool untilEnd = false;   // "End": the field runs to the end of the transaction
    int width = 0;           // data lines
    bool ddr = false;        // sampled on both clock edges
    bool lsbFirst = false;   // "[MSB/LSB]" (kept, not decoded)
    bool significantLsb = false; // "[SignificantBit]" LSB: the lines' bits taken as they come
};

struct CommandTable {
    std::string columnNames[kFields];
    int columnCount = 0;     // non-empty names over every "[Table]" line, at most kFields
    int columnColours[kFields] = {};
    int rowCount = -1;       // -1 before any file was read
    CommandField rows[kRows][kFields];

    void Reset();
    // Reads the file's text into the table (after Reset).
    void Parse(const std::string &text);
    // The colour index of field k's labels and cells (0 for a value outside the palette).
    int Colour(int k) const;
};

// The file's name in the host's data folder.
std::string UserFormatPath();
// Reads the file into the table; false (the table as it was) when it cannot be opened.
bool LoadUserFormat(CommandTable &table);
// The default file's text, byte for byte.
const char *DefaultUserFormatText();
// Writes the default file when there is none yet (an existing file is never replaced).
void WriteDefaultUserFormat();

} // namespace qspi
