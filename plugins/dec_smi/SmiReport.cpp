// The SMI report: a line per select bit with the direction, the address and up to four data
// bytes; a fifth byte starts a new line with the same clock.
#include "plugins/dec_smi/SmiSettings.h"
#include "plugins/dec_smi/VoSMI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <memory>
#include <string>
#include <vector>

using namespace Smi;

namespace {

// The first pair after those of the six colour slots, 0 to 5. It has to move up if a colour is
// added, or it would replace that colour's pair.
constexpr int kPairPlain = 6;
// Data0 to Data3 are columns 3 to 6, which leaves column 7 for Information.
constexpr int kDataColumns = 4;

} // namespace

void VoSMI::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoSMI::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    // Each pair takes the number of its colour slot, so the Colour constants can be passed as pair
    // numbers to SetColumnColor below.
    for (int p = 0; p < kColourCount; ++p) {
        const int index = ColourIndex(cfg, p);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.WriteHeader();
    // With no records and no continuation the report consists of the header alone.
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;
    w.SetColumnColor(0, kSelColour);
    w.SetColumnColor(1, kRwColour);
    w.SetColumnColor(2, kAddressColour);
    for (int c = 3; c < 3 + kDataColumns; ++c)
        w.SetColumnColor(c, kDataColour);
    w.SetColumnColor(7, kPairPlain);

    // The 256 byte texts once per report, as the labels write them without their prefix.
    std::vector<std::string> byteText(256);
    // Formatting every byte value up front leaves a table lookup for each address or data record.
    for (int v = 0; v < 256; ++v) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, uint32_t(v), cfg->dwRadix, 8, text, sizeof text);
        byteText[size_t(v)] = text;
    }

    const int64_t records = Codes().Count();
    // Progress only for reports of 1000 records and more, and never past 1000.
    std::unique_ptr<ProgressGate> progress;
    if (records >= 1000)
        progress = std::make_unique<ProgressGate>(ProgressGate::Records(cfg, records, 750, 1000, 1000));
    // True once a select record has opened a line; it stops the first select from flushing a line
    // that was never begun.
    bool pending = false;
    int dataColumn = 0;
    // The count is passed as a function, so the walk can ask for the current number instead of
    // relying on the one read above. Gap, ATTN and ATTN_DESEL records match no branch and leave
    // nothing in the report.
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (progress)
            progress->At(i);
        const uint32_t code = Codes().Get(i);
        if (code & (kSel | kDesel)) {
            if (pending)
                w.FlushLine();
            dataColumn = 0;
            w.SetColumnText(0, code & kSel ? "Sel" : "Desel");
            // The line carries the position of its select bit, not that of the attention pulse
            // before it.
            w.SetClock(Positions().Get(i));
            pending = true;
        } else if (code & (kRead | kWrite)) {
            w.SetColumnText(1, code & kRead ? "Read" : "Write");
        } else if (code & kAddress) {
            w.SetColumnText(2, byteText[code & 0xFF].c_str());
        } else if (code & kData) {
            // dataColumn stays within 0 to 3, because the wrap below happens before a fourth step
            // could reach the Information column.
            w.SetColumnText(3 + dataColumn, byteText[code & 0xFF].c_str());
            if (++dataColumn == kDataColumns) {
                w.FlushLine();
                dataColumn = 0;
            }
        }
        return true;
    });
    // The last line has no later select record to flush it.
    if (pending)
        w.FlushLine();
}
