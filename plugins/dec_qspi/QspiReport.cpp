// The QSPI report: command, address and data bytes in rows of 8 or 16 with their ASCII text for
// the fixed modes, one column per field of the command table for the user format.
#include "plugins/dec_qspi/QspiSettings.h"
#include "plugins/dec_qspi/VoQSPI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Colour pair for cells without a kind of their own. It indexes the same 16 pairs that colourPairs
// sets up.
constexpr int kPlain = 7;

std::string hex2(uint32_t v)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X", v & 0xFF);
    return t;
}

// Pair j is palette colour j, so a colour index from the settings can be passed as a pair number
// without conversion.
void colourPairs(ReportWriter &w)
{
    for (int j = 0; j < 16; ++j)
        w.SetColorPair(j, CColorPicker::GetTextColor(j), CColorPicker::GetColor(j));
}

} // namespace

// Takes the range from the current cursors and reloads the command table before building.
// BuildReport on its own uses the range and table already in the object.
void VoQSPI::ReportRoutine(_PLUGINCFG *cfg)
{
    qspi::DecodeRange(cfg, &m_rangeStart, &m_rangeEnd);
    if (qspi::UserFormat(qspi::Options(cfg)))
        qspi::LoadUserFormat(*m_table);
    BuildReport(cfg);
}

// The old report is closed before the new one is opened, so a failed Open leaves no report at all.
void VoQSPI::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    ReportWriter writer;
    CloseReport();
    if (!writer.Open(cfg, Positions().Count() - 1, false))
        return;
    if (qspi::UserFormat(qspi::Options(cfg)))
        reportUserFormat(writer);
    else
        reportStandard(writer);
    KeepReport(writer.Finish());
}

// Walks the records once and fills a row cell by cell. A row ends when its data columns are full
// or when a 0xF record closes the transaction. Continuation rows leave the command and address
// cells empty.
void VoQSPI::reportStandard(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const uint32_t o = qspi::Options(cfg);
    const uint32_t mode = qspi::ModeOf(o);
    const int b = qspi::Wide(o) ? 16 : 8;
    const int c = mode != qspi::kData ? 1 : 0;
    const int a = mode == qspi::kCmdAddr ? 1 : 0;
    // The ASCII cell follows the optional command and address cells and the data: 1 + 1 + 8 = 10
    // for command and address with 8 bytes a row, 0 + 0 + 16 = 16 for data only with 16.
    const int asciiColumn = c + a + b;
    const std::vector<std::string> names = qspi::FixedColumns(mode, qspi::Wide(o));
    const int columns = int(names.size());
    for (int k = 0; k < columns; ++k)
        w.SetColumnName(k, names[size_t(k)].c_str());
    colourPairs(w);
    const int64_t n = Positions().Count() - 1;
    auto plain = [&] {
        for (int k = 0; k < columns; ++k)
            w.SetColumnColor(k, kPlain);
    };
    plain();
    w.WriteHeader();
    // An empty capture or range still yields a report with its header.
    if (n <= 0 || m_rangeEnd == m_rangeStart)
        return;

    const int cmdPair = int(qspi::CommandColour(cfg)), addrPair = int(qspi::AddressColour(cfg)),
              dataPair = int(qspi::DataColour(cfg));
    // d counts the data bytes in the current row, m the cells put since the last flush, and t the
    // command and data bytes since the transaction began. A full row resets d and m but not t.
    int d = 0, m = 0, t = 0;
    std::string ascii, address;
    int64_t lastSync = 0;
    const uint64_t rate = cfg->u64SampleRate;
    auto putAscii = [&] {
        char text[64 + 1];
        AsciiCellText(text, ascii.data(), int(ascii.size()));
        w.SetColumnText(asciiColumn, text);
    };
    // A row carries the position of its first cell, so this must run before m is raised.
    auto clockIfFirst = [&](int64_t p) {
        if (m == 0)
            w.SetClock(p);
    };
    ProgressGate progress = ProgressGate::Pass(cfg, m_rangeStart, m_rangeEnd, 1);
    const int64_t count = Positions().Count();
    for (int64_t i = 0; i < count; ++i) {
        const int64_t p = Positions().Get(i);
        if (!progress.Step(p)) {
            w.FlushLine();
            return;
        }
        const uint32_t code = Codes().Get(i);
        const uint32_t v = code & 0xFF;
        switch (code >> 28) {
        // The check avoids a blank row when the last data byte has just filled and flushed one.
        case 0xF:
            if (d != 0 || m != 0) {
                putAscii();
                w.FlushLine();
                ascii.clear();
            }
            d = m = t = 0;
            break;
        case 0xE: {
            ++t;
            // The third data byte of a row (d = 2) after command and address cells goes to column
            // 1 + 1 + 2 = 4.
            const int j = c + a + (d % b);
            clockIfFirst(p);
            w.SetColumnColor(j, dataPair);
            w.SetColumnText(j, hex2(v).c_str());
            ascii += v >= 0x20 && v <= 0x7E ? char(v) : '.';
            ++d;
            ++m;
            if (d == b) {
                putAscii();
                w.FlushLine();
                plain();
                ascii.clear();
                d = m = 0;
            }
            break;
        }
        case 0xC:
            // The cell is rewritten with the longer text for each byte: 12, then 1234, then
            // 123456. The next command byte empties the text.
            if (a) {
                address += hex2(v);
                clockIfFirst(p);
                w.SetColumnColor(1, addrPair);
                w.SetColumnText(1, address.c_str());
                ++m;
            }
            break;
        case 0xB:
            // Only a sync byte that opens a transaction counts, which t == 0 tells. A lastSync of
            // 0 means none was seen yet. At 200,000,000 samples a second, a distance of 4,000,000
            // samples gives 50.000000 FPS.
            if (t == 0) {
                // Frames per second from the distance of the first sync bytes of two transactions.
                if (lastSync != 0 && p > lastSync && rate != 0) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%3.6f FPS", double(rate) / double(p - lastSync));
                    w.SetColumnText(11, text);
                }
                lastSync = p;
            }
            [[fallthrough]];
        case 0xD:
            if (c) {
                clockIfFirst(p);
                w.SetColumnColor(0, cmdPair);
                w.SetColumnText(0, hex2(v).c_str());
                address.clear();
                ++m;
            }
            ++t;
            break;
        default:
            break;
        }
    }
    w.FlushLine();
}

// The top four bits of a record name its column, and bytes that follow each other in one column
// are gathered in one cell. A 0xF record ends the row.
void VoQSPI::reportUserFormat(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const qspi::CommandTable &table = *m_table;
    const int columns = table.columnCount;
    for (int k = 0; k < columns; ++k)
        w.SetColumnName(k, table.columnNames[k].c_str());
    colourPairs(w);
    for (int k = 0; k < 16 && k < columns; ++k)
        w.SetColumnColor(k, kPlain);
    w.WriteHeader();
    const int64_t n = Positions().Count() - 1;
    if (n <= 0 || m_rangeEnd == m_rangeStart)
        return;

    std::string running;
    int m = 0, q = 0;
    uint32_t last = 0;
    int64_t lastPosition = m_rangeStart;
    ProgressGate progress = ProgressGate::Pass(cfg, m_rangeStart, m_rangeEnd, 1);
    const int64_t count = Positions().Count();
    for (int64_t i = 0; i < count; ++i) {
        const int64_t p = Positions().Get(i);
        if (!progress.Step(p)) {
            if (m != 0)
                w.FlushLine();
            return;
        }
        lastPosition = p;
        const uint32_t code = Codes().Get(i);
        const uint32_t k = code >> 28;
        if (k == 0xF) {
            if (m != 0)
                w.FlushLine();
            m = 0;
            running.clear();
            q = 0;
            continue;
        }
        // Bits 24 to 27 give the table row: 0x0300002A is the byte 2A in column 0, row 3.
        const int row = int((code >> 24) & 0xF);
        const uint32_t v = code & 0xFF;
        std::string x = hex2(v) + " ";
        for (int col = 0; col < columns; ++col)
            w.SetColumnColor(col, table.Colour(col));
        if (int(k) < columns) {
            if (k == 0)
                w.SetClock(p);
            // A change of column starts a new cell; otherwise the text so far is put in front.
            // last is not reset by a 0xF record, which does no harm: running is then empty and q
            // is 0, so the cell starts afresh and q becomes 1 either way.
            if (k != last) {
                q = 1;
            } else {
                x = running + x;
                ++q;
            }
            // A first-column byte equal to the row's value is shown with its name: 9F named Read
            // becomes "Read(9F )".
            if (k == 0 && int(v) == table.rows[row][0].value) {
                // The name is the user's text: a bounded piece of it is enough for a cell.
                x = table.rows[row][0].name.substr(0, 200) + "(" + x + ")";
            }
            w.SetColumnText(int(k), x.c_str());
            running = x + " ";
            ++m;
            last = k;
        }
        // Sixteen bytes in a row for one column fill its cell; the next byte starts a new row with
        // an empty text.
        if (q >= 16) {
            w.FlushLine();
            running.clear();
            q = 0;
        }
    }
    if (m != 0)
        w.FlushLine();
    // The decoder compares commands with the first rows only: say so when the table has more.
    if (table.rowCount > qspi::kDecodedRows && columns > 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Rows after the %dth of QSPI_Params.csv are not decoded", qspi::kDecodedRows);
        // Stamped with the last record's position, as the note belongs to no record of its own.
        w.SetClock(lastPosition);
        w.SetColumnColor(0, kPlain);
        w.SetColumnText(0, text);
        w.FlushLine();
    }
}
