#pragma once
// The electrical-validation parameter limits of the nine buses: per bus a frequency, a
// timing and a voltage table (UART a fourth, the baud-rate tolerance), each made of one block per
// speed mode (or SPI type, PDM decode mode, SPMI device type) of equal size. Position p of every
// block is the same parameter, so the settings records hold one limit pair and one bit per
// position; readers address rows by block and position only.
//
// Each table is one initialised constant array, built on the first call of its function (so no
// table waits on another library's static initialisation) and never written afterwards. A page
// that adapts default limits to its settings works on a copy (CopyEVSpecTable).

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

struct EV_PARAM_SPEC
{
    uint8_t bEnable;        // tested by default: the row's check box and the settings' enable bit
    QString strSymbol;      // rich text, "t<sub>HD,STA</sub>"
    QString strDescription; // plain text
    QString strMin;         // limit text: "X" (no limit) or number and unit word
    QString strMax;
    int32_t iDispUnit;      // power of 1000 of the texts' unit word; copied with the row, read by nobody
    int32_t iValueKind;     // 0 frequency, 1 voltage, 2 time, 3 byte count, 4 percent (ParseEVLimit)
    uint8_t bMinEditable;   // the limit page enables the minimum edit while the row is checked
    uint8_t bMaxEditable;
    uint8_t bVisible;       // the limit page shows the row; a hidden row keeps its position
};

// A table as its readers see it: the rows, their count and the block size.
struct EVSpecTable
{
    const EV_PARAM_SPEC *rows = nullptr;
    int rowCount = 0;
    int blockSize = 1;

    int blockCount() const { return blockSize > 0 ? rowCount / blockSize : 0; }
    // Position p of block b; null outside the table.
    const EV_PARAM_SPEC *row(int block, int position) const;
    // The rows of block b in position order; empty outside the table.
    QList<EV_PARAM_SPEC> block(int block) const;
};

// The tables, by bus. I2C: 6 speed modes (Standard, Fast, Fast Plus, High Speed, Ultra Fast,
// Customized); SPI: 4 types (4-wire, 3-wire, 3-wire without CS, 2-wire without CS); UART: one
// block; MIPI RFFE: 4 frequency ranges; MIPI I3C: 6 speed modes (SDR, HDR-DDR, HDR-TSL, HDR-TSP,
// HDR-BT, Customized); SMBus: 5 speed classes; PDM: 3 decode modes for the timing table, one block
// for frequency and voltage; I2S: one block; MIPI SPMI: 2 device types.
EVSpecTable EVSpec_I2C_Freq();
EVSpecTable EVSpec_I2C_Time();
EVSpecTable EVSpec_I2C_Volt();
EVSpecTable EVSpec_SPI_Freq();
EVSpecTable EVSpec_SPI_Time();
EVSpecTable EVSpec_SPI_Volt();
EVSpecTable EVSpec_UART_Freq();
EVSpecTable EVSpec_UART_Tolerance();
EVSpecTable EVSpec_UART_Time();
EVSpecTable EVSpec_UART_Volt();
EVSpecTable EVSpec_RFFE_Freq();
EVSpecTable EVSpec_RFFE_Time();
EVSpecTable EVSpec_RFFE_Volt();
EVSpecTable EVSpec_I3C_Freq();
EVSpecTable EVSpec_I3C_Time();
EVSpecTable EVSpec_I3C_Volt();
EVSpecTable EVSpec_SMBUS_Freq();
EVSpecTable EVSpec_SMBUS_Time();
EVSpecTable EVSpec_SMBUS_Volt();
EVSpecTable EVSpec_PDM_Freq();
EVSpecTable EVSpec_PDM_Time();
EVSpecTable EVSpec_PDM_Volt();
EVSpecTable EVSpec_I2S_Freq();
EVSpecTable EVSpec_I2S_Time();
EVSpecTable EVSpec_I2S_Volt();
EVSpecTable EVSpec_SPMI_Freq();
EVSpecTable EVSpec_SPMI_Time();
EVSpecTable EVSpec_SPMI_Volt();

// Every table by its name ("EVSpec_I2C_Time"), for the readers that walk them all.
struct EVSpecNamedTable
{
    const char *name;
    EVSpecTable (*table)();
};
constexpr int kEVSpecTableCount = 28;
const EVSpecNamedTable *EVSpecTables();

// The block a bus's limit page shows for its settings' mode value. SMBus takes block 2 for the
// high-speed value 3 and block 0 above 4; a value outside a table's blocks gives block 0. The
// settings-data classes always take block 0.
int EVSpecPageBlock(int busType, int modeValue, const EVSpecTable &table);

// A limit page's own, writable copy of a table: the same rows, rewritten by that page alone.
struct EVSpecWorkingTable
{
    QVector<EV_PARAM_SPEC> rows;
    int blockSize = 1;

    EV_PARAM_SPEC *row(int block, int position);
    QList<EV_PARAM_SPEC> block(int block) const;
};
EVSpecWorkingTable CopyEVSpecTable(const EVSpecTable &table);

// One block read as limits, as every reader reads it: per position the ParseEVLimit values of
// the two texts, and bit p of the enable, no-minimum and no-maximum masks.
struct EVBlockLimits
{
    QVector<int64_t> minimum;
    QVector<int64_t> maximum;
    uint64_t enableMask = 0;
    uint64_t noMinMask = 0;
    uint64_t noMaxMask = 0;
};
EVBlockLimits EVLimitsOfBlock(const EVSpecTable &table, int block);
