// The report of the I2C conversion-table decoder: one line per transfer's first data byte and per
// sixteen bytes after it (status, "Wr"/"Rd" and the address, the bytes in hexadecimal, the NACKs,
// the bytes as characters), and after each transfer the lines its conversion table gives.
#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"
#include "plugins/dec_i2c_table/VoI2C_CvtTab.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

// Drops the former report before a new one is opened. Finish runs whether or not Open succeeded,
// and KeepReport receives its result either way.
void VoI2C_CvtTab::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count() - 1, false))
        writeReport(&w, cfg);
    KeepReport(w.Finish());
}

void VoI2C_CvtTab::writeReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = I2cCvt::ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w->SetColumnName(int(c), titles[c].c_str());
    // Registers pair k for colour index k, so the 4-bit colour settings (0 to 15) serve directly
    // as pair numbers below.
    for (int k = 0; k < 16; ++k)
        w->SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
    w->WriteHeader();
    const int64_t count = Codes().Count();
    if (count <= 1)
        return;
    for (int c = 0; c < 7; ++c)
        w->SetColumnColor(c, 7);
    // The table object keeps the last command between transfers; without the reset the first
    // transfer could pick up one from an earlier report.
    m_table.StartReport();

    const int writePair = I2cCvt::ColourIndex(cfg, I2cCvt::kDataWrite);
    const int readPair = I2cCvt::ColourIndex(cfg, I2cCvt::kDataRead);
    uint8_t bytes[I2cCvtTable::kTableBytes] = {};
    int byteCount = 0;         // data bytes of the transfer (all of them; the first 128 kept)
    bool addressSeen = false;
    bool repeated = false, read = false;
    std::string addressText, data, ascii, nack;
    int64_t first = 0, last = 0;
    Range(cfg, &first, &last);
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 1);
    // Normally the loop leaves out the last code: with 10 codes it handles 0 to 8. When this is
    // set it handles 9 too, and the check at the end of the body stops it, since the loop
    // condition then stays true.
    const bool pastEnd = cfg->u64Continue != 0;
    // Captures by reference, so it uses the transfer's state at the moment of the call. Transfers
    // of 128 bytes or more get no table lines: WriteLines may need one entry of its 128 for an
    // earlier command.
    auto tableLines = [&]() {
        if (byteCount > 0 && byteCount < I2cCvtTable::kTableBytes)
            m_table.WriteLines(w, bytes, byteCount, repeated, read, cfg->dwFlags);
    };
    char text[32];
    for (int64_t i = 0; pastEnd || i + 1 < count; ++i) {
        if (PluginStopRequested(cfg))
            break;
        const uint32_t code = Codes().Get(i);
        progress.At(Positions().Get(i));
        switch (code >> 28) {
        case 0xE:
            // A START while bytes are still counted ends the transfer before it without a STOP.
            // Its table lines must come out before repeated and byteCount take the new transfer's
            // values.
            if (byteCount > 0) {
                tableLines();
                w->FlushLine();
            }
            w->SetClock(Positions().Get(i));
            w->SetColumnText(0, (code & 1) ? "Repeat Start" : "Start");
            repeated = code & 1;
            byteCount = 0;
            addressSeen = false;
            break;
        case 0xD:
            // Kept until the direction code arrives, because the address column shows both, as in
            // "Rd 50 ".
            std::snprintf(text, sizeof text, "%02X ", unsigned(code & 0x7F));
            addressText = text;
            addressSeen = true;
            break;
        case 0xC: {
            read = code & 1;
            w->SetColumnText(1, ((read ? "Rd " : "Wr ") + addressText).c_str());
            const int pair = read ? readPair : writePair;
            for (int c = 0; c <= 2; ++c)
                w->SetColumnColor(c, pair);
            // A new direction code begins the texts of a new transfer; the NACK list is cleared
            // only here, so it grows across all rows of one transfer.
            data.clear();
            ascii.clear();
            nack.clear();
            break;
        }
        case 0xB:
            if (code & 1) {
                if (byteCount == 0) {
                    nack += "Addr ";
                } else {
                    // The byte was counted before its acknowledge, so the first data byte is D0.
                    // With no byte counted yet the NACK belongs to the address.
                    std::snprintf(text, sizeof text, "D%d ", byteCount - 1);
                    nack += text;
                }
            }
            w->SetColumnText(4, nack.c_str());
            break;
        case 0x9:
        case 0xA: {
            const uint8_t b = uint8_t(code & 0xFF);
            std::snprintf(text, sizeof text, "%02X ", unsigned(b));
            data += text;
            // A zero byte would end the text early when it is passed on through c_str().
            ascii.push_back(b == 0 ? '.' : char(b));
            if (byteCount < I2cCvtTable::kTableBytes)
                bytes[byteCount] = b;
            const int at = byteCount;
            // The count stops at the largest int instead of overflowing; only the first 128 bytes
            // are stored anyway.
            if (byteCount < 0x7FFFFFFF)
                ++byteCount;
            w->SetColumnColor(2, (code >> 28) == 0xA ? readPair : writePair);
            w->SetColumnText(2, data.c_str());
            w->SetColumnText(5, ascii.c_str());
            // The index before counting decides: 20 bytes give rows of D0, D1 to D16, and D17 to
            // D19, the last one written when the transfer ends.
            if (at % 16 == 0) {
                w->FlushLine();
                data.clear();
                ascii.clear();
            }
            break;
        }
        default:
            // Reached by STOP and by kinds not listed above. The pending data row goes out first,
            // because the table lines reuse its columns; an address without data gets its row but
            // no table lines.
            if (byteCount > 0 || addressSeen) {
                w->FlushLine();
                tableLines();
            }
            byteCount = 0;
            addressSeen = false;
            break;
        }
        if (pastEnd && i + 1 >= count)
            break;
    }
    // The codes ended inside a transfer. The second flush is needed for a one-byte transfer, whose
    // table line WriteLines leaves pending.
    if (byteCount > 0) {
        w->FlushLine();
        tableLines();
        w->FlushLine();
    }
    w->FlushLine();
}
