// The CBUS report: a line per character (clocked at its sync) with the header, the packet type,
// the labelled byte in the source or sink column by the last arbitration pulse, and parity and
// acknowledge failures in Information; a line of its own for each pulse train and unknown stretch.
#include "plugins/dec_cbus/CbusLabels.h"
#include "plugins/dec_cbus/CbusSettings.h"
#include "plugins/dec_cbus/VoCBUS.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <string>
#include <unordered_map>

using namespace Cbus;

namespace {

enum Column { kColHeader, kColCtrl, kColSource, kColSink, kColInfo, kColumns };
constexpr int kPairPlain = 8, kPairError = 9;

} // namespace

void VoCBUS::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Codes are walked in order and fill the cells of one open line. Ack or Nack ends a character's
// line, while wake, discovery and unknown records end whatever is open and write their own.
void VoCBUS::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // With no codes the report goes on only when u64Continue is set.
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;
    auto pair = [&](int p, int index) { w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index)); };
    // Pairs 0 to 7 follow the eight colour settings, so a pair number below 8 is also a Colour
    // value; pairs 8 and 9 use fixed palette entries.
    for (int p = 0; p < 8; ++p)
        pair(p, ColourIndex(cfg, p));
    pair(kPairPlain, 7);
    pair(kPairError, 14);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto lineColours = [&] {
        w.SetColumnColor(kColHeader, 1);
        w.SetColumnColor(kColCtrl, 2);
        w.SetColumnColor(kColSource, 4);
        w.SetColumnColor(kColSink, 4);
        w.SetColumnColor(kColInfo, kPairPlain);
    };
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, kPairPlain);
    lineColours();

    // This outlives the line: an arbitration pulse sets the side for the characters after it, and
    // until the first pulse the source column is used.
    bool source = true;
    std::string info;
    bool infoHeld = false;
    // Joins several failures of one character, so a parity error followed by Nack gives both names
    // with a comma between. The text is cut at 63 characters.
    auto addInfo = [&](const std::string &text) {
        w.SetColumnColor(kColInfo, kPairError);
        info = infoHeld ? info + ", " + text : text;
        if (info.size() > 63)
            info.resize(63);
        w.SetColumnText(kColInfo, info.c_str());
        infoHeld = true;
    };
    // A value record's text (or that its code is none) is made once per code and report: the
    // same bytes come back on most lines.
    struct ValueCell {
        bool value;
        std::string text;
    };
    // References returned by valueCell stay good while the map grows, as unordered_map does not
    // move its elements on a rehash.
    std::unordered_map<uint32_t, ValueCell> values;
    auto valueCell = [&](uint32_t code) -> const ValueCell & {
        auto it = values.find(code);
        if (it == values.end()) {
            const bool value = IsValueKind(code);
            it = values.emplace(code, ValueCell{value, value ? ValueText(cfg, code, ReportCharNames()) : std::string()})
                     .first;
        }
        return it->second;
    };
    // The header and packet-type names of every character, made once.
    std::string headerName[4], packetName[2];
    for (uint32_t k = 0; k < 4; ++k)
        headerName[k] = RecordName(kHeader | k);
    for (uint32_t k = 0; k < 2; ++k)
        packetName[k] = RecordName(kPacketType | k);
    auto putName = [&](int column, const std::string &name) {
        // The names need no escaping.
        if (!w.SetColumnPlain(column, name.data(), int(name.size())))
            w.SetColumnText(column, name.c_str());
    };
    // 750 + i / ProgressDivisor(records), stored while at most 1000.
    ProgressGate progress = ProgressGate::Records(cfg, Codes().Count(), 750, 1000);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const uint32_t kind = code & 0xFFFF0000u;
        // The range test spares other codes the map lookup; a kind in the range that is not a
        // value kind still goes on to the switch.
        const ValueCell *cell = kind >= kFirstValueKind && kind <= kLastValueKind ? &valueCell(code) : nullptr;
        if (cell && cell->value) {
            const std::string &text = cell->text;
            const int here = source ? kColSource : kColSink, there = source ? kColSink : kColSource;
            w.SetColumnColor(here, 4);
            w.SetColumnText(here, text.c_str());
            w.SetColumnColor(there, kPairPlain);
            return true;
        }
        switch (kind) {
        // Sync opens the line: its position is the clock, and the Information text starts empty so
        // that failures of the character before do not carry over.
        case kSync:
            w.SetClock(Positions().Get(i));
            lineColours();
            info.clear();
            infoHeld = false;
            break;
        case kHeader: putName(kColHeader, headerName[code & 3]); break;
        case kPacketType:
            putName(kColCtrl, packetName[code & 1]);
            // Pairs 2 and 3 are the control and data packet colours.
            w.SetColumnColor(kColCtrl, (code & 1) ? 2 : 3);
            break;
        // No flush here, since the Ack or Nack that follows in the same character ends the line.
        case kParityError: addInfo(RecordName(code)); break;
        case kNack:
            addInfo(RecordName(code));
            w.FlushLine();
            break;
        case kAck: w.FlushLine(); break;
        case kWake:
        case kDiscovery:
            // An open line goes out first; then the pulse gets its own, in the source column
            // whichever side the last arbitration chose.
            w.FlushLine();
            w.SetClock(Positions().Get(i));
            w.SetColumnColor(kColHeader, kPairPlain);
            w.SetColumnColor(kColCtrl, kPairPlain);
            w.SetColumnColor(kColSource, 7);
            w.SetColumnColor(kColSink, kPairPlain);
            w.SetColumnColor(kColInfo, kPairPlain);
            w.SetColumnText(kColSource, RecordName(code).c_str());
            w.FlushLine();
            break;
        case kUnknown:
            w.FlushLine();
            w.SetClock(Positions().Get(i));
            for (int c = kColHeader; c <= kColSink; ++c)
                w.SetColumnColor(c, kPairPlain);
            w.SetColumnColor(kColInfo, kPairError);
            info = "unknown";
            w.SetColumnText(kColInfo, info.c_str());
            infoHeld = true;
            w.FlushLine();
            break;
        // Arbitration writes no line; it only chooses the column for later bytes.
        case kArbSink: source = false; break;
        case kArbSource: source = true; break;
        default: break;
        }
        return true;
    });
    // Writes a line left open when the records end before an Ack or Nack.
    w.FlushLine();
}
