// The Microwire report: one line per command; read data fill the data columns line by line.
#include "plugins/dec_microwire/MicrowireSettings.h"
#include "plugins/dec_microwire/VoMicrowire.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>
#include <vector>

namespace {

// Pairs 0 to 6 hold the command colours, so the plain and alert pairs follow at 7 and 8.
constexpr int kPlain = 7;
constexpr int kAlert = 8;

} // namespace

// Writes a new report from the stored records, so a decoding pass must have filled them first. The
// previous report is closed before the new one is opened; if opening fails, no report is kept.
void VoMicrowire::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // The range is worked out again here because writeReport measures its progress against m_first
    // and m_last.
    Microwire::DecodeRange(cfg, &m_first, &m_last);
    ReportWriter writer;
    CloseReport();
    if (!writer.Open(cfg, Positions().Count(), false))
        return;
    writeReport(&writer);
    KeepReport(writer.Finish());
}

// Goes through the records in order and builds up one line at a time. A command opens a line, its
// address and data fill cells, and the line is flushed when it is complete, when the data columns
// are full or when the next command arrives.
void VoMicrowire::writeReport(ReportWriter *w)
{
    _PLUGINCFG *cfg = m_cfg;
    const Microwire::EepromPart &part = Microwire::Part(Microwire::PartNumber(cfg));
    const int width = part.dataBits;
    const int columns = Microwire::DataColumns(cfg);
    // Command and address take columns 0 and 1. With 8 data columns ASCII is column 10 and
    // information 11; with 16 they are 18 and 19. ColumnTitles must keep the same order.
    const int asciiColumn = 2 + columns;
    const int infoColumn = asciiColumn + 1;
    const std::vector<std::string> titles = Microwire::ColumnTitles(cfg);

    // The position in this array is the pair number that the record cases below use as a literal,
    // for example 2 for Read and 5 for Erase All. Reordering it means changing those literals too.
    static const Microwire::Colour kPairs[7] = {Microwire::kColourEwen, Microwire::kColourWrite,
                                                Microwire::kColourRead, Microwire::kColourEwds,
                                                Microwire::kColourErase, Microwire::kColourEraseAll,
                                                Microwire::kColourWriteAll};
    for (int p = 0; p < 7; ++p) {
        const int index = Microwire::ColourIndex(cfg, kPairs[p]);
        w->SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w->SetColorPair(kPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w->SetColorPair(kAlert, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    for (size_t c = 0; c < titles.size(); ++c)
        w->SetColumnName(int(c), titles[c].c_str());
    const int columnCount = int(titles.size());
    // Called after each FlushLine, so that the colours of one line do not carry over to the next.
    auto plain = [&] {
        for (int c = 0; c < columnCount; ++c)
            w->SetColumnColor(c, kPlain);
    };
    plain();
    w->WriteHeader();

    std::string ascii;
    int dataColumn = 0;
    auto cell = [&](int column, const char *text, int pair) {
        w->SetColumnText(column, text);
        w->SetColumnColor(column, pair);
    };
    auto value = [&](uint32_t v, int bits) {
        char text[128];
        FormatValueDefault(cfg->dwFlags, v, 0, bits, text, sizeof text);
        return std::string(text);
    };
    auto putAscii = [&] {
        char text[64 + 1];
        AsciiCellText(text, ascii.data(), int(ascii.size()));
        cell(asciiColumn, text, kPlain);
    };
    // The collected ASCII bytes also tell whether data is waiting to be written: with none, the
    // call does nothing unless evenEmpty is set.
    auto writeData = [&](bool evenEmpty) {
        if (ascii.empty() && !evenEmpty)
            return;
        putAscii();
        w->FlushLine();
        plain();
        ascii.clear();
    };
    // A 16-bit word adds its high byte first, so 0x4142 reads "AB". The limit of 64 matches the
    // buffer in putAscii; a full line of 16 such words needs 32.
    auto addAscii = [&](uint32_t data) {
        if (width == 16 && ascii.size() < 64)
            ascii += char((data >> 8) & 0xFF);
        if (ascii.size() < 64)
            ascii += char(data & 0xFF);
    };

    const int64_t n = Positions().Count();
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    // The last record is the closing idle record of the range.
    for (int64_t i = 0; i + 1 < n; ++i) {
        // Leaving the loop still reaches the last writeData, so read data collected before the
        // stop is written.
        if (PluginStopRequested(cfg))
            break;
        const int64_t position = Positions().Get(i);
        progress.At(position);
        const uint32_t code = Codes().Get(i);
        const uint32_t kind = code >> 24;
        switch (kind) {
        case 0x70:
        case 0x80:
        case 0x90: {
            // Data of a preceding Read may still be waiting, and must go out before this command
            // takes over the line.
            writeData(false);
            dataColumn = 0;
            w->SetClock(position);
            const int pair = kind == 0x70 ? 0 : kind == 0x80 ? 3 : 5;
            cell(0, kind == 0x70 ? "Erase/Write Enable" : kind == 0x80 ? "Erase/Write Disable" : "Erase All", pair);
            w->FlushLine();
            plain();
            break;
        }
        case 0xA0:
        case 0xB0:
        case 0xC0:
        case 0xD0: {
            writeData(false);
            // Every command starts its data at D0.
            dataColumn = 0;
            w->SetClock(position);
            const int pair = kind == 0xA0 ? 6 : kind == 0xB0 ? 4 : kind == 0xC0 ? 1 : 2;
            // The line stays open here: the address and data records that follow fill its other
            // cells.
            cell(0, kind == 0xA0 ? "Write All" : kind == 0xB0 ? "Erase" : kind == 0xC0 ? "Write" : "Read", pair);
            break;
        }
        case 0xBF:
        case 0xCF:
        case 0xDF:
            cell(1, value(code & 0xFFFFFF, part.addressBits).c_str(), 2);
            if (kind == 0xBF) {
                // An Erase has no data: its line is complete with the address.
                w->FlushLine();
                plain();
            }
            break;
        case 0xCE:
        case 0xAF: {
            const uint32_t data = code & 0xFFFFFF;
            // A written word always goes into D0 and completes its line at once, unlike read
            // words, which are gathered across the columns.
            cell(2, value(data, width).c_str(), kind == 0xCE ? 1 : 6);
            addAscii(data);
            writeData(true);
            break;
        }
        case 0xDE: {
            const uint32_t data = code & 0xFFFFFF;
            // A full line is written only when another word arrives. With 8 columns the ninth word
            // flushes the line, returns to D0 and gives the new line its own position; a read of
            // exactly 8 words leaves no empty line behind.
            if (dataColumn == columns) {
                writeData(true);
                dataColumn = 0;
                w->SetClock(position);
            }
            cell(2 + dataColumn, value(data, width).c_str(), 2);
            ++dataColumn;
            addAscii(data);
            break;
        }
        case 0x40:
            // Complete words read earlier get their own line first, then the cut-short word
            // follows on a separate one.
            writeData(false);
            w->SetClock(position);
            cell(infoColumn, value(code & 0xFFFFFF, width).c_str(), kAlert);
            w->FlushLine();
            plain();
            break;
        case 0x50:
            // When a Read, Write or Erase is cut short in its address, this lands on the line its
            // command opened.
            cell(infoColumn, "Unknown", kAlert);
            w->FlushLine();
            plain();
            break;
        // Idle, dummy and don't-care records add nothing to the report.
        default:
            break;
        }
    }
    // No command follows the last Read to push its data out, so it is written here.
    writeData(false);
}
