#pragma once
// The report columns of a protocol module's record table, and the two process-wide current
// column tables (one per record table of a window) that the table model, the file-backed record
// store and the record matching read.

#include <cstdint>
#include <vector>

// One report column. Column 0 is the time stamp; record cell i belongs to column i + 1.
struct PAColumnDesc
{
    int32_t iValueType;   // how the record keeps the cell; 0 ends a module's static list
    int32_t iFormat;      // how the table model and the search show and match it
    char szTitle[32];     // zero-terminated
    int32_t iWidth;       // pixels
    uint8_t u8Data;       // the column carries the record's data bytes
    uint8_t u8Pad[3];     // zero, so that descriptors compare byte for byte
};
static_assert(sizeof(PAColumnDesc) == 48, "column descriptors are compared as bytes");

class PAColumnTable
{
public:
    // Copies the descriptors up to the first one of value type 0 (null: none).
    explicit PAColumnTable(const PAColumnDesc *list);
    PAColumnTable(const PAColumnTable &other) = default;
    PAColumnTable &operator=(const PAColumnTable &other) = default;

    int Count() const { return int(m_columns.size()); }
    bool Equals(const PAColumnTable &other) const;
    // Value type and format of record cell i (descriptor i + 1); 0 past the table.
    int32_t CellValueType(int i) const;
    int32_t CellFormat(int i) const;
    // Copies the title of column i (32 bytes with terminator; empty past the table).
    bool Title(int i, char *buffer) const;
    // A copy of column i (all zero past the table).
    PAColumnDesc Descriptor(int i) const;

private:
    std::vector<PAColumnDesc> m_columns;
};

// Installs a private copy of table for record table 0 or 1; nothing for a null table, another
// index, or a table equal to the one installed.
void PASetColumnTable(const PAColumnTable *table, int index);
// The current column table of record table 0 or 1; null when none is installed.
const PAColumnTable *PACurrentColumnTable(int index);
