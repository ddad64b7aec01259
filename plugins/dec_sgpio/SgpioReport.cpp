// The SGPIO reports: in "3-bit Driver" mode a line per drive with its bits as texts (and the
// stream's SLoad bits on drive 0's line); in "User Defined Data" mode the words of a packet in
// lines of eight a data line, stamped with the packet's first word.
#include "plugins/dec_sgpio/SgpioSettings.h"
#include "plugins/dec_sgpio/VoSGPIO.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Sgpio {

namespace {

void setPair(ReportWriter &w, int pair, int colour)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
}

void setTitles(ReportWriter &w, const _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
}

} // namespace

void VoSGPIO::BuildReport(_PLUGINCFG *cfg)
{
    takeSettings(cfg);
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false)) {
        if (UserMode(cfg))
            ReportUserData(w);
        else
            ReportDrivers(w);
    }
    KeepReport(w.Finish());
}

bool VoSGPIO::ReportDrivers(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const int outColour = OutColour(cfg);
    setTitles(w, cfg);
    setPair(w, 0, LoadColour(cfg));
    setPair(w, 1, outColour);
    setPair(w, 2, 7);
    setPair(w, 3, 0);
    setPair(w, 4, 1);
    w.WriteHeader();
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    if (n == 0 && cfg->u64Continue == 0)
        return false;
    w.SetColumnColor(0, 2);
    w.SetColumnColor(1, 0);
    for (int c = 2; c < 8; ++c)
        w.SetColumnColor(c, 1);
    static const char *const kSet[3] = {"   Activity", "   Locate", "Fail"};
    static const char *const kClear[3] = {"No Activity", "No locate", "OK"};
    const bool outOn = m_lines & 1;
    const int clearPair = outColour == 0 ? 4 : 3;
    // The six bit texts as kept cells, and the three cells of each of the eight triplets.
    ReportWriter::LineCell bitCell[3][2];
    bool kept = true;
    for (int k = 0; k < 3; ++k) {
        kept = bitCell[k][0].Make(kClear[k], int(std::strlen(kClear[k]))) && kept;
        kept = bitCell[k][1].Make(kSet[k], int(std::strlen(kSet[k]))) && kept;
    }
    const ReportWriter::LineCell *triplet[8][3];
    for (uint32_t v = 0; v < 8; ++v)
        for (int k = 0; k < 3; ++k)
            triplet[v][k] = &bitCell[k][(v >> k) & 1];
    // A line's drive bits (one or both triplets from `column` on) as one run of kept cells; the
    // writer reads the run when the line is written, so it lives as long as the pass.
    const ReportWriter::LineCell *run[6];
    auto bits = [&](int column, uint32_t first, int triplets, uint32_t second) {
        const uint32_t v[2] = {first, second};
        for (int t = 0; t < triplets; ++t)
            for (int k = 0; k < 3; ++k)
                run[3 * t + k] = triplet[v[t]][k];
        if (!kept || !w.SetColumnsLineCells(column, 3 * triplets, run))
            for (int t = 0; t < triplets; ++t)
                for (int k = 0; k < 3; ++k)
                    w.SetColumnText(column + 3 * t + k, (v[t] >> k) & 1 ? kSet[k] : kClear[k]);
        for (int t = 0; t < triplets; ++t)
            for (int k = 0; k < 3; ++k)
                w.SetColumnColor(column + 3 * t + k, (v[t] >> k) & 1 ? 1 : clearPair);
    };
    // "Device n" of the usual drive numbers, made once a report.
    std::vector<std::string> deviceText(64);
    for (size_t d = 0; d < deviceText.size(); ++d)
        deviceText[d] = "Device " + std::to_string(d);
    const int64_t step = n >= 1000 ? 4 * (n / 1000) : 0;
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t i) {
        if (step != 0) {
            const int32_t p = int32_t(750 + i / step);
            if (p <= 1000 && p > cfg->iProgress)
                PluginStoreProgress(cfg, p);
        }
        const uint32_t code = codes.Get(i);
        if ((code & kDriveZero) && outOn) {
            char text[64];
            FormatValueDefault(cfg->dwFlags, (code >> 8) & 0xF, cfg->dwRadix, 4, text, sizeof text);
            w.SetColumnText(1, text);
        }
        if (code & kDrive) {
            w.SetClock(positions.Get(i));
            // With both lines bits 4-6 follow in columns 5-7.
            bits(outOn ? 2 : 1, code & 7, m_lines == 3 ? 2 : 1, (code >> 4) & 7);
            const uint32_t d = (code >> 12) & 0xFFFF;
            const std::string device = d < deviceText.size() ? deviceText[d] : "Device " + std::to_string(d);
            w.SetColumnPlain(0, device.c_str(), int(device.size()));
            w.FlushLine();
        }
        return true;
    });
    w.FlushLine();
    return true;
}

bool VoSGPIO::ReportUserData(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    setTitles(w, cfg);
    setPair(w, 0, 7);
    setPair(w, 1, 0);
    setPair(w, 2, LoadColour(cfg));
    setPair(w, 3, OutColour(cfg));
    setPair(w, 4, InColour(cfg));
    setPair(w, 5, 7);
    setPair(w, 6, 7);
    w.WriteHeader();
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    if (codes.Count() == 0 && cfg->u64Continue == 0)
        return false;
    const int bits = WordBits(cfg);
    std::vector<uint32_t> outValues, inValues, group;
    std::vector<int64_t> groupPositions;
    bool outIncomplete = false, inIncomplete = false, unknown = false;
    uint32_t s = 0;

    // The lines of one packet: up to eight values a line and data line.
    auto writePacket = [&] {
        const int64_t clock = groupPositions.empty() ? 0 : groupPositions.front();
        bool started = false;
        auto lines = [&](const std::vector<uint32_t> &values, bool incomplete, const char *dir, int dirPair) {
            size_t k = 0;
            do {
                w.SetClock(clock);
                if (!started) {
                    w.SetColumnText(0, "Start");
                    w.SetColumnColor(0, 2);
                    started = true;
                } else {
                    w.SetColumnText(0, "");
                    w.SetColumnColor(0, 0);
                }
                w.SetColumnText(1, dir);
                w.SetColumnColor(1, dirPair);
                int column = 2;
                for (; column < 10 && k < values.size(); ++column, ++k) {
                    w.SetColumnText(column, FormatHexDigits(bits, values[k]).c_str());
                    w.SetColumnColor(column, 0);
                }
                if (k == values.size() && column < 10 && incomplete) {
                    w.SetColumnText(column, "Unknown");
                    w.SetColumnColor(column, 1);
                }
                w.FlushLine();
            } while (k < values.size());
        };
        if (m_lines & 1)
            lines(outValues, outIncomplete, "Out", 3);
        if (m_lines & 2)
            lines(inValues, inIncomplete, "In", 4);
    };
    auto emptyAll = [&] {
        outValues.clear();
        inValues.clear();
        groupPositions.clear();
        outIncomplete = inIncomplete = unknown = false;
    };
    // The gathered group taken apart into the packet's values and flags.
    auto takeApart = [&] {
        for (size_t k = 0; k < group.size(); ++k) {
            const uint32_t kind = group[k] & 0xF0000000u;
            const bool hasNext = k + 1 < group.size();
            if (kind == kOutWord && hasNext) {
                outValues.push_back(group[++k]);
            } else if (kind == kInWord && hasNext) {
                inValues.push_back(group[++k]);
            } else if (kind == kMarker) {
                const uint32_t next = hasNext ? group[k + 1] : 0;
                if (next == kOutWord)
                    outIncomplete = true, ++k;
                else if (next == kInWord)
                    inIncomplete = true, ++k;
                else
                    unknown = true;
            }
        }
        group.clear();
    };
    auto packetDue = [&] {
        switch (m_lines) {
        case 3: return ((outIncomplete && inIncomplete) || s) && !outValues.empty() && !inValues.empty();
        case 1: return (outIncomplete || s) && !outValues.empty();
        default: return (inIncomplete || s) && !inValues.empty();
        }
    };
    auto unknownLine = [&] {
        w.SetClock(groupPositions.empty() ? 0 : groupPositions.front());
        w.SetColumnsColor(0, 10, 1);
        w.SetColumnText(0, "Unknown");
        emptyAll();
        w.FlushLine();
    };
    ProgressGate progress = ProgressGate::Pass(cfg, m_start, m_end, 1);
    bool stopped = false;
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t i) {
        const int64_t p = positions.Get(i);
        const uint32_t c = codes.Get(i);
        if (PluginStopRequested(cfg)) {
            stopped = true;
            return false;
        }
        if (m_end != m_start)
            progress.At(p);
        if (groupPositions.empty())
            groupPositions.push_back(p);
        if (p == groupPositions.back()) {
            group.push_back(c);
        } else {
            takeApart();
            const uint32_t kind = c & 0xF0000000u;
            if (kind == kOutWord || kind == kInWord)
                s = c & 1;
            if (packetDue()) {
                writePacket();
                emptyAll();
            }
            group.assign(1, c);
            groupPositions.push_back(p);
        }
        if (unknown)
            unknownLine();
        return true;
    });
    // The last packet's values are written too: dropping them would lose the capture's last words.
    if (!stopped && !PluginStopRequested(cfg)) {
        takeApart();
        if (!outValues.empty() || !inValues.empty())
            writePacket();
        if (unknown)
            unknownLine();
    }
    return true;
}

} // namespace Sgpio
