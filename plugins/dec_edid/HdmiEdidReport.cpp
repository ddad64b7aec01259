// The DDC/EDID report: with "Statistics Mode" first the bytes whose value changed between two
// reads of the same EDID offset, then the DDC interpreter's reading of every element.
#include "plugins/dec_edid/EdidSettings.h"
#include "plugins/dec_edid/HdmiEdidDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/notice/PluginNotice.h"
#include "plugins/framework/report/ReportRun.h"

#include <QObject>

#include <array>
#include <cstdio>
#include <map>
#include <string>

void HdmiEdidDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void HdmiEdidDecoder::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : Ddc::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    // Pairs 0 to 3 are the normal column colours. Pairs 4 to 7 repeat the same fills with palette
    // colour 14 as text, for faulty cells and statistics lines.
    const int fills[4] = {Ddc::ColourIndex(cfg, Ddc::kAddress), 3, 4, 7};
    for (int p = 0; p < 4; ++p) {
        w.SetColorPair(p, CColorPicker::GetTextColor(fills[p]), CColorPicker::GetColor(fills[p]));
        w.SetColorPair(4 + p, CColorPicker::GetColor(14), CColorPicker::GetColor(fills[p]));
    }
    w.WriteHeader();
    const std::vector<jx::edid::DdcElement> elements = Elements();
    // Runs before the interpreter's rows, so the changed bytes stand at the top of the report.
    if (Ddc::Options(cfg) & Ddc::kStatistics)
        statistics(w, elements);
    jx::edid::DdcOptions options;
    // Taken from the decode rather than from the block, because the stored address values were
    // formed in that mode.
    options.eightBitAddresses = m_eightBit;
    options.notice = [](const char *text, void *) { PluginNotice::Post(QObject::tr("Error"), QObject::tr(text)); };
    using R = jx::edid::DdcRow;
    for (const R &row : jx::edid::InterpretDdc(elements, options)) {
        // On a stop request the lines already written stay in the report.
        if (PluginStopRequested(cfg))
            return;
        w.ClearColumns();
        w.SetClock(row.clock);
        // A faulty address keeps its fill and only changes its text colour, pair 4 instead of 0; a
        // faulty value takes pair 6 in place of 3.
        w.SetColumnColor(0, row.faulty[R::kAddress] ? 4 : 0);
        w.SetColumnColor(1, 1);
        w.SetColumnColor(2, 2);
        w.SetColumnColor(3, row.faulty[R::kValue] ? 6 : 3);
        for (int c = 0; c < R::kColumns; ++c)
            if (!row.text[c].empty())
                w.SetColumnText(c, row.text[c].c_str());
        w.FlushLine();
    }
}

// Follows the segment, offset and read transfers through the elements and remembers the last value
// read at each place. When a later read of the same place differs, it writes two lines, the old
// value at its old clock and the new one at its own.
void HdmiEdidDecoder::statistics(ReportWriter &w, const std::vector<jx::edid::DdcElement> &elements)
{
    struct Kept {
        bool valid = false;
        uint32_t value = 0;
        int64_t position = 0;
    };
    // The bytes kept per 128-byte block (two a segment): a read after a segment write belongs to
    // that segment's blocks, so the same offset of two blocks is never taken for a changed byte.
    std::map<int, std::array<Kept, 128>> kept;
    // The two expect flags give the next data byte its meaning. Tracking starts with an offset
    // write, so reads before the first one are not compared.
    bool tracking = false, expectOffset = false, expectSegment = false, reading = false;
    bool segmentWritten = false, offsetWritten = false;
    int segment = 0, offset = 0;
    // Column 0 is coloured but stays without text, and columns 1 and 2 are skipped when empty, as
    // on the second line of a pair.
    auto line = [&](int64_t clock, const std::string &c1, const std::string &c2, const std::string &c3) {
        w.ClearColumns();
        w.SetClock(clock);
        const int pairs[4] = {4, 5, 7, 6};
        for (int c = 0; c < 4; ++c)
            w.SetColumnColor(c, pairs[c]);
        if (!c1.empty())
            w.SetColumnText(1, c1.c_str());
        if (!c2.empty())
            w.SetColumnText(2, c2.c_str());
        w.SetColumnText(3, c3.c_str());
        w.FlushLine();
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        const jx::edid::DdcElement &e = elements[i];
        if (e.kind == jx::edid::kDdcAddress) {
            uint32_t a = e.value, read = 0;
            // In 8-bit mode 0xA1 splits here into address 0x50 and read 1. In 7-bit mode the
            // decoder has already split it, and the direction is taken from the element that
            // follows.
            if (m_eightBit) {
                a = e.value >> 1;
                read = e.value & 1;
            } else if (i + 1 < elements.size() && elements[i + 1].kind == jx::edid::kDdcReadWrite) {
                read = elements[i + 1].value & 1;
            }
            // Set afresh at each address, so an expected offset or segment byte that never came
            // does not carry over into the next transfer.
            expectOffset = a == 0x50 && !read;
            expectSegment = a == 0x30 && !read;
            reading = a == 0x50 && read;
            if (reading) {
                // As the interpreter reads it: a plain current-address read is segment 0; a read
                // after a segment or offset write uses them once.
                if (!segmentWritten && !offsetWritten)
                    segment = 0;
                segmentWritten = offsetWritten = false;
            }
            // A read from another address ends the tracking; comparison resumes only after the
            // next offset write.
            if (read && a != 0x50)
                tracking = false;
        } else if (e.kind == jx::edid::kDdcData) {
            // Only the first data byte after the address is the segment or offset, since the flag
            // is cleared once used. Further written bytes change nothing here.
            if (expectSegment) {
                segment = int(e.value & 0xFF);
                segmentWritten = true;
                expectSegment = false;
            } else if (expectOffset) {
                offset = int(e.value & 0xFF);
                offsetWritten = true;
                tracking = true;
                expectOffset = false;
            } else if (reading && tracking) {
                // Segment 1 with offset 133 lands in block 2 * 1 + 1 = 3 at index 5, and a change
                // there is reported as "Offset 5".
                Kept &k = kept[2 * segment + offset / 128][size_t(offset % 128)];
                if (k.valid && k.value != e.value) {
                    char t[3][48];
                    std::snprintf(t[0], sizeof t[0], "Offset %d", offset % 128);
                    std::snprintf(t[1], sizeof t[1], "Old Value %u", unsigned(k.value));
                    std::snprintf(t[2], sizeof t[2], "New Value %u", unsigned(e.value));
                    line(k.position, t[0], "Data Duplicate", t[1]);
                    line(e.position, "", "", t[2]);
                }
                // Kept after every compared read, so each read is measured against the latest one:
                // the values 1, 2, 1 give two changes.
                k = {true, e.value, e.position};
                // Follows the device's address counter through a sequential read, going from 255
                // back to 0 within the same segment.
                offset = (offset + 1) & 0xFF;
            }
        }
    }
}
