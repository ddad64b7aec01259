// The MDDI report: a line per packet length with its header, a line per field (byte-wise fields
// eight values a line), CRCs beside their fields, and runs of short filler packets folded into
// one line that counts them.
#include "plugins/dec_mddi/MddiDecoder.h"
#include "plugins/dec_mddi/MddiLabels.h"
#include "plugins/dec_mddi/MddiPacketTable.h"
#include "plugins/dec_mddi/MddiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Mddi {

namespace {

enum Column { kColLength, kColHeader, kColData, kColValue, kColCrc, kColInformation, kColumns };
enum Pair { kPairLength, kPairHeader, kPairData, kPairData2, kPairCrc, kPairPlain, kPairCrcError };
constexpr int kValuesPerLine = 8;

} // namespace

void MddiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    {
        ReportWriter w;
        if (w.Open(cfg, Positions().Count(), false)) {
            const std::vector<std::string> titles = ColumnTitles(cfg);
            for (int c = 0; c < kColumns; ++c)
                w.SetColumnName(c, titles[size_t(c)].c_str());
            auto pair = [&](int p, int index) {
                w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
            };
            pair(kPairLength, ColourIndex(cfg, kLengthColour));
            pair(kPairHeader, ColourIndex(cfg, kHeaderColour));
            pair(kPairData, ColourIndex(cfg, kDataColour));
            pair(kPairData2, ColourIndex(cfg, kDataColour));
            pair(kPairCrc, kCrcGoodColour);
            // Black on white: palette 15's colours the other way round.
            w.SetColorPair(kPairPlain, CColorPicker::GetColor(kPlainColour), CColorPicker::GetTextColor(kPlainColour));
            pair(kPairCrcError, kCrcErrorColour);
            for (int c = 0; c < kColumns; ++c)
                w.SetColumnColor(c, kPairPlain);
            w.WriteHeader();
            writeReportLines(w, cfg);
            KeepReport(w.Finish());
        } else {
            KeepReport(w.Finish());
        }
    }
    // The packet buffers are only needed while decoding.
    std::vector<uint8_t>().swap(m_bytes);
    std::vector<int64_t>().swap(m_bytePositions);
}

bool MddiDecoder::isShortFiller(int64_t d)
{
    CodeStore &codes = Codes();
    const int64_t count = codes.Count();
    int step = 0;
    for (int64_t i = d; i + 1 < count; i += 2) {
        const uint32_t word = codes.Get(i), value = codes.Get(i + 1);
        const uint32_t kind = KindOf(word);
        if (kind > 8)
            continue;
        switch (step) {
        case 0:
            if (kind != kPacketLength || value != 4)
                return false;
            break;
        case 1:
            if (kind != kPacketType || NameIndexOf(word) != FillerPacketName())
                return false;
            break;
        default: return kind == kCrcGood;
        }
        ++step;
    }
    return false;
}

void MddiDecoder::writeReportLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t count = codes.Count();
    ProgressGate progress = ProgressGate::Records(cfg, count, 750);
    bool pending = false;
    int repeat = 0;
    bool previousShort = false;
    auto cell = [&](int column, int pair, const std::string &text) {
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text.c_str());
        pending = true;
    };
    auto newLine = [&](int64_t position) {
        if (pending)
            w.FlushLine();
        pending = false;
        w.SetClock(position);
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };

    for (int64_t i = 0; i < count - 2; i += 2) {
        if (!progress.Step(i))
            break;
        const uint32_t word = codes.Get(i), value = codes.Get(i + 1);
        const int64_t position = positions.Get(i);
        switch (KindOf(word)) {
        case kWakeUpStart:
            // A wake-up begins a line of its own, at the wake-up.
            newLine(position);
            cell(kColInformation, kPairPlain, "Wake-up");
            break;
        case kPacketLength: {
            const bool shortFiller = isShortFiller(i);
            repeat = shortFiller ? repeat + 1 : 0;
            if (previousShort && shortFiller) {
                char text[64];
                std::snprintf(text, sizeof text, "Repeat x%d times", repeat);
                cell(kColInformation, kPairPlain, text);
            } else {
                newLine(position);
            }
            previousShort = shortFiller;
            cell(kColLength, kPairLength, ValueText(cfg, value, 16));
            break;
        }
        case kPacketType:
            cell(kColHeader, kPairHeader,
                 std::string(NameOf(NameIndexOf(word))) + " (" + ValueText(cfg, value, 16) + ")");
            break;
        case kField: {
            newLine(position);
            const int name = NameIndexOf(word);
            cell(kColData, kPairData, NameOf(name));
            if (WidthOf(word) != 8) {
                cell(kColValue, kPairData, ValueText(cfg, value, WidthOf(word)));
                break;
            }
            // A byte-wise field: its bytes joined, eight a line.
            std::string values = ValueText(cfg, value, 8);
            int inLine = 1;
            while (i + 2 < count - 2) {
                const uint32_t next = codes.Get(i + 2);
                if (KindOf(next) != kField || WidthOf(next) != 8 ||
                    (NameIndexOf(next) != 0 && NameIndexOf(next) != name))
                    break;
                i += 2;
                const std::string text = ValueText(cfg, codes.Get(i + 1), 8);
                if (inLine == kValuesPerLine) {
                    cell(kColValue, kPairData, values);
                    newLine(positions.Get(i));
                    values = text;
                    inLine = 1;
                } else {
                    values += ' ';
                    values += text;
                    ++inLine;
                }
            }
            cell(kColValue, kPairData, values);
            break;
        }
        case kCrcGood:
            cell(kColCrc, kPairCrc, ValueText(cfg, value, 16));
            break;
        case kCrcError:
            cell(kColCrc, kPairCrcError, ValueText(cfg, value, 16));
            cell(kColInformation, kPairPlain, "CRC Error");
            break;
        default: break;
        }
    }
    if (pending)
        w.FlushLine();
}

} // namespace Mddi
