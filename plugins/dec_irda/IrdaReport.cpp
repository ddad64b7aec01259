// The IrDA reports: SIR data bytes 16 to a line; HDLC and FIR frames as address, data and frame
// check lines.
#include "plugins/dec_irda/VoIrDA.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <string>
#include <thread>

namespace {

std::string formatted(const _PLUGINCFG *cfg, uint32_t value)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, value & 0xFF, cfg->dwRadix, 8, text, sizeof text);
    return text;
}

// The ASCII cell of a line: printable bytes as they are, others as "." (the writer quotes).
char asciiOf(uint8_t b)
{
    return b >= 0x20 && b < 0x7F ? char(b) : '.';
}

// SetColorPair takes the text colour first, then the fill.
void setPair(ReportWriter *w, int pair, int paletteIndex)
{
    w->SetColorPair(pair, CColorPicker::GetTextColor(paletteIndex), CColorPicker::GetColor(paletteIndex));
}

// The record loop of all three reports: progress from 750, the stop word, and the host's
// continuation word (records still arriving in its streams).
template <typename Body>
void forEachRecord(VoIrDA *decoder, _PLUGINCFG *cfg, Body body)
{
    ProgressGate progress = ProgressGate::Records(cfg, decoder->Codes().Count(), 750, ProgressGate::kUnbounded, 1000);
    for (int64_t i = 0;; ++i) {
        // Read afresh for each record because the store may grow while the report is written.
        int64_t count = decoder->Codes().Count();
        // Caught up with the store: wait while the host says more is coming, and look again so
        // records that arrive are still taken.
        while (i >= count && cfg->u64Continue != 0 && !PluginStopRequested(cfg)) {
            std::this_thread::yield();
            count = decoder->Codes().Count();
        }
        if (i >= count || PluginStopRequested(cfg))
            break;
        progress.At(i);
        body(decoder->Codes().Get(i), decoder->Positions().Get(i));
    }
}

} // namespace

void VoIrDA::BuildReport(_PLUGINCFG *cfg)
{
    const Irda::Mode mode = Irda::ModeOf(cfg);
    // Without a mode the rate stays 0, which leaves out the bit rate text.
    const uint32_t rate = mode != Irda::kModeNone ? Irda::Rate(cfg) : 0;
    // Returns before CloseReport, so an earlier report stays as it is.
    if (cfg->dwFlags & kCfgNoReport)
        return;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Codes().Count(), true)) {
        // Any mode that is not SIR takes the framed layout, and all but HDLC count as FIR there.
        if (mode == Irda::kModeSir)
            ReportSir(&w, cfg, rate);
        else
            ReportFramed(&w, cfg, rate, mode != Irda::kModeHdlc);
    }
    KeepReport(w.Finish());
}

// One line per 16 data bytes, with every other kind of record skipped. Cells collect in the
// writer's pending line and go out with FlushLine.
void VoIrDA::ReportSir(ReportWriter *w, _PLUGINCFG *cfg, uint32_t rate)
{
    for (int i = 0; i < 16; ++i)
        w->SetColumnName(i, ("D" + std::to_string(i)).c_str());
    w->SetColumnName(16, "ASCII");
    w->SetColumnName(17, "Information");
    setPair(w, 0, Irda::ColourIndex(cfg, Irda::kColourData));
    w->SetColorPair(1, 0x000000, 0xFFFFFF);
    w->WriteHeader();
    for (int c = 0; c < 18; ++c)
        w->SetColumnColor(c, c < 16 ? 0 : 1);
    // The header alone is the report when nothing was decoded.
    if (Codes().Count() == 0)
        return;
    // Set before the loop, so the text goes out with the first line.
    if (rate > 0)
        w->SetColumnText(17, ("Bit rate = " + std::to_string(rate) + " bps").c_str());
    int k = 0;
    std::string ascii;
    forEachRecord(this, cfg, [&](uint32_t code, int64_t position) {
        if ((code & 0xFF000000) != kData)
            return;
        if (k == 0)
            w->SetClock(position);
        w->SetColumnText(k, formatted(cfg, code).c_str());
        ascii += asciiOf(uint8_t(code));
        if (++k == 16) {
            w->SetColumnText(16, ascii.c_str());
            w->FlushLine();
            ascii.clear();
            k = 0;
        }
    });
    w->FlushLine();
}

// The writer holds one pending line, so what is waiting must be flushed before other cells are
// filled. Address lines go out at once, data lines collect up to 16 values, and a check line waits
// for a later record. The two never wait together, since the first data byte flushes the check
// line and a check flushes the data.
void VoIrDA::ReportFramed(ReportWriter *w, _PLUGINCFG *cfg, uint32_t rate, bool fir)
{
    w->SetColumnName(0, "State");
    w->SetColumnName(1, "Detail");
    for (int i = 0; i < 16; ++i)
        w->SetColumnName(2 + i, ("D" + std::to_string(i)).c_str());
    w->SetColumnName(18, "ASCII");
    w->SetColumnName(19, "Information");
    setPair(w, 0, Irda::ColourIndex(cfg, Irda::kColourStart));
    setPair(w, 1, Irda::ColourIndex(cfg, Irda::kColourData));
    setPair(w, 2, Irda::ColourIndex(cfg, Irda::kColourStop));
    setPair(w, 3, Irda::ColourIndex(cfg, Irda::kColourAddress));
    setPair(w, 4, Irda::ColourIndex(cfg, Irda::kColourCheck));
    // Colours carry red in the low byte: pair 5 is black on red, pair 6 black on white.
    w->SetColorPair(5, 0x000000, 0x0000FF);
    w->SetColorPair(6, 0x000000, 0xFFFFFF);
    w->WriteHeader();
    for (int c = 0; c < 20; ++c)
        w->SetColumnColor(c, 6);
    if (Codes().Count() == 0)
        return;
    if (rate > 0)
        w->SetColumnText(19, ("Bit rate = " + std::to_string(rate) + " bps").c_str());

    int k = 0;               // values in the pending data line
    bool checkPending = false; // a frame-check line waits to be written
    std::string ascii;
    auto writeCheck = [&] {
        if (checkPending) {
            w->FlushLine();
            checkPending = false;
        }
    };
    auto writeData = [&] {
        // Does nothing when no values wait, so it can be called freely, also right after a full
        // line.
        if (k > 0) {
            w->SetColumnText(18, ascii.c_str());
            w->FlushLine();
            ascii.clear();
            k = 0;
        }
    };
    forEachRecord(this, cfg, [&](uint32_t code, int64_t position) {
        const uint32_t kind = code & 0xFF000000;
        // HDLC gives two start records per frame; the second finds nothing to write.
        if (kind == kStart) {
            writeCheck();
            k = 0;
            ascii.clear();
        } else if (kind == kStop) {
            // An FIR check line stays pending past the stop and goes out with the next frame or at
            // the end.
            if (!fir) {
                writeData();
                writeCheck();
            }
        } else if (kind == kAddress) {
            // Flushed first, or the address would overwrite the waiting check line.
            writeCheck();
            w->SetClock(position);
            w->SetColumnText(0, "Addr");
            w->SetColumnColor(0, 3);
            w->SetColumnText(1, formatted(cfg, code).c_str());
            w->SetColumnColor(1, 3);
            for (int c = 2; c < 18; ++c)
                w->SetColumnColor(c, 6);
            w->FlushLine();
        } else if (kind == kCheck || kind == kRejected) {
            // The frame's last, shorter data line goes out first: 20 data bytes give a line of 16
            // and, here, one of 4.
            writeData();
            writeCheck();
            // A frame that failed its check is shown on red.
            const int pair = kind == kRejected ? 5 : 4;
            w->SetClock(position);
            w->SetColumnText(0, fir ? "CRC32" : "CRC16");
            w->SetColumnColor(0, pair);
            w->SetColumnText(1, formatted(cfg, code).c_str());
            w->SetColumnColor(1, pair);
            for (int c = 2; c < 18; ++c)
                w->SetColumnColor(c, 6);
            checkPending = true;
        } else if (kind == kData) {
            // A new line starts: colours left by an address or check line are replaced.
            if (k == 0) {
                writeCheck();
                w->SetClock(position);
                for (int c : {0, 1, 18, 19})
                    w->SetColumnColor(c, 6);
                for (int c = 2; c < 18; ++c)
                    w->SetColumnColor(c, 1);
            }
            w->SetColumnText(2 + k, formatted(cfg, code).c_str());
            ascii += asciiOf(uint8_t(code));
            if (++k == 16)
                writeData();
        }
    });
    writeData();
    // Writes a check line still pending after the last record.
    w->FlushLine();
}
