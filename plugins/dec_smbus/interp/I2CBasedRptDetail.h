#pragma once
// The interpreter base of the SMBus protocol interpreters and the descriptor walk they share.
// What an interpreter knows of its protocol is a set of constant description tables; the walk
// matches each byte of a transfer against their rows, lets row handlers move a state word on, and
// makes the matching rows into report lines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace SMBus {

struct ProtocolSlot;

// One byte handed to an interpreter.
struct InterpretCall {
    int index = 0;         // the byte's index in the transfer
    int value = 0;         // the byte
    int detail = 0;        // detail level asked for
    int countLimit = 0;    // count limit asked for
    bool read = false;     // the R/W bit of the transfer's address
    bool pec = false;      // PEC checking is on
    int count = 0;         // bytes collected in the transfer
    int memoryType = -1;   // SPD memory type for the SPD interpreter, else -1
    int runFlag = 1;       // the bus: 1 SMBus/I2C framing (every call of the report), 0 I3C
};

class cI2CBasedRptDetail;

// A value's name in a row's value table; the row with value -1 ends it and names the rest.
struct ValueName {
    int value;
    const char *text;
};

using RowHandler = int (*)(cI2CBasedRptDetail &self, int field, int row, int table);

constexpr int kRangeState = 0x8000;
constexpr int kRowText = 256;
constexpr size_t kLineChars = 255;

struct DescRow {
    int key;               // the byte index the row applies to; -1 ends the table
    int state;             // the state word the row belongs to (kRangeState: a range row)
    int detail;            // prints when at least the call's detail level
    int countThreshold;    // prints when the call's count limit is at least this
    int high, low;         // the field of the byte the row shows
    const char *name;
    const ValueName *values; // or null
    int showBits;          // non-zero: the line begins with the byte index and the bit range
    char text[kRowText];   // written by handlers at run time
    bool pushed;           // a line made from the row goes to the line list
    RowHandler handler;    // or null
};

// The bits high..low of value shifted down; the whole value for high > 30 with low 0; -1 for a
// negative bit number.
int ExtractField(int value, int high, int low);

class cI2CBasedRptDetail
{
public:
    static constexpr int kBytes = 128;
    virtual ~cI2CBasedRptDetail() = default;
    // Whether rows of table `table` may print in the interpreter's present state.
    virtual bool Accepts(int table) const = 0;
    // Interprets one byte; returns the new state word. Text lines go into `lines`.
    virtual int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) = 0;
    // Clears the decoding state.
    virtual void Reset() { m_pending = 0; }
    // The saved word of the SPD5 hub interpreter (its register pointer across transfers).
    virtual int SavedWord() const { return 0; }

    int bytes[kBytes] = {};

protected:
    // The descriptor walk over `tables` (each ended by a row of key -1).
    int Walk(DescRow *const *tables, int tableCount, const InterpretCall &call, int state,
             std::vector<std::string> &lines);
    // One row's part of the walk, as the walk takes it; true when the walk ends there with s.
    bool VisitRow(DescRow &row, int r, int t, const InterpretCall &call, int &s, std::vector<std::string> &lines)
    {
        return visitRow(row, r, t, call, s, lines);
    }
    // The line body of a row without a value table.
    virtual std::string Body(const DescRow &row, int field, int table) const;
    // Whether the interpreter splits "#"-marked lines after a "*".
    virtual bool Splits() const { return true; }
    // Whether a negative state word ends the walk (before it, and right after the handler that
    // returned it) for the rest of the transfer.
    virtual bool EndsOnNegative() const { return false; }

    int m_runFlag = 0, m_pecFlag = 0, m_count = 0;
    int m_pending = 0; // a state the next rows are forced into, until one of them prints
    int m_lastIndex = 0;

private:
    // The rows a byte index can match, in walk order, made once for the tables an interpreter
    // walks: a row of that key, or a range row of a key at or below it. The walk then visits
    // those rows instead of every row of every table for every byte.
    struct RowIndex {
        DescRow *const *tables = nullptr; // the table list it was made for
        int tableCount = 0;
        DescRow *firstTable = nullptr, *lastTable = nullptr;
        std::vector<int32_t> begin;                  // kBytes + 1 offsets into rows
        std::vector<std::pair<int32_t, int32_t>> rows; // (table, row)
        std::pair<int32_t, int32_t> lastRow{-1, -1}; // the last row the walk reaches; -1: none
    };
    const RowIndex &rowIndex(DescRow *const *tables, int tableCount);
    // One row's part of the walk; true when the walk ends with s.
    bool visitRow(DescRow &row, int r, int t, const InterpretCall &call, int &s, std::vector<std::string> &lines);
    RowIndex m_index;
};

// Splits the text after a line's "*" at its "#" marks into lines; false (nothing appended) when
// the text has no "#" or its head is too long.
bool SplitMarkedLine(const std::string &text, std::vector<std::string> &lines);

} // namespace SMBus
