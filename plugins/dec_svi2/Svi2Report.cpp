// The SVI2 report: one row per SVD frame and per SVT frame (SVI2), or per frame (SVI1.x), with
// the VID, trim and telemetry texts and the telemetry information rows.
#include "plugins/dec_svi2/CVoSVI2.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using namespace Svi2;

namespace {

// The position in this table is the column number used by the field methods: SVD fields fill 1 to
// 8, SVT fields 9 to 14, and both share 0 for the direction and 15 for information.
const char *const kSvi2Columns[16] = {"DIR",  "VDD1",       "VDD2",       "PSI0_L",    "PSI1_L",    "VID",
                                      "TFN",  "Load Line Slope Trim", "Offset Trim", "SVT1", "SVT0", "VDD1 Volt",
                                      "VDD1 Curr", "VDD2 Volt", "VDD2 Curr", "Information"};
const char *const kSvi1Columns[7] = {"Constant", "VDD1", "VDD0", "VDDNB", "PSI_L", "VID", "Error"};
// Indexed by the 3-bit trim value, so 3 is the unchanged initial slope.
const char *const kLlNames[8] = {"Remove all LL droop",   "Initial LL Slope -40%", "Initial LL Slope -20%",
                                 "Initial LL Slope",      "Initial LL Slope +20%", "Initial LL Slope +40%",
                                 "Initial LL Slope +60%", "Initial LL Slope +80%"};
// Indexed by the 2-bit trim value, so 2 keeps the initial offset.
const char *const kOffsetNames[4] = {"Remove all Offset", "Initial Offset -25 mV", "Use Initial Offset",
                                     "Initial Offset +25 mV"};

std::string reportValue(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char t[64];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix == 4 ? 0 : cfg->dwRadix, bits, t, sizeof t);
    return t;
}

// The format must hold one floating-point conversion followed by one %s, in that order, because
// the arguments are passed that way.
std::string fmt(const char *format, double x, const std::string &s)
{
    char t[128];
    std::snprintf(t, sizeof t, format, x, s.c_str());
    return t;
}

} // namespace

// Writes the whole report from the stored positions and codes. A null cfg or kCfgNoReport returns
// before the earlier report is closed.
void CVoSVI2::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    // The field methods read the settings through m_cfg, so it is set before any row is made.
    m_cfg = cfg;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, m_reportPositions.Count() * 4, true)) {
        // The kept cell texts depend on the radix and the mode, so texts from an earlier report
        // would be wrong under changed settings.
        m_cellTexts.clear();
        if (Svi1Mode(cfg))
            reportSvi1(w);
        else
            reportSvi2(w);
        KeepReport(w.Finish());
    }
}

// Puts the neutral pair 13 back on every column of the current mode. It follows each flush, so
// that one row's cell colours do not carry over to the next.
void CVoSVI2::resetRowColors(ReportWriter &w)
{
    w.SetColumnsColor(0, Svi1Mode(m_cfg) ? 7 : 16, 13);
}

// Pairs 0 to 12 are the thirteen record rows under the active colour layout. Pair 13 is the
// neutral colour 7 and pair 14 the error colour 14, both independent of the settings.
static void setPairs(ReportWriter &w, const _PLUGINCFG *cfg)
{
    for (int r = 0; r < 13; ++r) {
        const int index = ColourOf(cfg, r);
        w.SetColorPair(r, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(13, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.SetColorPair(14, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
}

// Walks the records once and builds one row per frame. SVD and SVT frames can overlap in time
// while the writer has a single open row, so the frame that starts second is held back until the
// first one stops. With exactly one record nothing is written, not even the header.
void CVoSVI2::reportSvi2(ReportWriter &w)
{
    const int64_t count = m_reportPositions.Count();
    if (count == 1)
        return;
    setPairs(w, m_cfg);
    for (int c = 0; c < 16; ++c)
        w.SetColumnName(c, kSvi2Columns[c]);
    w.WriteHeader();
    resetRowColors(w);
    m_svdInvalid = m_svtInvalid = false;
    m_commandPosition = m_votfPosition = 0;
    bool svdRow = false, svtRow = false;
    // Codes held back with their positions, in record order. For example, an SVT start that
    // arrives inside an SVD frame goes to deferSvt and is replayed once the SVD row is flushed.
    std::vector<std::pair<uint32_t, int64_t>> deferSvd, deferSvt;
    uint32_t previous = 0;
    // Stop and unknown are left out because they end the SVD row and have a branch of their own.
    auto isSvd = [](uint32_t k) {
        return k == kSvdStart || k == kConst || k == kVdd1Sel || k == kVdd2Sel || k == k8thBit || k == kAck ||
               k == kPsi0 || k == kVid || k == kPsi1 || k == kTfn || k == kLlTrim || k == kOffsetTrim;
    };
    // Here the unknown kind counts as an ordinary field: the SVT row stays open until its stop.
    auto isSvt = [](uint32_t k) {
        return k == kSvtStart || k == kSvt1 || k == kSvt0 || k == kVdd1Volt || k == kVdd1Curr || k == kVdd2Volt ||
               k == kVdd2Curr || k == kSvtUnknown;
    };
    ReportWalk::ForEachRecord(
        m_cfg, 1, [&] { return m_reportPositions.Count(); },
        [&](int64_t i) {
            const uint32_t code = m_reportCodes.Get(i);
            const int64_t pos = m_reportPositions.Get(i);
            const uint32_t kind = code & 0xFFFFF000u;
            // The idle record straight after an SVD stop marks the end of the command, the start
            // point for the VOTF time. Any record in between prevents the match.
            if (kind == kIdle && previous == kSvdStop)
                m_commandPosition = pos;
            if (kind == kSvtStart)
                m_votfPosition = pos;
            // Updated before the early return below, so skipped records also count as the previous
            // one.
            previous = kind;
            if (kind == kLeftVid)
                return true;
            if (isSvd(kind)) {
                if (svtRow) {
                    deferSvd.emplace_back(code, pos);
                } else {
                    if (kind == kSvdStart)
                        svdRow = true;
                    reportSvdField(w, code, pos);
                }
            } else if (kind == kSvdStop || kind == kSvdUnknown) {
                if (svtRow) {
                    deferSvd.emplace_back(code, pos);
                } else {
                    reportSvdField(w, code, pos);
                    // The fields go in first, then the flush, then the colour reset; resetting
                    // earlier would remove the colours of the row being written.
                    w.FlushLine();
                    resetRowColors(w);
                    m_svdInvalid = false;
                    svdRow = false;
                    if (!deferSvt.empty()) {
                        for (const auto &d : deferSvt)
                            reportSvtField(w, d.first, d.second);
                        // The last held code decides the state. A stop means the SVT frame is
                        // complete and its row can be flushed; otherwise the row stays open and
                        // later SVT codes go straight into it while SVD codes wait.
                        if ((deferSvt.back().first & 0xFFFFF000u) == kSvtStop) {
                            w.FlushLine();
                            resetRowColors(w);
                            m_svtInvalid = false;
                            svtRow = false;
                        } else {
                            svtRow = true;
                        }
                        deferSvt.clear();
                    }
                }
            } else if (isSvt(kind)) {
                if (svdRow) {
                    deferSvt.emplace_back(code, pos);
                } else {
                    if (kind == kSvtStart)
                        svtRow = true;
                    reportSvtField(w, code, pos);
                }
            } else if (kind == kSvtStop) {
                if (svdRow) {
                    deferSvt.emplace_back(code, pos);
                } else {
                    reportSvtField(w, code, pos);
                    w.FlushLine();
                    resetRowColors(w);
                    m_svtInvalid = false;
                    svtRow = false;
                    // The mirror of the SVD branch: SVD codes held during the SVT frame are
                    // replayed now, and svdRow tells whether that frame is still running.
                    if (!deferSvd.empty()) {
                        for (const auto &d : deferSvd)
                            reportSvdField(w, d.first, d.second);
                        if ((deferSvd.back().first & 0xFFFFF000u) == kSvdStop) {
                            w.FlushLine();
                            resetRowColors(w);
                            m_svdInvalid = false;
                            svdRow = false;
                        } else {
                            svdRow = true;
                        }
                        deferSvd.clear();
                    }
                }
            }
            return true;
        });
    // Codes still held when the records run out would otherwise be lost, so they are written
    // before the final flush.
    for (const auto &d : deferSvd)
        reportSvdField(w, d.first, d.second);
    for (const auto &d : deferSvt)
        reportSvtField(w, d.first, d.second);
    w.FlushLine();
}

// Puts one SVD code into the open row. It also latches VDD1, VDD2 and TFN, which the stop code
// needs to choose the telemetry text. Ending the row is left to the caller.
void CVoSVI2::reportSvdField(ReportWriter &w, uint32_t code, int64_t position)
{
    const uint32_t kind = code & 0xFFFFF000u, value = code & 0xFFF;
    auto cell = [&](int column, int pair, const std::string &text) {
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text.c_str());
    };
    // A field's value as the radix shows it, made once a report.
    auto bits = [&](uint32_t v, int n) -> const std::string & {
        // The key joins kind and value, so equal values of different fields, which may differ in
        // bit width, keep separate texts.
        return cellText(kind | v, [&] { return reportValue(m_cfg, v, n); });
    };
    switch (kind) {
    case kSvdStart:
        w.SetClock(position);
        cell(0, 5, "SVD");
        break;
    case kVdd1Sel: m_vdd1 = int(value & 1); cell(1, 1, bits(value, 1)); break;
    case kVdd2Sel: m_vdd2 = int(value & 1); cell(2, 2, bits(value, 1)); break;
    case kPsi0: cell(3, 4, bits(value, 1)); break;
    case kPsi1: cell(4, 4, bits(value, 1)); break;
    case kVid: {
        const uint32_t vid = value & 0xFF;
        cell(5, 5, cellText(kind | vid, [&] {
                 const std::string t = reportValue(m_cfg, vid, 8);
                 // Each step is 6.25 mV down from 1.55 V: 40 gives 1.55 - 0.25 = 1.30000V. At 248
                 // the formula reaches 0, and from there on the text is OFF.
                 return vid >= 248 ? "OFF (" + t + ")" : fmt("%1.05fV (%s)", 1.55 - 0.00625 * vid, t);
             }));
        break;
    }
    case kTfn: m_tfn = int(value & 1); cell(6, 6, bits(value, 1)); break;
    case kLlTrim:
        cell(7, 7, cellText(code, [&] {
                 return std::string(kLlNames[value & 7]) + " (" + reportValue(m_cfg, value, 3) + ")";
             }));
        break;
    case kOffsetTrim:
        cell(8, 8, cellText(code, [&] {
                 return std::string(kOffsetNames[value & 3]) + " (" + reportValue(m_cfg, value, 2) + ")";
             }));
        break;
    case kSvdUnknown:
        cell(15, 14, "Invalid Frame Bit Amount");
        m_svdInvalid = true;
        break;
    // Runs at the stop because the select bits and TFN of the frame must all be latched by then.
    case kSvdStop: reportTelemetryInfo(w, 0); break;
    default: break;
    }
}

// Puts one SVT code into the open row, with the same division of work as the SVD method: SVT1 and
// SVT0 are latched for the stop code, and the caller flushes.
void CVoSVI2::reportSvtField(ReportWriter &w, uint32_t code, int64_t position)
{
    const uint32_t kind = code & 0xFFFFF000u, value = code & 0xFFF;
    auto cell = [&](int column, int pair, const std::string &text) {
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text.c_str());
    };
    // Voltage and current texts by value, made once a report (both rails' kinds share them).
    auto voltage = [&](uint32_t c) -> const std::string & {
        // Keyed under the VDD1 kind for both rails, as the text depends on the value alone. The
        // value 200 gives 3.15 - 1.25 = 1.90000V; at 504 the formula reaches 0 and the text
        // becomes OFF.
        return cellText(kVdd1Volt | c, [&] {
            const std::string t = reportValue(m_cfg, c, 9);
            return c >= 504 ? "OFF (" + t + ")" : fmt("%.5fV (%s)", 3.15 - 0.00625 * c, t);
        });
    };
    auto current = [&](int column, int pair, uint32_t c) {
        // Bit 8 must be clear in a current value. With it set, the cell shows the error text in
        // pair 14 and no amperes.
        if (c & 0x100) {
            cell(column, 14, "Illegal Current Value");
            return;
        }
        cell(column, pair, cellText(kVdd1Curr | c, [&] {
                 const std::string t = reportValue(m_cfg, c, 9);
                 // A step is 0.39 A, so 100 gives 39.00A. The two ends of the range, 0 and 255
                 // (99.45A), carry a spike suffix.
                 const char *format = c == 0 ? "%.2fA (%s)-IDDSpike" : c == 255 ? "%.2fA (%s)s-OCPSpike" : "%.2fA (%s)";
                 return fmt(format, 0.39 * c, t);
             }));
    };
    switch (kind) {
    case kSvtStart:
        w.SetClock(position);
        cell(0, 9, "SVT");
        break;
    case kSvt1:
        m_latchSvt1 = int(value & 1);
        cell(9, 9, cellText(code, [&] { return reportValue(m_cfg, value, 1); }));
        break;
    case kSvt0:
        m_latchSvt0 = int(value & 1);
        cell(10, 9, cellText(code, [&] { return reportValue(m_cfg, value, 1); }));
        break;
    case kVdd1Volt: cell(11, 10, voltage(value & 0x1FF)); break;
    case kVdd1Curr: current(12, 10, value & 0x1FF); break;
    case kVdd2Volt: cell(13, 11, voltage(value & 0x1FF)); break;
    case kVdd2Curr: current(14, 11, value & 0x1FF); break;
    case kSvtUnknown:
        cell(15, 14, "Invalid Frame Bits");
        // Stays set until the frame's stop has been handled, which keeps reportTelemetryInfo from
        // explaining bits of a bad frame.
        m_svtInvalid = true;
        break;
    case kSvtStop: reportTelemetryInfo(w, 1); break;
    default: break;
    }
}

// Explains a finished frame in the Information column; frame 0 is SVD and 1 is SVT. The first line
// shares the row with the frame's fields, further lines get rows of their own, and the last row is
// left open for the caller to flush.
void CVoSVI2::reportTelemetryInfo(ReportWriter &w, int frame)
{
    // The information lines, fixed texts but for the VOTF time.
    const char *lines[3] = {};
    int count = 0;
    auto say = [&](std::initializer_list<const char *> texts) {
        for (const char *t : texts)
            lines[count++] = t;
    };
    // Declared at method level because lines keeps a pointer to it until the loop at the end.
    char votf[96];
    if (frame == 0) {
        // An SVD frame has telemetry to explain only if its TFN bit is 1.
        if (m_tfn != 1 || m_svdInvalid)
            return;
        // The pair VDD1, VDD2 selects the text: 0,0 is voltage only, 0,1 voltage and current, 1,0
        // disabled and 1,1 reserved.
        if (m_vdd1 == 0 && m_vdd2 == 0)
            say({"Telemetry is in voltage only mode.", "Only the voltage of VDD1 and VDD2 domains are sent",
                 "VR Defualt State"});
        else if (m_vdd1 == 0)
            say({"Telemetry is in voltage and current mode.", "V&I are sent for VDD1 and VDD2 domains"});
        else if (m_vdd2 == 0)
            say({"Telemetry disabled"});
        else
            say({"Reserved"});
    } else {
        if (m_svtInvalid)
            return;
        // The pair SVT1, SVT0 selects the text: 0,0 is a VDD1 packet, 0,1 a VDD2 packet, 1,1
        // voltage only and 1,0 VOTF complete.
        if (m_latchSvt1 == 0 && m_latchSvt0 == 0)
            say({"Telemetry Packet Belongs to VDD1, V&I Mode"});
        else if (m_latchSvt1 == 0)
            say({"Telemetry Packet Belongs to VDD2, V&I Mode"});
        else if (m_latchSvt0 == 1)
            say({"Voltage Mode Only"});
        else {
            // Samples from the command's end to the SVT start, turned into microseconds: 250
            // samples at 100 MHz give 2.500 us. A zero sample rate gives 0 instead of dividing by
            // it.
            const double us = m_cfg->u64SampleRate
                                  ? double(m_votfPosition - m_commandPosition) * 1000000.0 / double(m_cfg->u64SampleRate)
                                  : 0.0;
            std::snprintf(votf, sizeof votf, "Time between Cmd and VOTF: %.3f us", us);
            say({"VOTF Complete", votf});
        }
    }
    for (int k = 0; k < count; ++k) {
        w.SetColumnText(15, lines[k]);
        // Flushes between lines but not after the last, so the caller's own flush does not add an
        // empty row.
        if (k + 1 < count) {
            w.FlushLine();
            resetRowColors(w);
        }
    }
}

// The SVI1.x walk needs no holding back: the codes form a single sequence of frames, and each stop
// closes the row. As in SVI2 mode, exactly one record writes nothing.
void CVoSVI2::reportSvi1(ReportWriter &w)
{
    const int64_t count = m_reportPositions.Count();
    if (count == 1)
        return;
    setPairs(w, m_cfg);
    for (int c = 0; c < 7; ++c)
        w.SetColumnName(c, kSvi1Columns[c]);
    w.WriteHeader();
    resetRowColors(w);
    ReportWalk::ForEachRecord(
        m_cfg, 1, [&] { return m_reportPositions.Count(); },
        [&](int64_t i) {
            const uint32_t code = m_reportCodes.Get(i);
            const int64_t pos = m_reportPositions.Get(i);
            const uint32_t value = code & 0xFF;
            auto cell = [&](int column, int pair, const std::string &text) {
                w.SetColumnColor(column, pair);
                w.SetColumnText(column, text.c_str());
            };
            // Idle uses the 12-bit mask and is dropped before the switch, which compares kinds
            // with the 8-bit one.
            if ((code & 0xFFFFF000u) == kIdle)
                return true;
            switch (code & 0xFFFFFF00u) {
            case k1Start: w.SetClock(pos); break;
            case k1Const: cell(0, 13, reportValue(m_cfg, value, 3)); break;
            case k1Vdd1: cell(1, 1, reportValue(m_cfg, value, 1)); break;
            case k1Vdd0: cell(2, 2, reportValue(m_cfg, value, 1)); break;
            case k1Vddnb: cell(3, 12, reportValue(m_cfg, value, 1)); break;
            case k1PsiL: cell(4, 4, reportValue(m_cfg, value, 1)); break;
            case k1Vid: {
                const uint32_t vid = value & 0x7F;
                const std::string t = reportValue(m_cfg, vid, 7);
                // Steps are 12.5 mV down from 1.55 V: 36 gives 1.55 - 0.45 = 1.1000V. At 124 the
                // formula reaches 0 and the text changes to OFF.
                cell(5, 5, vid >= 124 ? "OFF (" + t + ")" : fmt("%.4fV (%s)", 1.55 - 0.0125 * vid, t));
                break;
            }
            // Marks the open row without closing it, so the error appears beside the fields
            // already read.
            case k1Unknown: cell(6, 14, "Invalid Packet Bit Numbers !"); break;
            case k1Stop:
                w.FlushLine();
                resetRowColors(w);
                break;
            // Direction, acknowledge and reserved codes have no column and appear just as waveform
            // labels.
            default: break;
            }
            return true;
        });
    // Writes out a last frame whose stop was not recorded.
    w.FlushLine();
}
