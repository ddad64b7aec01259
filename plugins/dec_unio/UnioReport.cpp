// The UNI/O report: a line per command, with the device address before it and the word address
// and data bytes after it; a full row of data bytes ends the line with their characters.
#include "plugins/dec_unio/CCVoUnio.h"
#include "plugins/dec_unio/UnioLabels.h"
#include "plugins/dec_unio/UnioSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>

using namespace Unio;

namespace {

// Pair numbers 0 to 9 belong to the label colours, each at its own index, so these two follow
// them.
constexpr int kPairPlain = 10, kPairAlarm = 11;
// Columns 0 to 3 take the device address, the command and the high and low word address bytes.
constexpr int kFirstData = 4;

} // namespace

void CCVoUnio::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void CCVoUnio::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // Every layout value but 0 counts as 1. The sums below give 13 columns with the characters in
    // column 12, or 21 with them in column 20; ColumnTitles must return at least that many titles,
    // as they are indexed unchecked.
    const int layout = Layout(cfg) == 0 ? 0 : 1;
    const int dataColumns = layout == 0 ? 8 : 16;
    const int columns = kFirstData + dataColumns + 1, asciiColumn = columns - 1;
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;
    for (int c = 0; c < kColourCount; ++c) {
        const int index = ColourIndex(cfg, c);
        w.SetColorPair(c, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, 0x000000, 0xFFFFFF);
    w.SetColorPair(kPairAlarm, 0xFFFFFF, 0x0000FF);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();

    int dataColumn = kFirstData;
    std::string characters;
    bool newClock = false; // layout 0: the next data byte starts a line of its own
    bool pending = false;  // the line holds a text
    auto cell = [&](int column, int pair, const std::string &text) {
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text.c_str());
        pending = true;
    };
    // Ends the current line and resets all its state, so the next record starts at the first data
    // column. The characters go in first, for a part-filled row too. Their count is passed along
    // because a data byte of 0x00 would otherwise end the string early.
    auto writeLine = [&] {
        if (!characters.empty()) {
            char text[256];
            AsciiCellText(text, characters.c_str(), int(characters.size()));
            cell(asciiColumn, kPairPlain, text);
        }
        w.FlushLine();
        plain();
        characters.clear();
        dataColumn = kFirstData;
        pending = false;
    };

    ProgressGate progress = ProgressGate::Records(cfg, Codes().Count(), 750, ProgressGate::kUnbounded, 1000);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        int colour = 0;
        const std::string text = LabelText(cfg, code, &colour);
        // MAK, SAK, hold, standby and unknown records match no branch below and leave the line as
        // it is.
        const uint32_t kind = code & 0xFFFF0000u;
        if (code == kStartHeader) {
            // A frame's line ends where the next frame begins, however few its data bytes.
            if (pending)
                writeLine();
            newClock = false;
        } else if (kind == kDevice || kind == kFamily) {
            cell(0, kAddressColour, text);
        } else if (code <= 0xFF && CommandClass(uint8_t(code)) != 0) {
            // The line is timed by the start of its command, not by the device address before it.
            w.SetClock(Positions().Get(i));
            newClock = false;
            cell(1, kCommandColour, text);
            // Nothing follows these commands, so the line is complete; writing it clears pending,
            // and the next start header adds no second line.
            if (CommandClass(uint8_t(code)) == 3)
                writeLine();
        } else if (kind == kAddressHigh || kind == kAddressLow) {
            cell(kind == kAddressHigh ? 2 : 3, kWordAddressColour, text);
        } else if (kind == kData) {
            if (newClock) {
                w.SetClock(Positions().Get(i));
                newClock = false;
            }
            cell(dataColumn++, kDataColour, text);
            characters += char(UnioHalfBitsToByte(code));
            // In layout 0 the eighth byte moves dataColumn from 11 to 12, which ends the row
            // before a byte can land in the character column. Twenty bytes give rows of 8, 8 and
            // 4, the later two timed by their own first byte; in layout 1 they give 16 and 4, and
            // the second row sets no clock.
            if (dataColumn == asciiColumn) {
                writeLine();
                newClock = layout == 0;
            }
        }
        return true;
    });
    // No start header follows the last frame to end its row. After a full row dataColumn is back
    // at kFirstData, so nothing is written twice.
    if (dataColumn > kFirstData)
        writeLine();
}
