/*
 * Turns the decoder's record stream into report rows, with one layout for single-cycle data and
 * one for register access. BuildBissReport refreshes the column widths, drops the previous report
 * and picks the layout by mode; both layouts start the writer through openReport, walk the records
 * in order, and the result is kept in one static handle. A row is opened, filled cell by cell and
 * then flushed, and an open flag tells whether one is pending. Single-cycle rows fill as records
 * arrive, while register rows gather their header fields first. The column numbers computed here
 * must agree with ColumnNames.
 */
#include "plugins/dec_biss/BissReport.h"

#include "plugins/dec_biss/BissDecoder.h"
#include "plugins/dec_biss/BissLabels.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Biss;

namespace {

// The fixed pairs after the nine colour slots.
constexpr int kPlain = 9, kRed = 10, kGreen = 11;

// The static handle keeps the finished report past the end of BuildBissReport, until the next call
// resets it.
ReportHandle &keptReport()
{
    static ReportHandle handle;
    return handle;
}

std::string printed(const char *format, double v)
{
    char t[64];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

std::string printedU(const char *format, unsigned v)
{
    char t[64];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

// The MA clock of a clock record: empty without a period or a rate.
std::string clockText(uint32_t code, double rate)
{
    // The low 24 bits are the MA period in samples: at a rate of 200000000 a period of 100 gives
    // "MA 2.00 MHz" and one of 20000 gives "MA 10.000 kHz".
    const uint32_t period = code & 0xFFFFFF;
    if (period < 1 || rate < 1)
        return std::string();
    const double f = rate / double(period);
    if (f >= 1e6)
        return printed("MA %.2f MHz", f / 1e6);
    if (f >= 1000)
        return printed("MA %.3f kHz", f / 1000);
    return printed("MA %.0f Hz", f);
}

std::string value(uint32_t v, uint32_t radix, int bits)
{
    char t[64] = {};
    FwFormatValue(v, radix, bits, t, int32_t(sizeof t));
    return t;
}

// The writer's start common to both reports: names, the twelve colour pairs, the header.
bool openReport(const cJxBiSSSettings &s, const std::vector<std::string> &names, int32_t n)
{
    // On false the caller returns without writing a row.
    if (!FwReportOpen(n, true))
        return false;
    for (size_t c = 0; c < names.size(); ++c)
        FwReportSetColumnName(int32_t(c), names[c].c_str());
    // Pair numbers equal slot numbers, which is why the row code can pass a kSlot constant
    // straight on as a colour pair.
    for (int pair = 0; pair < kSlots; ++pair) {
        const int colour = s.ColourSlot(pair);
        FwReportSetColorPair(pair, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    FwReportSetColorPair(kPlain, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(kRed, 0xFFFFFF, 0x3333E1);
    FwReportSetColorPair(kGreen, 0x000000, 0x00FF00);
    FwReportWriteHeader();
    FwSetProgressRange(0, 1000, n);
    return true;
}

// Record by record until the host asks to stop: body(code, position), then the record's index as
// progress.
template <typename Body>
void walkRecords(const int64_t *positions, const uint32_t *codes, int32_t n, Body body)
{
    for (int32_t i = 0; i < n; ++i) {
        // The stop is tested before the record is handled. The callers still flush after the walk,
        // so a row begun before the stop is completed.
        if (FwCheckStop() & 2)
            break;
        body(codes[i], positions[i]);
        FwUpdateProgress(i);
    }
}

// Starts a row by giving every column an empty text and the plain colour; later records overwrite
// only the cells they have data for.
void blankLine(int64_t clock, int columns)
{
    FwReportSetClock(clock);
    for (int c = 0; c < columns; ++c) {
        FwReportSetColumnColor(c, kPlain);
        FwReportSetColumnText(c, "");
    }
}

void put(int column, int pair, const std::string &text)
{
    FwReportSetColumnColor(column, pair);
    FwReportSetColumnText(column, text.c_str());
}

void singleCycleReport(const cJxBiSSSettings &s, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const int c = s.Protocol() == kBissC ? 1 : 0, split = s.Combine() ? 0 : 1;
    // The sums follow the order of the column list. BiSS-C with split data puts multi-turn at 1,
    // single-turn at 2, nError at 3 and Information at 7 of 8 columns; BiSS-B with combined data
    // puts Data at 0, nError at 1 and Information at 5 of 6.
    const int dataColumn = c, singleColumn = c + 1, errorColumn = c + split + 1, warningColumn = c + split + 2,
              crcColumn = c + split + 3, cdmColumn = c + split + 4, infoColumn = c + split + 5;
    const int columns = c + split + 6;
    std::vector<std::string> names = ColumnNames(s.Raw());
    const uint32_t radix = s.Raw().dwRadix;
    // A radix outside 1 to 4 marks the number columns with "(h)", so "Data" becomes "Data(h)".
    // This has to come before openReport, which hands the names to the writer.
    if (radix < 1 || radix > 4) {
        names[size_t(dataColumn)] += "(h)";
        if (split)
            names[size_t(singleColumn)] += "(h)";
        names[size_t(crcColumn)] += "(h)";
    }
    if (!openReport(s, names, n))
        return;
    const double rate = double(s.Raw().u64SampleRate);
    bool open = false;
    // A position value is collected over three records: top and middle hold its upper parts,
    // target the column it is meant for, with -1 while no value is being collected.
    uint64_t top = 0, middle = 0;
    int target = -1, targetWidth = 0;
    // The first record of a frame opens the row and gives it its clock; for later ones the call
    // does nothing.
    const auto openAt = [&](int64_t at) {
        if (!open) {
            blankLine(at, columns);
            open = true;
        }
    };
    const auto flush = [&] {
        if (open)
            FwReportFlushLine();
        open = false;
    };
    walkRecords(positions, codes, n, [&](uint32_t code, int64_t at) {
        const uint32_t kind = Kind(code), count = (code >> 8) & 0xFF;
        switch (kind) {
        case 0xE0:
            openAt(at);
            break;
        case 0xC0:
            openAt(at);
            put(0, kSlotCds, printedU("%u", code & 1));
            break;
        case 0xBF:
        case 0xBD:
        case 0xBB:
            openAt(at);
            // Starts a new value. Clearing middle keeps bits of an earlier value out if no middle
            // record follows.
            top = code & 0xFFFF;
            middle = 0;
            if (kind == 0xBD) {
                target = singleColumn;
                targetWidth = SingleTurnWidth(s);
            } else {
                target = dataColumn;
                targetWidth = kind == 0xBF ? MultiTurnWidth(s) : DataWidth(s);
            }
            break;
        case 0xB9:
        case 0xB8:
        case 0xB7:
            openAt(at);
            middle = code & 0xFFFFFF;
            break;
        case 0xBE:
        case 0xBC:
        case 0xBA:
            openAt(at);
            // The low record completes the value: top 1, middle 0 and low 5 give 0x1000000000005.
            // Without a first record target is still -1 and nothing is written.
            if (target >= 0)
                put(target, kSlotData, FormatWide(top << 48 | middle << 24 | (code & 0xFFFFFF), radix, targetWidth));
            top = middle = 0;
            target = -1;
            break;
        case 0xAF: {
            openAt(at);
            // The same rule as in the label: a 1 is an error for BiSS-B, a 0 for BiSS-C.
            const bool error = (code & 1) == (s.Protocol() == kBissB ? 1u : 0u);
            put(errorColumn, error ? kRed : int(kSlotFlag), printedU("%u", code & 1));
            break;
        }
        case 0xAE:
            openAt(at);
            put(warningColumn, kSlotFlag, printedU("%u", code & 1));
            break;
        case 0x90:
            openAt(at);
            // A nonzero count marks the CRC as failed and turns the cell red.
            put(crcColumn, count ? kRed : kGreen, value(code & 0xFF, radix, s.CrcWidth()));
            break;
        case 0x70:
            openAt(at);
            put(cdmColumn, kSlotCds, printedU("%u", code & 1));
            break;
        case 0xF0: {
            openAt(at);
            const std::string t = clockText(code, rate);
            if (!t.empty())
                put(infoColumn, kSlotStart, t);
            break;
        }
        case 0xF1: {
            openAt(at);
            char t[160];
            // With 12 multi-turn and 24 single-turn bits, no alignment and a detected length of 36
            // the text is "BiSS-C; Data Len 36 bits (Auto) = MT 12 + ST 24".
            if (s.Alignment() >= 1)
                std::snprintf(t, sizeof t, "%s; Data Len %d bits%s = MT %d + ST %d + Align %d", ProtocolName(s),
                              s.EffectiveDataLength(), s.Auto() ? " (Auto)" : "", s.MultiTurnBits(),
                              s.SingleTurnBits(), s.Alignment());
            else
                std::snprintf(t, sizeof t, "%s; Data Len %d bits%s = MT %d + ST %d", ProtocolName(s),
                              s.EffectiveDataLength(), s.Auto() ? " (Auto)" : "", s.MultiTurnBits(),
                              s.SingleTurnBits());
            put(infoColumn, kSlotStart, t);
            break;
        }
        case 0xFF:
            // A 0xFF record ends the row. Codes 5, 2 and 3 first write their message, opening a
            // row if there is none; other codes just close what is open.
            switch (code & 0xFF) {
            case 5:
                openAt(at);
                put(infoColumn, kRed, count < 2 ? std::string("Timeout") : printedU("Timeout (ACK %u clk)", count));
                flush();
                break;
            case 2:
                openAt(at);
                put(infoColumn, kSlotFlag, count < 2 ? std::string("Busy") : printedU("Busy (ACK %u clk)", count));
                flush();
                break;
            case 3:
                openAt(at);
                put(infoColumn, kRed,
                    count < 2 ? std::string("Incomplete frame") : printedU("Incomplete (ACK %u clk)", count));
                flush();
                break;
            default:
                flush();
                break;
            }
            break;
        default:
            break;
        }
    });
    // Writes the last row when the records end, or the walk is stopped, before a closing 0xFF
    // record.
    flush();
}

void registerReport(const cJxBiSSSettings &s, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const bool master = s.Mode() == kMasterView;
    const int dataColumns = s.RegisterColumns();
    // The master view has CTS, ID, address, header CRC and R/W before the data, the slave view IDL
    // and R/W. With 8 data columns Information is at 13 or 10.
    const int rwColumn = master ? 4 : 1, firstData = master ? 5 : 2, infoColumn = firstData + dataColumns;
    const int columns = infoColumn + 1;
    if (!openReport(s, ColumnNames(s.Raw()), n))
        return;
    const uint32_t radix = s.Raw().dwRadix;
    const double rate = double(s.Raw().u64SampleRate);
    // Header fields wait here until a row is written and are kept afterwards, so a continuation
    // row can repeat them. dataSeen tells a header CRC from a data CRC, and idlSeen means an IDL
    // has not been shown in a row yet.
    std::string cts, id, address, headerCrc, rw, idl, info, pending;
    bool headerError = false, dataSeen = false, idlSeen = false, open = false, anyLine = false;
    int64_t lineClock = 0;
    int nextColumn = 0, pendingColumn = -1;
    const auto flush = [&] {
        if (open)
            FwReportFlushLine();
        open = false;
    };
    // Writes the gathered fields into a new row and leaves it open for data bytes. It flushes the
    // row before it and resets the per-row state, but not the header texts.
    const auto emitLine = [&] {
        flush();
        blankLine(lineClock, columns);
        if (master) {
            put(0, kPlain, cts);
            put(1, kPlain, id);
            put(2, headerError ? kRed : kSlotAck, address);
        }
        FwReportSetColumnText(rwColumn, rw.c_str());
        if (master && !headerCrc.empty())
            put(3, headerError ? kRed : kGreen, headerCrc);
        if (!master && !idl.empty())
            put(0, kSlotFlag, idl);
        if (!info.empty())
            put(infoColumn, kSlotFlag, info);
        // The colour is chosen by comparing the text, so the words set in the 0x20 case must stay
        // the same as these.
        if (!rw.empty())
            FwReportSetColumnColor(rwColumn, rw == "Read" ? kSlotRead : rw == "Write" ? kSlotWrite : kSlotFlag);
        open = true;
        nextColumn = 0;
        dataSeen = false;
        anyLine = true;
        pendingColumn = -1;
        idlSeen = false;
    };
    walkRecords(positions, codes, n, [&](uint32_t code, int64_t at) {
        const uint32_t kind = Kind(code), count = (code >> 8) & 0xFF;
        switch (kind) {
        case 0x60:
            // A CTS record begins a new access: the pending row is closed and the old header
            // fields are cleared, so none of them shows up in the new one.
            flush();
            cts = printedU("%u", code & 1);
            info.clear();
            idl.clear();
            headerCrc.clear();
            rw.clear();
            address.clear();
            id.clear();
            dataSeen = false;
            headerError = false;
            lineClock = at;
            break;
        case 0x50:
            id = value(code & 0xFF, radix, (code >> 16) & 0xF ? 8 : 3);
            break;
        case 0x40:
            address = value(code & 0x7F, radix, 7);
            break;
        case 0x30:
            address = value(code & 3, radix, 2);
            break;
        case 0x90:
            // Before the first data byte a CRC belongs to the header, after it to the latest byte.
            if (!dataSeen) {
                headerError = count != 0;
                headerCrc = printedU("%02X", code & 0xF);
                // With CTS 0 the header CRC completes the row; otherwise the row waits for the
                // read/write record or the first data byte.
                if (cts == "0")
                    emitLine();
            } else if (open && pendingColumn >= 0) {
                char t[300];
                // The byte's cell is written again with its CRC added: byte text 3C and CRC 5 give
                // "3C (05)". Resetting pendingColumn afterwards keeps a further CRC from changing
                // the cell.
                std::snprintf(t, sizeof t, "%s (%02X)", pending.c_str(), code & 0xF);
                put(pendingColumn, count ? kRed : int(kSlotDataCrc), t);
                pendingColumn = -1;
            }
            break;
        case 0x20:
            rw = count ? "Non-implement" : (code & 2) ? "Read" : "Write";
            emitLine();
            break;
        case 0xB0:
            if (!open)
                emitLine();
            // A full row continues on a new one that starts at this byte's clock: with 8 data
            // columns the ninth byte goes into the first data column there. lineClock must be set
            // first, as emitLine reads it.
            if (nextColumn >= dataColumns) {
                lineClock = at;
                emitLine();
            }
            pending = value(code & 0xFF, radix, 8);
            pendingColumn = firstData + nextColumn;
            put(pendingColumn, kSlotData, pending);
            ++nextColumn;
            dataSeen = true;
            break;
        case 0x51: {
            flush();
            // The previous IDL got no row, so it is written now, before its text and clock are
            // replaced.
            if (idlSeen) {
                emitLine();
                flush();
            }
            dataSeen = false;
            info.clear();
            headerCrc.clear();
            rw.clear();
            nextColumn = 0;
            headerError = false;
            lineClock = at;
            const uint32_t x = (code & 1) ? (code & 0x1FF) : (code & 0x1FF) >> 1;
            idl = printedU("%03X", x);
            idlSeen = true;
            break;
        }
        case 0xF0:
        case 0xF1: {
            // Clock and layout lines are rows of their own. They leave anyLine unset, so a report
            // with only these still gets the "No control data" line.
            flush();
            blankLine(at, columns);
            if (kind == 0xF1) {
                const std::string t = std::string(ProtocolName(s)) + "; " +
                                      (s.Mode() == kSlaveView ? "Register Access - Slave (CDS)"
                                                              : "Register Access - Master (CDM)");
                put(infoColumn, kSlotStart, t);
            } else {
                const std::string t = clockText(code, rate);
                if (!t.empty())
                    put(infoColumn, kSlotStart, t);
            }
            FwReportFlushLine();
            break;
        }
        case 0xFF:
            // An IDL that reaches an idle record without having opened a row is shown as a bus
            // command. info is cleared afterwards so the text does not carry over to later rows.
            if ((code & 0xFFFFFF) == 0 && !open && idlSeen) {
                info = "Bus command";
                emitLine();
                flush();
                info.clear();
            }
            break;
        default:
            break;
        }
    });
    // At the end of the records an open row is closed, or an IDL still waiting gets its row.
    if (open) {
        flush();
    } else if (idlSeen) {
        emitLine();
        flush();
    }
    if (!anyLine) {
        blankLine(n > 0 ? positions[0] : 0, columns);
        put(infoColumn, kSlotFlag, "No control data");
        FwReportFlushLine();
    }
}

} // namespace

void BuildBissReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    // Done before the empty-input return, so the width table matches the settings even when no
    // report is built.
    FillColumnWidths(*settings);
    // Dropped before the new report is started; with no records the handle stays reset, and the
    // old report is not shown again.
    keptReport().reset();
    if (!positions || !codes || n <= 0)
        return;
    const cJxBiSSSettings s(settings);
    if (s.Mode() == kSingleCycle)
        singleCycleReport(s, positions, codes, n);
    else
        registerReport(s, positions, codes, n);
    keptReport() = FwReportFinish();
}
