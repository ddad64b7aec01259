/*
 * Builds one table that gives each LPC cycle type its rows in bus order. Small helpers make the
 * rows, LpcMakeLayouts arranges them by cycle type, and CycleLayoutOf hands out references into
 * the table, which is built on the first call and then kept. A type's index here is also its place
 * in CycleTypeNames and the code stored in the record, so these orders must change together.
 */
#include "core/triggers/protocol/lpc/LPC_CycleLayout.h"

#include <array>

namespace jx::triggers::lpc {

namespace {

CycleRow LpcStartRow(const char *text) { return {"START", 1, RowKind::Fixed, 0, RowMember::Start, text}; }
CycleRow LpcCtDirRow(const char *text) { return {"CT/DIR", 1, RowKind::Fixed, 0, RowMember::CtDir, text}; }
CycleRow LpcAddrRow(int clocks) { return {"ADDR", clocks, RowKind::Entry, rowflag::kAddress, RowMember::Address}; }
CycleRow LpcTarRow() { return {"TAR", 2, RowKind::Fixed, 0, RowMember::None, "XXh"}; }
CycleRow LpcSyncRow(const char *text = nullptr) { return {"SYNC", 1, RowKind::Entry, 0, RowMember::Sync, text}; }
CycleRow LpcDataRow(int clocks) { return {"DATA", clocks, RowKind::Data, 0, RowMember::Data}; }
// DMA cycles name a channel where the others have an address, so the channel fills the address
// pair and gets the comparison button with it.
CycleRow LpcChannelRow() { return {"CHANNEL", 1, RowKind::Channel, rowflag::kAddress, RowMember::Address}; }
CycleRow LpcSizeRow() { return {"SIZE", 1, RowKind::Size, 0, RowMember::Size}; }
CycleRow LpcMSizeRow() { return {"MSIZE", 1, RowKind::MSize, 0, RowMember::Size}; }
CycleRow LpcIdselRow() { return {"IDSEL", 1, RowKind::Entry, 0, RowMember::CtDir}; }
CycleRow LpcMAddrRow() { return {"MADDR", 7, RowKind::Entry, rowflag::kAddress, RowMember::Address}; }

// Bus-master cycles: START, TAR, CT/DIR, ADDR, SIZE, then (read) TAR, SYNC, DATA or (write)
// DATA, TAR, SYNC.
CycleLayout LpcBusMaster(const char *start, const char *ctDir, int addrClocks, bool write)
{
    // These five rows are the same for reads and writes; the three set below bring the count to
    // eight, which is all a layout can hold.
    CycleLayout l{{LpcStartRow(start), LpcTarRow(), LpcCtDirRow(ctDir), LpcAddrRow(addrClocks), LpcSizeRow()}};
    if (write) {
        // The negative count is a marker, not a length: the editor replaces it with the clocks of
        // the size chosen in the SIZE row.
        l.rows[5] = LpcDataRow(kClocksBySize);
        l.rows[6] = LpcTarRow();
        l.rows[7] = LpcSyncRow();
    } else {
        l.rows[5] = LpcTarRow();
        l.rows[6] = LpcSyncRow();
        l.rows[7] = LpcDataRow(kClocksBySize);
    }
    return l;
}

std::array<CycleLayout, kCycleTypeCount> LpcMakeLayouts()
{
    // Value initialization leaves the names null, which is how shorter cycles mark their unused
    // rows.
    std::array<CycleLayout, kCycleTypeCount> t{};
    t[0] = {{{"START", 1, RowKind::Entry, rowflag::kBinary | rowflag::kNoData, RowMember::Start, "XXXXb"}}};
    t[1] = {{LpcStartRow("0000b"), LpcCtDirRow("000Xb"), LpcAddrRow(4), LpcTarRow(), LpcSyncRow(), LpcDataRow(2)}};
    t[2] = {{LpcStartRow("0000b"), LpcCtDirRow("001Xb"), LpcAddrRow(4), LpcDataRow(2), LpcTarRow(), LpcSyncRow()}};
    t[3] = {{LpcStartRow("0000b"), LpcCtDirRow("010Xb"), LpcAddrRow(8), LpcTarRow(), LpcSyncRow("Xh"),
             LpcDataRow(2)}};
    t[4] = {{LpcStartRow("0000b"), LpcCtDirRow("011Xb"), LpcAddrRow(8), LpcDataRow(2), LpcTarRow(), LpcSyncRow()}};
    t[5] = {{LpcStartRow("0000b"), LpcCtDirRow("100Xb"), LpcChannelRow(), LpcSizeRow(), LpcDataRow(kClocksBySize),
             LpcTarRow(), LpcSyncRow()}};
    t[6] = {{LpcStartRow("0000b"), LpcCtDirRow("101Xb"), LpcChannelRow(), LpcSizeRow(), LpcTarRow(), LpcSyncRow(),
             LpcDataRow(kClocksBySize)}};
    t[7] = {{LpcStartRow("1101b"), LpcIdselRow(), LpcMAddrRow(), LpcMSizeRow(), LpcTarRow(), LpcSyncRow(),
             LpcDataRow(kClocksByMSize)}};
    t[8] = {{LpcStartRow("1110b"), LpcIdselRow(), LpcMAddrRow(), LpcMSizeRow(), LpcDataRow(kClocksByMSize),
             LpcTarRow(), LpcSyncRow()}};
    const char *const ctDirs[4] = {"000Xb", "001Xb", "010Xb", "011Xb"};
    // Even k reads and odd k writes; the first two are I/O with 4 address clocks, the last two
    // memory with 8. So k = 3 makes t[12] and t[16], the memory writes of the two bus masters.
    for (int k = 0; k < 4; ++k) {
        t[9 + k] = LpcBusMaster("0010b", ctDirs[k], k < 2 ? 4 : 8, k % 2 == 1);
        t[13 + k] = LpcBusMaster("0011b", ctDirs[k], k < 2 ? 4 : 8, k % 2 == 1);
    }
    return t;
}

} // namespace

const CycleLayout &CycleLayoutOf(int cycleType)
{
    static const std::array<CycleLayout, kCycleTypeCount> layouts = LpcMakeLayouts();
    // An index outside 0 to 16 gets the Start of Frame layout, so the -1 of a combo box without a
    // selection stays within the table.
    return layouts[size_t(cycleType >= 0 && cycleType < kCycleTypeCount ? cycleType : 0)];
}

QStringList CycleTypeNames()
{
    return {QStringLiteral("Start of Frame"),
            QStringLiteral("I/O Read"),
            QStringLiteral("I/O Write"),
            QStringLiteral("Memory Read"),
            QStringLiteral("Memory Write"),
            QStringLiteral("DMA Read"),
            QStringLiteral("DMA Write"),
            QStringLiteral("Firmware Memory Read"),
            QStringLiteral("Firmware Memory Write"),
            QStringLiteral("Bus Master 0 - I/O Read"),
            QStringLiteral("Bus Master 0 - I/O Write"),
            QStringLiteral("Bus Master 0 - Memory Read"),
            QStringLiteral("Bus Master 0 - Memory Write"),
            QStringLiteral("Bus Master 1 - I/O Read"),
            QStringLiteral("Bus Master 1 - I/O Write"),
            QStringLiteral("Bus Master 1 - Memory Read"),
            QStringLiteral("Bus Master 1 - Memory Write")};
}

} // namespace jx::triggers::lpc
