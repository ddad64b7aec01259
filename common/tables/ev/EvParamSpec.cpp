/*
 * Finds specification rows at block times blockSize plus position and hands blocks out as single
 * rows, lists, writable copies, or numeric limits with bit masks. The source tables are only read
 * here; edits go to the EVSpecWorkingTable that CopyEVSpecTable fills. EVSpecPageBlock turns a
 * settings mode value into a block number. Blocks and positions out of range give null or empty
 * results, not a neighbour's row.
 */
#include "common/tables/ev/EvParamSpec.h"

#include "common/tables/ev/EvLimitText.h"

const EV_PARAM_SPEC *EVSpecTable::row(int block, int position) const
{
    // Without the position test, position 14 of a 14-row block would read position 0 of the next
    // one.
    if (block < 0 || position < 0 || position >= blockSize || block >= blockCount())
        return nullptr;
    return rows + block * blockSize + position;
}

QList<EV_PARAM_SPEC> EVSpecTable::block(int block) const
{
    QList<EV_PARAM_SPEC> list;
    for (int p = 0; row(block, p); ++p)
        list.append(*row(block, p));
    return list;
}

const EVSpecNamedTable *EVSpecTables()
{
    // kEVSpecTableCount fixes the size: one entry too many does not compile, one too few leaves a
    // null name and function at the end.
    static const EVSpecNamedTable tables[kEVSpecTableCount] = {
        {"EVSpec_I2C_Freq", EVSpec_I2C_Freq},     {"EVSpec_I2C_Time", EVSpec_I2C_Time},
        {"EVSpec_I2C_Volt", EVSpec_I2C_Volt},     {"EVSpec_SPI_Freq", EVSpec_SPI_Freq},
        {"EVSpec_SPI_Time", EVSpec_SPI_Time},     {"EVSpec_SPI_Volt", EVSpec_SPI_Volt},
        {"EVSpec_UART_Freq", EVSpec_UART_Freq},   {"EVSpec_UART_Tolerance", EVSpec_UART_Tolerance},
        {"EVSpec_UART_Time", EVSpec_UART_Time},   {"EVSpec_UART_Volt", EVSpec_UART_Volt},
        {"EVSpec_RFFE_Freq", EVSpec_RFFE_Freq},   {"EVSpec_RFFE_Time", EVSpec_RFFE_Time},
        {"EVSpec_RFFE_Volt", EVSpec_RFFE_Volt},   {"EVSpec_I3C_Freq", EVSpec_I3C_Freq},
        {"EVSpec_I3C_Time", EVSpec_I3C_Time},     {"EVSpec_I3C_Volt", EVSpec_I3C_Volt},
        {"EVSpec_SMBUS_Freq", EVSpec_SMBUS_Freq}, {"EVSpec_SMBUS_Time", EVSpec_SMBUS_Time},
        {"EVSpec_SMBUS_Volt", EVSpec_SMBUS_Volt}, {"EVSpec_PDM_Freq", EVSpec_PDM_Freq},
        {"EVSpec_PDM_Time", EVSpec_PDM_Time},     {"EVSpec_PDM_Volt", EVSpec_PDM_Volt},
        {"EVSpec_I2S_Freq", EVSpec_I2S_Freq},     {"EVSpec_I2S_Time", EVSpec_I2S_Time},
        {"EVSpec_I2S_Volt", EVSpec_I2S_Volt},     {"EVSpec_SPMI_Freq", EVSpec_SPMI_Freq},
        {"EVSpec_SPMI_Time", EVSpec_SPMI_Time},   {"EVSpec_SPMI_Volt", EVSpec_SPMI_Volt},
    };
    return tables;
}

int EVSpecPageBlock(int busType, int modeValue, const EVSpecTable &table)
{
    constexpr int kSMBus = 8;
    if (busType == kSMBus) {
        // The high-speed class has no page of its own: it shows the 1 MHz limits.
        if (modeValue == 3)
            modeValue = 2;
        else if (modeValue > 4)
            modeValue = 0;
    }
    // Tables of one bus can differ in block count: PDM mode 2 is block 2 of the timing table but
    // falls back to 0 in the one-block frequency table.
    return modeValue >= 0 && modeValue < table.blockCount() ? modeValue : 0;
}

EV_PARAM_SPEC *EVSpecWorkingTable::row(int block, int position)
{
    if (block < 0 || position < 0 || position >= blockSize)
        return nullptr;
    const int index = block * blockSize + position;
    return index < rows.size() ? &rows[index] : nullptr;
}

QList<EV_PARAM_SPEC> EVSpecWorkingTable::block(int block) const
{
    QList<EV_PARAM_SPEC> list;
    // A negative block gives a negative index, which the size test in the loop would let through.
    if (block < 0)
        return list;
    for (int p = 0; p < blockSize && block * blockSize + p < rows.size(); ++p)
        list.append(rows[block * blockSize + p]);
    return list;
}

EVSpecWorkingTable CopyEVSpecTable(const EVSpecTable &table)
{
    EVSpecWorkingTable copy;
    copy.blockSize = table.blockSize;
    copy.rows.reserve(table.rowCount);
    for (int i = 0; i < table.rowCount; ++i)
        copy.rows.append(table.rows[i]);
    return copy;
}

EVBlockLimits EVLimitsOfBlock(const EVSpecTable &table, int block)
{
    EVBlockLimits limits;
    // The masks have 64 bits, so position 63 is the last they can record; a shift by 64 would be
    // undefined.
    for (int p = 0; p < 64; ++p) {
        const EV_PARAM_SPEC *row = table.row(block, p);
        if (!row)
            break;
        bool noMin = false;
        bool noMax = false;
        // "X" reads as 0, the same number as a real bound of "0 V"; only the mask bits tell them
        // apart.
        limits.minimum.append(ParseEVLimit(row->strMin, row->iValueKind, &noMin));
        limits.maximum.append(ParseEVLimit(row->strMax, row->iValueKind, &noMax));
        const uint64_t bit = uint64_t(1) << p;
        if (row->bEnable)
            limits.enableMask |= bit;
        if (noMin)
            limits.noMinMask |= bit;
        if (noMax)
            limits.noMaxMask |= bit;
    }
    return limits;
}
