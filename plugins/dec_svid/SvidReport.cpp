// The SVID reports: the seven-column text report, read register-aware (VID voltages, power
// states, register names, status bits, slew rates and the alert timing), and the record report
// an SDK host reads (display bit 9).
#include "plugins/dec_svid/SvidDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/DecimalText.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SamplesToNanoseconds.h"
#include "plugins/framework/sdk/SdkReport.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

using namespace Svid;

namespace {

const char *const kColumns[7] = {"Address(h)", "Command", "MA. Payload", "SL. Payload", "ACK", "Error", "Information"};
// The first index is the power state, the second the wording: 0 for specs of VID kind 0, 1 for the
// other kinds.
const char *const kPowerStates[5][2] = {
    {"Normal mode(0)", "Normal power mode(0)"},     {"Light load(1)", "Low power mode(1)"},
    {"Very light load(2)", "Very low power mode(2)"}, {"Ultra light load(3)", "Ultra low power mode(3)"},
    {"Off (4)", "Near Off mode(4)"},
};
const char *const kSlewParts[4] = {"Slew Rate: Fast; ", "Slew Rate: Slow; ", "Slew Rate: Decay; ", "Slew Rate: Reserved;"};
// Indexed by the vendor byte minus 16, so 13h gives entry 3, "Infineon". A null entry makes
// describeRegisterData show the plain number instead.
const char *const kVendors[33] = {
    "IR (Chill)", "Fairchild", "Intersil/Renesas", "Infineon", "Intel", nullptr, "LinearTech/ADI", "Maxim",
    "NXP", "O2 Micro", "ON Semi", "Powervation", nullptr, "Renesas", "Richtek", "Rohm LSI", "Semtech",
    "ST Micro", "TI", nullptr, "Volterra", "Monolithic Pwr Sys", nullptr, "UPI Semiconductor", "IDT", "Vicor",
    "ZMDI", "Dialog", "Vishay", "Rivod & Omega", "MaxLinear", "pSemi", "Anpec",
};
// Indexed by the protocol byte minus 1. The order must match the PWM-spec numbering, because
// describeRegisterData stores the same index in m_pwm.
const char *const kProtocols[20] = {
    "VR12.0,IMVP7", "VR12.5", "VR12.6", "VR13, 10mV VID table", "IMVP8", "VR12.1", "VR13, 5mV VID table",
    "IMVP9 VR or Psys Device", "VR14 VR 5mV VID table", "VR14 VR 10mV VID table", "VR14 VR custom VID table",
    "VR14 Psys device", "Reserved", "IMVP9.1 VR or Psys device", "IMVP9.2 Psys device",
    "IMVP9.2 VR Domain, 10mV VID step", "IMVP9.2 VR Domain, VR 5mV VID step",
    "IMVP9.3 VR Domain, VR 5mV VID step", "IMVP9.3 VR Domain, VR 10mV VID step", "IMVP9.3 Psys device",
};
const char *const kCapabilities[8] = {
    "Iout/Jout ADC format (15h);", "Vout ADC (16h);", "Pout ADC (18h);", "I input ADC (19h);",
    "V input ADC (1Ah);", "P input ADC (1Bh);", "Temperature ADC (17h);",
    "Output Current reported as a fraction of IccMax;",
};
// Entry b describes status bit b. Null entries are bits without a text, which writeFrameColumns
// passes over.
const char *const kStatus1[8] = {"VR settled(1)", "Therm. Alert(1): Over temp,",
                                 "Icc Max Alert(1): Over current (latched)", "VID DAC high", "CalOpComplete",
                                 nullptr, nullptr, "Read status2(1)"};
const char *const kStatus2[3] = {"SVID Parity error", "SVID Data Frame error", "Cycle-to-Cycle Current Limit Triggered"};

// The format attribute lets the compiler check the arguments against the format string. Results
// longer than 511 characters are cut.
std::string printf1(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string printf1(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string trimmed(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    TrimDecimal(text, digits);
    return text;
}

// Records handed over by the report walk: the progress step of 750 + index / q.
int64_t progressStep(int64_t count)
{
    // A million records give a step of 4000, so the last index adds 249 and progress ends at 999.
    // Below 1000 records the product is 0, and the floor of 1 keeps the caller from dividing by
    // zero.
    const int64_t q = (count / 1000) * 4;
    return q > 0 ? q : 1;
}

} // namespace

// Collects several errors of one frame into one cell, separated by "; ". The text is emptied when
// the next frame opens.
void SvidDecoder::appendError(const char *text)
{
    if (!m_errorText.empty())
        m_errorText += "; ";
    m_errorText += text;
}

// The voltage depends on the spec of the current frame's address and on the offset last written to
// register 33h, so the address record must have been handled first.
std::string SvidDecoder::voltageText(uint32_t vid) const
{
    const int spec = specOf(m_frameAddress);
    return printf1("%sV (%02Xh)", FormatVolts(VidToVolts(vid, spec, m_vidOffset), VidKindOf(spec)).c_str(), vid);
}

// Chooses between the two reports from the configuration flags. The members set before the branch
// are the ones the report code relies on: m_cfg, the VID offset, the options and the alert
// channel, which is -1 when Alert# is not in use.
void SvidDecoder::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    m_cfg = cfg;
    m_vidOffset = 0;
    m_options = cfg->wDecoderFlags;
    m_alertChannel = (m_options & kOptNoAlert) ? -1 : cfg->iChannelMap[2];
    if (cfg->dwFlags & kCfgNoReport) {
        SdkReport report;
        if (report.Open(cfg, Positions().Count())) {
            writeRecordReport(report);
            report.Close();
        }
        return;
    }
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false))
        writeTextReport(w);
    // Finish and KeepReport run even when Open failed. Only the walk over the records depends on a
    // successful Open.
    KeepReport(w.Finish());
}

// Walks the records once and gathers each frame's texts in members. A start opens a line, the
// final turn fills its columns, and an idle or alert record flushes it.
void SvidDecoder::writeTextReport(ReportWriter &w)
{
    // Reloaded for each report because a reply from register 05h changes m_pwm during the walk.
    LoadPwmSpecs(m_cfg, m_pwm, &m_multiple);
    m_register = m_value = 0;
    m_powerState = 0;
    m_statusFlags = 0;
    m_masterText.clear();
    m_vrText.clear();
    m_ackText.clear();
    m_errorText.clear();
    m_infoText.clear();
    // Here -1 means not seen yet: no register selected, no voltage target known and no position to
    // time an alert from.
    m_selectedRegister = -1;
    m_prevTarget = m_newTarget = -1;
    m_timeRef = -1;
    m_armed = false;
    m_frameAddress = m_frameCommand = 0;

    for (int c = 0; c < 7; ++c)
        w.SetColumnName(c, kColumns[c]);
    // Colour slots of the first five columns, which follow the user's settings. The Error and
    // Information columns use the fixed pairs 5 and 6 instead.
    const int pairSlots[5] = {1, 2, 3, 5, 7};
    for (int i = 0; i < 5; ++i) {
        const int index = ColourSlot(m_cfg, pairSlots[i]);
        w.SetColorPair(i, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(5, 0x0000FF, 0xFFFFFF);
    w.SetColorPair(6, 0x000000, 0xFFFFFF);
    w.WriteHeader();
    for (int c = 0; c < 7; ++c)
        w.SetColumnColor(c, c);

    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t q = progressStep(positions.Count());
    // Set after a payload or frame-fill record to pass over the record that follows it, which must
    // not be read as an event of its own.
    bool skip = false;
    // The smaller of the two counts bounds the walk, so an index is valid in both stores.
    ReportWalk::ForEachRecord(
        m_cfg, 0, [&] { return std::min(codes.Count(), positions.Count()); },
        [&](int64_t i) {
            PluginStoreProgress(m_cfg, int32_t(750 + i / q));
            if (skip) {
                skip = false;
                return true;
            }
            const uint32_t code = codes.Get(i);
            const int64_t position = positions.Get(i);
            const uint32_t kind = KindOf(code);
            uint32_t v = ValueOf(code);
            m_value = v;
            // The pattern record of a frame found before the first idle gap opens its line as a Start.
            const bool opens = kind == kSvidStart || (kind == kSvidIdle && v == kStartPattern);
            if (opens) {
                // The previous line must go out before the clock and the texts are set for the new
                // one. This also covers a frame that no idle record closed.
                w.FlushLine();
                w.SetClock(position);
                m_infoText.clear();
                m_register = 0;
                m_errorText.clear();
                // The flag is tested on a real start record only; an idle record that opens a line
                // carries the start pattern as its value, not flags.
                if (kind == kSvidStart && (v & kFlagPreamble))
                    m_errorText = "Preamble period error";
                return true;
            }
            switch (kind) {
            case kSvidAddr:
                w.SetColumnText(0, printf1("%X", v).c_str());
                // Kept for the rest of the frame: it selects the PWM spec by which the payload's
                // voltages are read.
                m_frameAddress = v & 15;
                break;
            case kSvidCmd:
                // Commands from 20 up have no name here and are shown in hex. The temporary string
                // lives until the call has returned, so its pointer stays valid.
                w.SetColumnText(1, v < 20 ? kCommandNames[v] : printf1("%02X", v).c_str());
                m_frameCommand = v;
                break;
            case kSvidMaPayload:
                describeMasterPayload(v & 0xFF);
                skip = true;
                break;
            case kSvidMaParity:
                if (v & kFlagParity)
                    appendError("CPU send parity error");
                break;
            case kSvidSlParity:
                if (v & kFlagParity)
                    appendError("VR Response parity error");
                break;
            case kSvidEnd:
                if (v & kFlagEnd)
                    appendError("End pattern error");
                break;
            case kSvidAck:
                m_ackText = kAckNames[v & 3];
                break;
            case kSvidSlPayload:
                skip = true;
                // While armed, each slave payload or frame fill moves the reference forward, so
                // the alert time counts from the latest one before the alert.
                if (m_armed)
                    m_timeRef = position;
                // Only command 7 has its reply decoded, by the register number that the master
                // payload of the same frame left in m_register.
                if (m_frameCommand == 7) {
                    // Status replies carry marker flags along with the data. m_statusFlags keeps
                    // them for writeFrameColumns, while v loses them so that the numeric text
                    // shows the data alone.
                    if (m_register == 0x10 || m_register == 0x11) {
                        m_statusFlags = v;
                        if (v & (kFlagStatus1 | kFlagStatus2))
                            v &= ~uint32_t(kFlagStatus1 | kFlagStatus2);
                    }
                    describeRegisterData(m_register, v);
                }
                break;
            case kSvidFinalTurn:
                writeFrameColumns(w);
                break;
            case kSvidFrameFill:
                skip = true;
                if (m_armed)
                    m_timeRef = position;
                break;
            case kSvidAlert:
                describeAlert(w, position);
                break;
            case kSvidIdle:
                // Texts still held here belong to a frame that ended without a final turn, since
                // writeFrameColumns empties both. They are written now so that the partial frame
                // is not lost.
                if (!m_masterText.empty() || !m_vrText.empty()) {
                    w.SetColumnText(2, m_masterText.c_str());
                    w.SetColumnText(3, m_vrText.c_str());
                    w.SetColumnText(4, m_ackText.c_str());
                    w.SetColumnText(5, m_errorText.c_str());
                    m_masterText.clear();
                    m_vrText.clear();
                }
                w.FlushLine();
                break;
            default:
                break;
            }
            return true;
        });
    // The last frame may have no idle record after it, so its line is flushed here.
    w.FlushLine();
}

// Interprets the master's byte by the command of the frame and fills m_masterText. It also keeps
// what later records need: the register number, voltage targets, power state and VID offset.
void SvidDecoder::describeMasterPayload(uint32_t v)
{
    // Information and status bits from the previous frame must not show up beside this one.
    m_infoText.clear();
    m_statusFlags = 0;
    m_register = v;
    const int spec = specOf(m_frameAddress);
    switch (m_frameCommand) {
    case 1:
    case 2:
    case 3:
        m_masterText = voltageText(v);
        if (m_alertChannel >= 0) {
            // The first target leaves m_prevTarget at -1 unless a power state set it, and
            // describeAlert writes nothing without a previous target.
            if (m_newTarget != -1)
                m_prevTarget = m_newTarget;
            // Targets are held in tenths of a millivolt: 1.05 V becomes about 10500. Rates use
            // tenths of a mV/us, so dividing the two gives microseconds.
            m_newTarget = int32_t(VidToVolts(v, spec, m_vidOffset) * 10000.0);
            // Command 3 does not arm the timing itself but is still recorded, as describeAlert
            // treats it differently.
            if (m_frameCommand != 3)
                m_armed = true;
            m_armedCommand = m_frameCommand;
        } else if (m_frameCommand != 3) {
            m_armed = false;
        }
        break;
    case 4:
        if (v <= 4) {
            m_masterText = kPowerStates[v][VidKindOf(spec) == 0 ? 0 : 1];
            // State 4 puts the previous target at 0 V, so a first voltage command after it is
            // measured from zero.
            if (v == 4)
                m_prevTarget = 0;
            m_powerState = int32_t(v);
        } else {
            m_masterText = printf1("%02Xh", v);
        }
        break;
    case 5:
    case 7:
        if (const char *name = RegisterName(v))
            m_masterText = name;
        else
            m_masterText = printf1("Reserved(%02Xh)", v);
        // Command 5 only selects a register; the data arrives in a later frame with command 6. The
        // selection therefore has to outlast the frame.
        if (m_frameCommand == 5)
            m_selectedRegister = int32_t(v);
        break;
    case 6:
        if (m_selectedRegister == 0x2A) {
            // describeRegisterData writes its result to m_vrText. The slave text is saved around
            // the call so that the decoded value can be moved to the master column.
            const std::string keep = m_vrText;
            describeRegisterData(0x2A, v);
            m_masterText = m_vrText;
            m_vrText = keep;
        } else if (m_selectedRegister == 0x30) {
            m_masterText = voltageText(v);
        } else if (m_selectedRegister == 0x33) {
            // The byte is a signed offset: FFh becomes -1. It applies to the voltages converted
            // after this point in the report.
            m_vidOffset = int(int8_t(uint8_t(v)));
            m_masterText = printf1("%02Xh", v);
        } else {
            m_masterText = printf1("%02Xh", v);
        }
        break;
    case 9:
        // Bits 0-2 are the WP number, bits 3-4 pick the slew text and bit 5 the alert. For
        // example, 29h reads "WP1; Slew Rate: Slow; Alert# (29h)".
        m_masterText = printf1("%s%s%s (%02Xh)", printf1("WP%u; ", v & 7).c_str(), kSlewParts[(v >> 3) & 3],
                               (v & 0x20) ? "Alert#" : "No Alert#", v);
        break;
    default:
        m_masterText = printf1("%02Xh", v);
        break;
    }
}

// Describes a register's content in m_vrText, or in m_infoText for register 06h. Some registers
// also change state used later: the PWM spec, the fast rate, the divider and the selected
// register.
void SvidDecoder::describeRegisterData(uint32_t reg, uint32_t v)
{
    const std::string numeric = printf1("%d(%02Xh)", int(v), v);
    switch (reg) {
    case 0x00:
        m_vrText = (v >= 16 && v <= 48 && kVendors[v - 16]) ? printf1("%s (%02X)", kVendors[v - 16], v) : numeric;
        break;
    case 0x05:
        // A known protocol byte replaces the configured spec of this address, so later voltages
        // follow what the device reported: 02h stores index 1, VR12.5. Value 14 is named but
        // leaves the configured spec in place.
        if (v >= 1 && v <= 20) {
            m_vrText = printf1("%s (%02X)", kProtocols[v - 1], v);
            if (v != 14)
                m_pwm[m_frameAddress & 15] = int(v) - 1;
        } else {
            m_vrText = numeric;
            appendError("PWM Spec error");
        }
        break;
    case 0x06:
        // The capability list can be long, so it goes to the Information column. The master
        // payload has already emptied m_infoText, so the texts append to a clean string.
        m_vrText.clear();
        if (v == 0xFF) {
            m_infoText = "Icc_max for VR12.5 and beyond";
        } else {
            for (int b = 0; b < 8; ++b)
                if (v & (1u << b))
                    m_infoText += kCapabilities[b];
        }
        break;
    case 0x24:
        m_vrText = printf1("%d mV/us (%02X)", int(v), v);
        // Kept in tenths of a mV/us, the unit used by the divider below and by describeAlert.
        m_fastRate = int32_t(v) * 10;
        break;
    case 0x25: {
        // Finds the even divider that relates the fast rate to this slow one. With 10 mV/us fast
        // and v = 3, 100 / 30 gives 3, rounded down to 2, so the text shows 5 mV/us. A v of 0
        // skips the division and leaves the divider 0.
        const uint32_t d = v != 0 ? (uint32_t(m_fastRate) / (v * 10) & ~1u) & 0xFF : 0;
        if (v != 0 && m_fastRate != 0 && d != 0)
            m_vrText = printf1("%s mV/us (%02X)", trimmed(double(m_fastRate) / d / 10.0, 2).c_str(), v);
        else
            m_vrText = numeric;
        m_divider = int32_t(d);
        break;
    }
    case 0x2A: {
        static const char *const names[4] = {"Fast/2", "Fast/4", "Fast/8", "Fast/16"};
        int high = -1;
        // The highest set bit of the low four wins: 0Ch gives bit 3, "Fast/16" and a divider of 2
        // << 3 = 16. With none set, the earlier divider is kept.
        for (int b = 3; b >= 0 && high < 0; --b)
            if (v & (1u << b))
                high = b;
        if (high >= 0) {
            m_vrText = printf1("%s (%02X)", names[high], v);
            m_divider = 2 << high;
        } else {
            m_vrText.clear();
        }
        break;
    }
    case 0x2B:
    case 0x2C:
    case 0x2D:
        // The low nibble counts units of 0.0625 us and the high nibble is a power of two: 35h is 5
        // * 0.0625 * 8 = 2.5 us.
        m_vrText = printf1("%.4fus (%02X)", double(v & 0xF) * 0.0625 * std::pow(2.0, double((v >> 4) & 0xF)), v);
        break;
    case 0x30:
    case 0x31:
        m_vrText = voltageText(v);
        break;
    case 0x35:
        if (const char *name = RegisterName(v))
            m_vrText = name;
        else
            m_vrText = numeric;
        // The value names another register, so it acts as a selection just like command 5 does.
        m_selectedRegister = int32_t(v);
        break;
    default:
        m_vrText = numeric;
        break;
    }
}

// Moves the gathered texts into columns 2 to 6 without flushing, so an alert record that follows
// can still add to the same line. Emptying both payload texts tells the idle case that the frame
// has been written.
void SvidDecoder::writeFrameColumns(ReportWriter &w)
{
    w.SetColumnText(2, m_masterText.c_str());
    w.SetColumnText(3, m_vrText.c_str());
    w.SetColumnText(4, m_ackText.c_str());
    w.SetColumnText(5, m_errorText.c_str());
    m_masterText.clear();
    m_vrText.clear();
    std::string info;
    // Status bits take the place of m_infoText. A first-status value with bits 0 and 7 set gives
    // "VR settled(1);Read status2(1)".
    if (m_statusFlags & (kFlagStatus1 | kFlagStatus2)) {
        if (m_statusFlags & kFlagStatus1)
            for (int b = 0; b < 8; ++b)
                if ((m_statusFlags & (1u << b)) && kStatus1[b])
                    info += std::string(kStatus1[b]) + ";";
        if (m_statusFlags & kFlagStatus2)
            for (int b = 0; b < 3; ++b)
                if (m_statusFlags & (1u << b))
                    info += std::string(kStatus2[b]) + ";";
        // Either value ends the extra time that describeAlert allows after power states 3 and 4.
        m_powerState = m_armedCommand == 3 ? 2 : 0;
    } else {
        info = m_infoText;
    }
    // The list entries end in a semicolon, so the last one is dropped.
    if (!info.empty() && info.back() == ';')
        info.pop_back();
    w.SetColumnText(6, info.c_str());
}

// Reports the time from the last slave payload or frame fill to the alert and compares it with the
// time the voltage change should take. It needs an alert channel, a previous target, a reference
// position and a single PWM spec for all addresses.
void SvidDecoder::describeAlert(ReportWriter &w, int64_t position)
{
    if (m_alertChannel < 0 || m_prevTarget == -1 || m_timeRef < 0 || m_multiple)
        return;
    char elapsedText[32] = {};
    const int64_t elapsed = SamplesToNanoseconds(m_cfg, position - m_timeRef, elapsedText, 16, true);
    // After command 3 there is no programmed rate to compare with, so just the elapsed time is
    // shown.
    if (m_armedCommand > 2) {
        w.SetColumnText(6, printf1("T_Alert= %s", elapsedText).c_str());
    } else {
        std::string rateText;
        double rate = 0;
        if (m_armedCommand == 1) {
            rate = m_fastRate;
            rateText = printf1("Fast SR %s mV/us", trimmed(m_fastRate / 10.0, 3).c_str());
        } else if (m_divider != 0) {
            rate = double(m_fastRate) / m_divider;
            rateText = printf1("Slow SR %s mV/us", trimmed(rate / 10.0, 3).c_str());
        }
        const int64_t dv = std::llabs(int64_t(m_newTarget) - m_prevTarget);
        if (rate > 0) {
            // Expected time in microseconds: from 1.0 V to 1.1 V is 1000 units, and at 10 mV/us,
            // held as 100, that takes 10 us. Power states 3 and 4 add 10 and 200 us for leaving
            // them.
            double expected = double(dv) / rate;
            if (m_powerState == 3)
                expected += 10;
            if (m_powerState == 4)
                expected += 200;
            // The elapsed time is in nanoseconds, hence the division. An unchanged target has no
            // ramp to time and is not reported.
            if (double(elapsed) / 1000.0 > expected && dv != 0)
                w.SetColumnText(5, "Alert timeout");
        }
        w.SetColumnText(6, printf1("T_Alert= %s; %s", elapsedText, rateText.c_str()).c_str());
        // The ramp is finished: the extra time is used up and the reached voltage becomes the base
        // for the next change.
        m_powerState = 0;
        m_prevTarget = m_newTarget;
    }
    w.FlushLine();
}

// Sends the same records to the SDK host as numbered one-byte fields, without interpreting
// registers or voltages. A start opens a line, and an idle record commits it.
void SvidDecoder::writeRecordReport(SdkReport &report)
{
    static const char *const fields[13] = {"Start", "ADD[3:0]", "CMD[4:0]", "CMDDATA[7:0]", "P", "End", "ACK[1:0]",
                                           "VRDATA[7:0]", "P", "FrameFill", "Alert", "Alert Clear", "Alert Timeout"};
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Forces a terminator in the last byte, so a folder name that fills the buffer still ends
    // inside it.
    folder[260] = 0;
    report.SetFolder(folder);
    report.SetDecoderName("SVID");
    for (int f = 0; f < 13; ++f) {
        report.SetFieldName(f, fields[f]);
        report.SetFieldDataSize(f, 1);
    }
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t q = progressStep(positions.Count());
    bool skip = false, fillSeen = false;
    ReportWalk::ForEachRecord(
        m_cfg, 0, [&] { return std::min(codes.Count(), positions.Count()); },
        [&](int64_t i) {
            PluginStoreProgress(m_cfg, int32_t(750 + i / q));
            if (skip) {
                skip = false;
                return true;
            }
            const uint32_t code = codes.Get(i);
            const uint32_t kind = KindOf(code), v = ValueOf(code);
            if (kind == kSvidStart || (kind == kSvidIdle && v == kStartPattern)) {
                // The finished line is committed before the new timestamp is set, so that each
                // line keeps its own.
                report.CommitLine();
                report.SetTimestamp(positions.Get(i));
                report.PutField(0, v & 0xFF);
                fillSeen = false;
                return true;
            }
            // Maps a record kind to its field number; -1 marks the kinds below 10 that have no
            // field here. The bound on kind must be tested before the array is read.
            static const int fieldOf[10] = {-1, 1, 2, 3, 4, 5, -1, 6, 7, 8};
            if (kind < 10 && fieldOf[kind] >= 0) {
                report.PutField(fieldOf[kind], v & 0xFF);
                // As in the text report, the record after a payload is passed over.
                skip = kind == kSvidMaPayload || kind == kSvidSlPayload;
            } else if (kind == kSvidFrameFill) {
                // Only the first frame fill after a start is reported, as FFh in the data field
                // with the FrameFill field set to 1. Later ones in the same frame add nothing.
                if (!fillSeen) {
                    report.PutField(7, 0xFF);
                    report.PutField(9, 1);
                    fillSeen = true;
                }
            } else if (kind == kSvidIdle) {
                report.CommitLine();
            } else if (kind == kSvidAlertLevel) {
                report.PutField(10, v);
            } else if (kind == kSvidAlertAtCmd) {
                report.PutField(11, v);
            } else if (kind == kSvidAlertTiming) {
                report.PutField(12, v);
            }
            return true;
        });
    // Commits the last line when the records end without an idle one.
    report.CommitLine();
}
