// The USB PD report: one line per message, clocked at its ordered set, with the header columns,
// one line per data object, and the Information column (the bit rate on the first message,
// signalling and CRC errors, "Invalid EOP" for a packet that broke off).
#include "plugins/dec_usb_pd/PdExtendedText.h"
#include "plugins/dec_usb_pd/PdHeaderText.h"
#include "plugins/dec_usb_pd/PdObjectText.h"
#include "plugins/dec_usb_pd/PdSettings.h"
#include "plugins/dec_usb_pd/PdVdmText.h"
#include "plugins/dec_usb_pd/UsbPdDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

namespace {

// Pairs 0 to 10 are filled from the colour slots in writeReport, so these fixed pairs start at 11.
enum Pair { kPairWarning = 11, kPairNormal = 12, kPairHighlight = 13, kPairExtended = 14, kPairReset = 15 };
enum Column { kColSop, kColHeader, kColType, kColRoles, kColCable, kColRev, kColId, kColCount, kColExtended,
              kColExtHeader, kColData, kColInformation, kColumnCount };

} // namespace

// Ends the current line in the middle of a message and prepares the next one for more detail text.
// Information is left blank on the ended line because the notes belong on a later one, and the
// columns from type to extended are blanked so that the header is not repeated.
void UsbPdDecoder::NextDetailLine(ReportWriter &w)
{
    w.SetColumnColor(kColInformation, kPairNormal);
    w.SetColumnText(kColInformation, "");
    w.FlushLine();
    for (int c = kColType; c <= kColExtended; ++c) {
        w.SetColumnColor(c, 1);
        w.SetColumnText(c, "");
    }
    w.SetColumnColor(kColExtHeader, kPairExtended);
}

void UsbPdDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Walks the records once and keeps the state of one open message. An ordered set opens it, the
// header decides how the following data is read, and kEop or an unknown record writes the last
// line and closes it. Records that arrive while no message is open are skipped. Notes gather in
// information until the message ends.
void UsbPdDecoder::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : PdSettings::ColumnTitles(cfg))
        w.SetColumnName(column++, title == "Extended Msg Hdr(h)" ? "Extended Msg Hdr" : title.c_str());
    for (int pair = 0; pair <= 10; ++pair) {
        // Pair p takes slot p + 1. Pairs 0, 1 and 2, used as plain numbers below, are therefore
        // slots 1, 2 and 3, which the dialog offers as SOP / EOP, Header and Data Object(s).
        const int index = PdSettings::ColourIndex(cfg, pair + 1);
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairWarning, 0x0000FF, 0xFFFFFF);
    w.SetColorPair(kPairNormal, 0xFF0000, 0xFFFFFF);
    w.SetColorPair(kPairHighlight, 0x000000, 0xFFFFBE);
    const int ext = PdSettings::ColourIndex(cfg, PdSettings::kExtendedHeader);
    w.SetColorPair(kPairExtended, CColorPicker::GetTextColor(ext), CColorPicker::GetColor(ext));
    w.SetColorPair(kPairReset, CColorPicker::GetTextColor(8), CColorPicker::GetColor(8));
    w.WriteHeader();

    bool open = false, bitRateShown = false;
    // halves counts the 16-bit data halves of the open message; an odd count means that an object
    // is incomplete.
    int kind = 0, halves = 0;
    // True while a finished object or field sits on a line not yet flushed. The flush waits for
    // the next one, so that the last line can still take the notes found at the end of the
    // message.
    bool objectEnded = false;
    int type = 0; // data message type of the open message; 0 none, -1 extended
    PdObjectState objects;
    PdExtendedReader extended;
    int extendedType = 0;
    // The VDM description file, read once a report when the "VDM" option is on.
    VdmTable vdmTable;
    PdVdmState vdm;
    vdm.detail = PdSettings::DetailReport(cfg);
    if (PdSettings::VdmNames(cfg) && vdmTable.Load(VdmTable::PathInDataFolder()))
        vdm.table = &vdmTable;
    uint32_t low = 0;
    std::string information;
    auto put = [&](int col, int pair, const std::string &text) {
        w.SetColumnColor(col, pair);
        w.SetColumnText(col, text.c_str());
    };
    // Resets the message state and writes nothing, so a caller that wants to keep the current line
    // must flush it first.
    auto close = [&] {
        open = false;
        information.clear();
        halves = 0;
        type = 0;
        objectEnded = false;
        extended.Stop();
    };
    const bool detail = PdSettings::DetailReport(cfg);
    const SampleRange range = PdSettings::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    const int64_t records = Positions().Count() - 1;
    for (int64_t i = 0; i < records; ++i) {
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        if (!progress.Step(position))
            return;
        if (code & kUnknown) {
            if (!open)
                continue;
            const uint32_t before = i > 0 ? Codes().Get(i - 1) : 0;
            if (before & (kHeader | kCrcHalf | kBadCrcHalf))
                put(kColData, 2, "");
            // Half an object overrides earlier notes: with 3 halves the text is "Invalid EOP"
            // whatever was gathered, while with 2 halves an "InValid CRC;" stays.
            if (information.empty() || (halves & 1))
                information = "Invalid EOP";
            put(kColInformation, kPairWarning, information);
            w.FlushLine();
            close();
            continue;
        }
        // Good CRC halves add nothing to the line, and idle or preamble records do not close an
        // open message.
        if (code & (kIdle | kPreamble | kCrcHalf))
            continue;
        if (code & kOrderedSet) {
            close();
            open = true;
            kind = int(code & 0xFF);
            vdm.StartMessage();
            w.SetClock(position);
            // A Hard Reset or Cable Reset is an ordered set alone, with no header or EOP after it,
            // so its line is written and closed at once.
            const bool reset = kind == kHardReset || kind == kCableReset;
            put(kColSop, reset ? kPairReset : 0, OrderedSetName(uint32_t(kind)));
            w.SetColumnColor(kColExtHeader, kPairExtended);
            if (reset) {
                for (int c = kColHeader; c < kColumnCount; ++c)
                    put(c, kPairNormal, "");
                w.FlushLine();
                close();
            }
            continue;
        }
        if (!open)
            continue;
        if (code & kHeader) {
            const PdHeaderText t = DescribeHeader(uint16_t(code & 0xFFFF), kind);
            for (int c = kColHeader; c <= kColExtended; ++c)
                put(c, t.highlight[c] ? kPairHighlight : (c == kColType && t.extended) ? kPairExtended : 1,
                    t.columns[c]);
            // Control and data messages share type numbers and differ by the object count. Type 1
            // with no objects becomes 0 here, so it is not taken for Source_Capabilities.
            type = t.extended ? -1 : t.objects ? t.type : 0;
            extendedType = t.extended ? t.type : 0;
            // Bits 7 and 6 hold the specification revision, and 2 means revision 3. Header 0x11A1
            // gives 2 and sets the flag; 0x1161 gives 1 and clears it.
            objects.revision3 = ((code >> 6) & 3) == 2;
            vdm.revision3 = objects.revision3;
            vdm.cablePlug = t.cablePlug;
            // Types 1 and 4 are Source_Capabilities and Sink_Capabilities. They, and EPR_Request
            // below, need their state set up before the first object is described.
            if (type == 1 || type == 4)
                objects.StartCapabilities(t.objects);
            if (type == 9)
                objects.StartEprRequest();
            if (t.badSignaling)
                information += "Invalid Signaling(HDR);";
        } else if (code & kExtendedHeader) {
            // Bit 15 is Chunked, bits 14 to 11 the chunk number, bit 10 the request flag and bits
            // 8 to 0 the size. 0x8C04 reads Chunked(1)/Number(1)/Request(1)/Size(4).
            const uint32_t v = code & 0xFFFF;
            char text[96];
            std::snprintf(text, sizeof text, "Chunked(%u)/Number(%u)/Request(%u)/Size(%u)", (v >> 15) & 1,
                          (v >> 11) & 0xF, (v >> 10) & 1, v & 0x1FF);
            put(kColExtHeader, kPairExtended, text);
            if (type == -1)
                extended.Start(extendedType, kind, PdExtendedHeader::FromWord(v), objects, detail);
        } else if ((code & kDataByte) && !(code & kPadding)) {
            // The reader takes one byte at a time and returns lines only when it has something to
            // show. The test below flushes only then, or on completion, so bytes in the middle of
            // a field cause no extra lines.
            const PdExtendedReader::Step step = extended.Feed(uint8_t(code & 0xFF));
            if (objectEnded && (!step.lines.empty() || step.complete)) {
                // The previous field's line is done: this one goes on its own line.
                w.FlushLine();
                w.SetClock(position);
                objectEnded = false;
            }
            for (size_t n = 0; n < step.lines.size(); ++n) {
                put(kColData, 2, step.lines[n]);
                if (n + 1 < step.lines.size())
                    NextDetailLine(w);
            }
            if (step.complete) {
                if (step.warning)
                    put(kColInformation, kPairWarning, step.warning);
                else
                    put(kColInformation, kPairNormal, "");
                objectEnded = true;
            }
        } else if (code & kDataHalf) {
            ++halves;
            // The low half comes first and is only remembered; the object is described when its
            // upper half arrives.
            if (!(code & kUpperHalf)) {
                low = code & 0xFFFF;
                continue;
            }
            if (objectEnded) {
                // The previous object's line is done: this one goes on its own line.
                put(kColInformation, kPairNormal, "");
                w.FlushLine();
                w.SetClock(position);
            }
            // A low half of 0x912C followed by an upper half of 0x0801 gives 0x0801912C.
            const uint32_t word = ((code & 0xFFFF) << 16) | low;
            char raw[16];
            std::snprintf(raw, sizeof raw, "%08X", word);
            // Extended messages show their objects as received until their texts exist.
            if (type <= 0) {
                put(kColData, 2, raw);
            } else {
                bool badVdmSignaling = false;
                // Type 15 is Vendor_Defined. Both functions must return at least one line, since
                // back() is read below without a test. Of three lines, the loop writes two and the
                // third stays open for the notes.
                const std::vector<std::string> lines = type == 15
                                                           ? DescribeVdmObject(word, kind, vdm, badVdmSignaling)
                                                           : DescribeObjectLines(word, type, objects, detail);
                if (badVdmSignaling)
                    information += "Invalid Signaling(VDM HDR);";
                for (size_t n = 0; n + 1 < lines.size(); ++n) {
                    put(kColData, 2, lines[n]);
                    NextDetailLine(w);
                }
                put(kColData, 2, lines.back());
            }
            objectEnded = true;
        } else if (code & kBadCrcHalf) {
            // A bad CRC also comes as two halves; acting on the upper one alone adds the note
            // once. The clock of the pending line moves to this record.
            if (code & kUpperHalf) {
                w.SetClock(position);
                information += "InValid CRC;";
            }
        } else if (code & kEop) {
            w.SetColumnColor(kColData, 2);
            // The bit rate goes to the first message that ends without notes. If the first message
            // has some, they are shown and the rate waits for a later one.
            if (!bitRateShown && information.empty() && !m_bitRates.empty()) {
                char text[48];
                std::snprintf(text, sizeof text, "Bit Rate:%.2fKbps;", m_bitRates.front());
                put(kColInformation, kPairNormal, text);
                bitRateShown = true;
            } else {
                put(kColInformation, kPairWarning, information);
            }
            w.FlushLine();
            close();
        }
    }
}
