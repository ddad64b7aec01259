// The APML report: SB-TSI registers, SB-RMI registers and the SB-RMI mailbox, one line per
// transaction step.
#include "plugins/dec_apml/ApmlNames.h"
#include "plugins/dec_apml/ApmlSettings.h"
#include "plugins/dec_apml/JxAPMLAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

using namespace ApmlRecordFlag;

namespace Apml {
std::string ByteText(const _PLUGINCFG *cfg, uint32_t value);
}

namespace {

// The order must match the column names that WriteReport sets.
enum Column { kAddressColumn, kValueColumn, kDescriptionColumn };

// Text beyond 511 characters is cut. The arguments are not converted to suit the pattern, so a
// std::string has to be passed as c_str() and an integer with the type its specifier expects.
std::string format(const char *pattern, ...)
{
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Callers pass masked bytes such as x & 128; the conversion to bool makes any nonzero result count
// as set.
const char *pick(bool set, const char *yes, const char *no) { return set ? yes : no; }

// The Value text and Description lines of one interpretation.
struct Described {
    // When empty, put leaves the Value column as it is.
    std::string value;
    // The first entry goes on the current report line, later ones on lines of their own. An empty
    // string still takes its place.
    std::vector<std::string> lines;
};

// Bit 0 is shifted out and the next four bits are the core number: 0x07 gives core 3.
std::string coreText(uint32_t x) { return format("Core %u to access", unsigned((x >> 1) & 0xF)); }

// Bit n stands for core first + n. With first at 8, 0x81 gives "core 8/core 15".
std::string coreList(uint32_t x, int first)
{
    std::string s;
    for (int n = 0; n < 8; ++n)
        if (x & (1u << n))
            s += n < 7 ? format("core %d/", first + n) : format("core %d", first + 7);
    return s;
}

// Turns the record stream into report lines, one Record call per record in index order. The
// address picks the device, the command picks the register or mailbox form, data bytes are
// counted, and the stop closes the transaction. SB-RMI bytes are described as they arrive; an
// SB-TSI byte is held until the stop tells what kind of transaction it belonged to. Since the
// meaning of a record depends on those before it, records must not be skipped or reordered.
class ApmlReportWalk
{
public:
    ApmlReportWalk(_PLUGINCFG *cfg, ReportWriter &w, CodeStore &codes) : m_cfg(cfg), m_w(w), m_codes(codes) {}

    void Record(int64_t index, uint32_t code, int64_t position);

private:
    // Ends the current line and starts an empty one. Restoring colour 6 keeps a colour chosen for
    // one line, such as 5 for a mailbox length, from carrying over to the next.
    void writeLine()
    {
        m_w.FlushLine();
        m_w.ClearColumns();
        m_w.SetColumnColor(kValueColumn, 6);
    }
    // Continuation lines take their clock from m_clock, so that must be set before the call. The
    // last line is left open, and the caller ends it with writeLine.
    void put(const Described &d)
    {
        if (!d.value.empty())
            m_w.SetColumnText(kValueColumn, d.value.c_str());
        for (size_t k = 0; k < d.lines.size(); ++k) {
            if (k > 0) {
                writeLine();
                m_w.SetClock(m_clock);
            }
            m_w.SetColumnText(kDescriptionColumn, d.lines[k].c_str());
        }
    }
    Described describeTsi(uint32_t r, uint32_t x);
    Described describeRmi(uint32_t r, uint32_t x, int k);
    Described describeMailbox(uint32_t x);
    // Resets only what belongs to one transaction. m_selected has to survive, because a receive
    // byte transaction depends on the send byte transaction before it; m_c, the register mode and
    // the PEC flag also stay.
    void clearTransaction()
    {
        m_i = 0;
        m_q = 0;
        m_g = 0;
        m_commandSeen = false;
    }

    _PLUGINCFG *m_cfg;
    // Held by reference, as is the code store, so both must outlive the walk.
    ReportWriter &m_w;
    CodeStore &m_codes;
    // Clock for continuation lines: the position of the last start, or of the latest data byte on
    // SB-RMI.
    int64_t m_clock = 0;
    // Set by an address record and kept until the next one, so records in between are read as
    // belonging to this device.
    Apml::Device m_device = Apml::kOther;
    // m_c is the register number from the last SB-TSI command or SB-RMI register command. m_g is
    // the latest SB-TSI data byte, waiting for the stop.
    uint32_t m_c = 0, m_g = 0;
    // m_i is the place of the current data byte, counted from 1, with jumps made by
    // describeMailbox. m_q is the mailbox form: 1 read register, 2 read CPUID, 3 read data/status,
    // 4 load address, 5 write register, 0 not known yet.
    int m_i = 0, m_q = 0;
    // True after an SB-RMI register command, false after a mailbox command. It decides how the
    // count and data records that follow are read.
    bool m_registerMode = false;
    // Register chosen by a send byte transaction and used up by the next receive byte; -1 when
    // none is waiting.
    int m_selected = -1;
    bool m_commandSeen = false, m_gKept = false;
    // Set by a failed PEC on SB-TSI and not cleared again during the walk. From then on SB-TSI
    // commands, counts, data and stops are no longer described.
    bool m_tsiPecOff = false;
    // Set while a 7-bit SB-RMI address waits for the record that gives its direction.
    bool m_rmiAddressPending = false;
    // Last value described for register 0xFF, or -1 before the first.
    int m_tsiRevision = -1;
};

// Explains value x of SB-TSI register r. This is more than a lookup: register 0xFF also stores the
// revision that a later 0x2F depends on. A register without a case returns an empty result, and
// put then writes nothing.
Described ApmlReportWalk::describeTsi(uint32_t r, uint32_t x)
{
    const std::string v = Apml::ByteText(m_cfg, x);
    Described d;
    auto val = [&](const char *name) { d.value = format("%s(%s)", name, v.c_str()); };
    // The top three bits count eighths: 0xA0 >> 5 is 5, which gives 0.625.
    const double dec = double((x >> 5) & 7) * 0.125;
    switch (r) {
    case 0x01: val("CpuTempInt"); d.lines = {format("CPU Integer temp. %d", int(x))}; break;
    case 0x02:
        val("TempAlert");
        d.lines = {format("TempLowAlert:%s", pick(x & 8, "CPU temperature is greater than the low temperature threshold",
                                                 "CPU temperature is less than or equal to the low temperature threshold")),
                   format("TempHighAlert:%s",
                          pick(x & 16, "CPU temperature is greater than or equal to the high temperature threshold",
                               "CPU temperature is less than the high temperature threshold"))};
        break;
    case 0x03:
    case 0x09:
        val("AraDis/ReadOrder/RunStop/AlertMask");
        // With bit 1 clear the first entry is empty, so the line with the value has a blank
        // description and the other three texts still follow on their own lines.
        d.lines = {(x & 2) ? "AraDis:ARA response disabled" : "",
                   format("ReadOrder:%s", pick(x & 32, "Reading SBTSI_x10 causes the state of SBTSI_x01 to be latched",
                                               "Reading SBTSI_x01 causes the state of SBTSI_x10 to be latched")),
                   format("RunStop:%s",
                          pick(x & 64, "Updates to SBTSI_x01 and SBTSI_x10 and the alert comparisons are disabled",
                               "Updates to SBTSI_x01 and SBTSI_x10 and the alert comparisons are enabled")),
                   format("AlertMask:%s", pick(x & 128, "ALERT_L pin disabled and does not assert", "ALERT_L pin enabled"))};
        break;
    case 0x04: {
        static const char *const rates[11] = {"0.0625 Hz", "0.125 Hz", "0.25 Hz", "0.5 Hz", "1 Hz", "2 Hz",
                                              "4 Hz",      "8 Hz",     "16 Hz",   "32 Hz",  "64Hz"};
        val("UpRate");
        // The table ends at index 10, so larger values must be caught before indexing; 4 gives "1
        // Hz".
        d.lines = {x < 11 ? rates[x] : "Reserved"};
        break;
    }
    case 0x07: val("HiTempInt"); d.lines = {format("High temperature integer threshold %d", int(x))}; break;
    case 0x08: val("LoTempInt"); d.lines = {format("Low temperature integer threshold %d", int(x))}; break;
    case 0x10: val("CpuTempDec"); d.lines = {format("Decimal CPU temp. value %f", dec)}; break;
    // The cast reads the byte as signed: 0xFE is shown as -2.
    case 0x11: val("CpuTempIntOff"); d.lines = {format("CPU temp. integer offset %d", int(int8_t(x)))}; break;
    case 0x12: val("CpuTempDecOff"); d.lines = {format("CPU temp. decimal offset %f", dec)}; break;
    case 0x13: val("HiTempDec"); d.lines = {format("High tempe. decimal threshold %f", dec)}; break;
    case 0x14: val("LoTempDec"); d.lines = {format("Low temp. decimal threshold %f", dec)}; break;
    case 0x22:
        val("TimeoutEn");
        d.lines = {pick(x & 128, "SMBus defined timeout support enabled", "SMBus defined timeout support disabled")};
        break;
    case 0x2F:
        val("PstateLmtEn/PstateLmt");
        // The limit is explained only if register 0xFF was described earlier in the walk with the
        // value 2; otherwise just the value is shown.
        if (m_tsiRevision == 2)
            d.lines = {format("PstateLmtEn:%s%d",
                              pick(x & 1, "The P-state of all cores is limited to SBTSI_x2F[PstateLmt] = ",
                                   "The P-state of the cores is not limited by SBTSI_x2F[PstateLmt] = "),
                              int((x >> 4) & 7)),
                       format("PstateLmt:%s%d",
                              "Specifies the P-state limit of all cores when activated by SBTSI_x2F[PstateLmtEn] = ",
                              int(x & 1))};
        break;
    case 0x32:
        val("AlertThr");
        // The low three bits hold the sample count less one: 3 gives "4 Samples".
        d.lines = {(x & 7) == 0 ? std::string("1 Sample") : format("%d Samples", int(x & 7) + 1)};
        break;
    case 0xBF:
        val("AlCompEn");
        d.lines = {pick(x & 1, "SBTSI_x02[TempHighAlert] and SBTSI_x02[TempLowAlert] are read only",
                        "SBTSI_x02[TempHighAlert] and SBTSI_x02[TempLowAlert] are read clear")};
        break;
    case 0xFE: val("ManId"); d.lines = {format("%X", unsigned(x))}; break;
    case 0xFF: {
        static const char *const revisions[4] = {"Family 10h Revision B and C. Family 11h", "Family 10h Revision D",
                                                 "Family 12h. Family 14h Models 00h - 1Fh",
                                                 "Family 15h Models 00h-0Fh"};
        val("SbtsiRev");
        d.lines = {x < 4 ? revisions[x] : "Reserved"};
        m_tsiRevision = int(x);
        break;
    }
    default: break;
    }
    return d;
}

// Explains value x, the k-th data byte counted from 1, of a transfer that began at register r.
// Registers 0x10 to 0x3F show the byte's index in the Value text, while the others use the plain
// form.
Described ApmlReportWalk::describeRmi(uint32_t r, uint32_t x, int k)
{
    const std::string v = Apml::ByteText(m_cfg, x);
    Described d;
    const std::string plain = format("Data Byte(%s)", v.c_str());
    const std::string indexed = format("Data Byte%d(%s)", k, v.c_str());
    switch (r) {
    case 0x00: d.value = plain; d.lines = {x == 2 ? "SB-RMI Revision: 1.0." : ""}; break;
    case 0x01:
        d.value = plain;
        d.lines = {format("AlertMask:%s", pick(x & 1, "Disable Alert_L", "Assert Alert_L")),
                   format("AraDis:%s", pick(x & 2, "Enable ARA response sending", "Disable ARA response sending")),
                   format("TimeoutDis:%s", pick(x & 4, "Disable timeouts", "")),
                   format("BlkRWEn:%s", pick(x & 8, "Block Rd/Wr protocol to access SB-RMI[4F:10]",
                                             "Byte Rd/Wr protocol to access SB-RMI [4F:10]")),
                   format("SwAlertMask:%s", pick(x & 16, "Disable Alert_L when SB-RMI 02SeAlertSts is set",
                                                 "Enable Alert_L when SB-RMI 02SeAlertSts is set")),
                   format("PECEn:%s", pick(x & 128, "Enable intermediate PEC", "Disable intermediate PEC"))};
        break;
    case 0x02:
        d.value = plain;
        d.lines = {format("AlertSts:%s;SwAlertSts:%s", pick(x & 1, "Alert event present in one of the SB-RMI 1[F:0]", ""),
                          pick(x & 2, "Software generated alert event", ""))};
        break;
    case 0x03:
        d.value = plain;
        d.lines = {(x == 0 || (x >= 33 && x <= 63)) ? std::string("RdSize:Reserved")
                                                    : format("RdSize:%s byte(s)", Apml::ByteText(m_cfg, x & 0x3F).c_str())};
        break;
    case 0x04:
    case 0x05:
        d.value = plain;
        // Register 0x05 carries on where 0x04 ends, so its bit 0 is core 8.
        d.lines = {"CoreEnStat:" + coreList(x, r == 0x04 ? 0 : 8) + " are(is) enabled"};
        break;
    case 0x06:
    case 0x07:
        d.value = plain;
        d.lines = {"APICStat:" + coreList(x, r == 0x06 ? 0 : 8) + " are(is) enabled"};
        break;
    case 0x40:
        d.value = plain;
        d.lines = {std::string("SwInt") + ((x & 1) ? ":Processor interrupt generated" : "")};
        break;
    case 0x41: d.value = plain; d.lines = {format("CoreNum:core %d", int(x & 0xF))}; break;
    default:
        // Byte k belongs to register r + k - 1, so a transfer from 0x12 reports core 4 for its
        // third byte: 0x12 - 0x10 + 3 - 1. A clear bit 0 leaves the description empty.
        if (r >= 0x10 && r <= 0x1F) {
            d.value = indexed;
            if (x & 1)
                d.lines = {format("MceStat:MCE occurred on core %d", int(r) - 0x10 + k - 1)};
        } else if (r >= 0x20 && r <= 0x2F) {
            d.value = indexed;
            if (x & 1)
                d.lines = {format("MceAlertMsk:Alert signaling disabled for MCE from the core %d", int(r) - 0x20 + k - 1)};
        } else if (r >= 0x30 && r <= 0x37) {
            d.value = indexed;
            d.lines = {"OutBndMsg"};
        } else if (r >= 0x38 && r <= 0x3F) {
            d.value = indexed;
            d.lines = {"InBndMsg"};
        }
        break;
    }
    return d;
}

// Explains one mailbox byte from its place m_i and the form m_q, and may change both for the bytes
// that follow. Places 1 to 10 are written data, 11 is the status and 12 to 19 are read data. For
// command 0x72, byte 1 is the length and m_i jumps from 1 to 10; Record then counts the next byte
// as 11, and the one after it becomes RdData1.
Described ApmlReportWalk::describeMailbox(uint32_t x)
{
    const std::string v = Apml::ByteText(m_cfg, x);
    Described d;
    // Copied first, because the cases below change m_i while the place of this byte must stay
    // fixed.
    const int p = m_i;
    if (p >= 1 && p <= 10)
        d.value = format("WrData%d(%s)", p, v.c_str());
    auto line = [&](const std::string &s) { d.lines = {s}; };
    switch (p) {
    case 1:
        // Command 0x71 starts as form 4 and stays so for 0x81.
        if (m_q == 4) {
            if (x == 0x81)
                line("Load Address Command");
            else if (x == 0x87) {
                line("Write Register Command");
                // From here bytes 3 to 6 are register data and no longer address bytes.
                m_q = 5;
            }
        } else {
            line(format("%s byte(s) to read from register", v.c_str()));
            if (m_q == 3)
                m_i += 9; // the next byte is the Status
        }
        break;
    case 2:
        // Bit 0 addresses all cores; with it clear, 0x06 selects core 3.
        if (m_q == 4 || m_q == 5) {
            line((x & 1) ? std::string("Load address command targets all cores;")
                         : "Bits[4:1] select core;" + coreText(x));
        } else if (x == 0x86) {
            line("Read Register Command");
            // Byte 2 is what separates the two uses of command 0x73. The form set here decides how
            // bytes 3 to 6 are read.
            m_q = 1;
        } else if (x == 0x91) {
            line("Read CPUID Command");
            m_q = 2;
        }
        break;
    case 3:
        if (m_q == 1 || m_q == 2)
            line(coreText(x));
        else if (m_q == 4)
            line("Register Address[7:0]");
        else if (m_q == 5)
            line("Register Data[7:0]");
        break;
    case 4:
    case 5:
    case 6: {
        // Rows are bytes 4 to 6; columns are forms 1, 2, 4 and 5. The last two columns are one
        // byte further on, because their lowest byte already came as byte 3 while forms 1 and 2
        // had the core there.
        static const char *const t[3][4] = {
            {"Register Address[7:0]", "CPUID function[7:0]", "Register Address[15:8]", "Register Data[15:8] Optional"},
            {"Register Address[15:8]", "CPUID function[15:8]", "Register Address[23:16]",
             "Register Data[23:16] Optional"},
            {"Register Address[23:16]", "CPUID function[23:16]", "Register Address[31:24]",
             "Register Data[31:24] Optional"}};
        // A form without a column gives -1, and the byte is shown without a description.
        const int col = m_q == 1 ? 0 : m_q == 2 ? 1 : m_q == 4 ? 2 : m_q == 5 ? 3 : -1;
        if (col >= 0)
            line(t[p - 4][col]);
        // A load address request has six bytes. Moving m_i from 6 to 10 makes the next byte number
        // 11, the status.
        if (p == 6 && m_q == 4)
            m_i += 4;
        break;
    }
    default:
        if (p == 11) {
            d.value = format("Status(%s)", v.c_str());
            if (const char *s = Apml::RmiStatusText(x))
                line(s);
        } else if (p >= 12 && p <= 19) {
            // Place 12 is RdData1 and place 19 is RdData8.
            d.value = format("RdData%d(%s)", p - 11, v.c_str());
        }
        break;
    }
    return d;
}

// Handles one record and returns from the first branch that fits. Codes with a fixed value are
// compared before the flag bits are tested, and a new kind of record has to respect that order.
void ApmlReportWalk::Record(int64_t index, uint32_t code, int64_t position)
{
    const uint32_t b = code & 0xFF;
    const std::string v = Apml::ByteText(m_cfg, b);
    if ((code == kWrite || code == kRead) && m_rmiAddressPending) {
        // 7-bit addressing: the direction comes with its own record after the address.
        m_rmiAddressPending = false;
        m_w.SetColumnText(kDescriptionColumn, code == kRead ? "Read Address" : "Write Address");
        writeLine();
        return;
    }
    // These records add no text of their own. A repeated start must not reach the start branch,
    // since m_i has to keep counting when the bus turns from writing to reading.
    if (code == kUnknown || code == kIdle || code == kGap || code == kRepeatedStart || code == kWrite ||
        code == kRead || code == kAck || code == kNack)
        return;
    if (code == kStart) {
        m_clock = position;
        m_w.SetClock(position);
        // Reset here as well as at the stop, so a transaction that never reached its stop does not
        // shift the byte count of the next.
        m_i = 0;
        return;
    }
    if (code & kStop) {
        // In a stop record the low 16 bits are the transaction kind, not a data byte.
        const uint32_t kind = code & 0xFFFF;
        // Only now is the meaning of the held byte known. After a send byte of 0x01, for example,
        // a receive byte of 0x2D is described as "CPU Integer temp. 45".
        if (m_device == Apml::kTsi && !m_tsiPecOff) {
            Described d;
            if (kind == ApmlTransactionKind::kSendByte) {
                if (const char *n = Apml::TsiShortName(m_g)) {
                    d.value = format("%s(%s)", n, Apml::ByteText(m_cfg, m_g).c_str());
                    d.lines = {Apml::TsiLongName(m_g)};
                    m_selected = int(m_g);
                }
            } else if (kind == ApmlTransactionKind::kReceiveByte) {
                if (m_selected >= 0) {
                    d = describeTsi(uint32_t(m_selected), m_g);
                    // One selection serves one received byte; without this, the next receive byte
                    // would be described as the same register again.
                    m_selected = -1;
                }
            } else if (kind == ApmlTransactionKind::kWriteByte || kind == ApmlTransactionKind::kReadByte) {
                // The register came with the command byte here, so m_selected is neither used nor
                // changed.
                d = describeTsi(m_c, m_g);
            }
            put(d);
        }
        // Outside the device test, so the open line is ended and the counters are reset even when
        // nothing was described.
        writeLine();
        clearTransaction();
        return;
    }
    if (code & kPec) {
        if (m_device == Apml::kTsi && (code & kPecFailed)) {
            m_w.SetColumnText(kDescriptionColumn, "PEC is not supported by SB-TSI");
            writeLine();
            m_tsiPecOff = true;
        } else if (m_device == Apml::kRmi) {
            // The PEC stays on the open line, which the stop record then ends.
            m_w.SetColumnText(kValueColumn, format("PEC(%s)", v.c_str()).c_str());
            if (code & kPecFailed)
                m_w.SetColumnText(kDescriptionColumn, "Invalid PEC");
        }
        return;
    }
    if (code & kAddress) {
        // Bit 0 is the direction and is dropped before the device lookup: 0x98 and 0x99 both give
        // 0x4C.
        const uint32_t address7 = b >> 1;
        m_device = Apml::DeviceOf(address7);
        const bool eightBit = Apml::kEightBitField.get(m_cfg);
        const std::string a = Apml::ByteText(m_cfg, eightBit ? b : address7);
        if (m_device == Apml::kTsi) {
            // No writeLine here: the command text, or the held byte described at the stop, joins
            // the address on the same line.
            m_w.SetColumnText(kAddressColumn, ("SB-TSI(" + a + ")").c_str());
        } else if (m_device == Apml::kRmi) {
            m_w.SetClock(position);
            m_w.SetColumnText(kAddressColumn, ("SB-RMI(" + a + ")").c_str());
            m_w.SetColumnColor(kValueColumn, 1);
            if (eightBit) {
                m_w.SetColumnText(kDescriptionColumn, (b & 1) ? "Read Address" : "Write Address");
                writeLine();
            } else {
                m_rmiAddressPending = true;
            }
        }
        return;
    }
    if (code & kCommand) {
        m_commandSeen = true;
        if (m_device == Apml::kTsi && !m_tsiPecOff) {
            // Stored before the name test, because the stop uses it even if the register has no
            // name and no line is written.
            m_c = b;
            if (const char *n = Apml::TsiShortName(b)) {
                m_w.SetColumnColor(kValueColumn, 0);
                m_w.SetColumnText(kValueColumn, format("%s(%s)", n, v.c_str()).c_str());
                m_w.SetColumnText(kDescriptionColumn, Apml::TsiLongName(b));
                writeLine();
            }
        } else if (m_device == Apml::kRmi) {
            m_w.SetClock(position);
            // Bytes 0x71 to 0x73 are mailbox commands and any other byte is a register number.
            // 0x73 gets no form here, because only its second data byte tells a register read from
            // a CPUID read.
            if (const char *n = Apml::MailboxReportName(b)) {
                m_w.SetColumnText(kValueColumn, format("%s(%s)", n, v.c_str()).c_str());
                m_w.SetColumnText(kDescriptionColumn, Apml::MailboxLongName(b));
                m_registerMode = false;
                if (b == 0x72)
                    m_q = 3;
                else if (b == 0x71)
                    m_q = 4;
            } else {
                m_w.SetColumnText(kValueColumn, format("%s(%s)", Apml::RmiShortName(b).c_str(), v.c_str()).c_str());
                m_w.SetColumnText(kDescriptionColumn, Apml::RmiLongName(b).c_str());
                m_registerMode = true;
                m_c = b;
            }
            writeLine();
        }
        return;
    }
    if (code & kCount) {
        if (m_device == Apml::kTsi && m_tsiPecOff)
            return;
        m_w.SetClock(position);
        // In mailbox form the length can be for either direction. If data bytes were already
        // counted in this transaction, the bus has turned to reading.
        if (!m_registerMode) {
            m_w.SetColumnColor(kValueColumn, 5);
            m_w.SetColumnText(kValueColumn,
                              format("%s(%s)", m_i != 0 ? "Read Data Length" : "Write Data Length", v.c_str()).c_str());
        } else {
            m_w.SetColumnText(kValueColumn, format("Byte Count(%s)", v.c_str()).c_str());
        }
        m_w.SetColumnText(kDescriptionColumn, ((code & kCountMismatch) ? format("Invalid Byte Count: %s", v.c_str())
                                                                       : format("%s byte(s) returned", v.c_str()))
                                                  .c_str());
        writeLine();
        return;
    }
    if (code & kData) {
        // Counted before the byte is described, so the first data byte has place 1.
        ++m_i;
        if (m_device == Apml::kTsi) {
            if (m_tsiPecOff)
                return;
            m_w.SetColumnColor(kValueColumn, 6);
            // The clock moves to the data byte only when a command was seen and no register is
            // waiting for a receive byte. Otherwise the line keeps its earlier clock.
            if ((!m_commandSeen && m_i == 1) || m_selected < 0) {
                if (m_selected < 0 && m_commandSeen)
                    m_w.SetClock(position);
            }
            // A later byte replaces an earlier one, so the stop describes the last byte of the
            // transaction.
            m_g = b;
        } else if (m_device == Apml::kRmi) {
            m_w.SetClock(position);
            m_clock = position;
            // Must run exactly once per byte, because describeMailbox also moves m_i and m_q on.
            const Described d = m_registerMode ? describeRmi(m_c, b, m_i) : describeMailbox(b);
            // The waveform then labels a byte of the banked registers by its index.
            if (m_registerMode && m_c >= 0x10 && m_c <= 0x3F)
                m_codes.Set(index, (code & ~0xFF00u) | (uint32_t(m_i & 0xFF) << 8));
            if (m_registerMode && m_c == 0x01)
                m_w.SetColumnText(kValueColumn, d.value.c_str());
            put(d);
            writeLine();
        }
        return;
    }
}

} // namespace

// Writes the report from the stored codes and positions. The walk also changes the code store,
// giving SB-RMI data bytes of registers 0x10 to 0x3F their index, so this step is missing when the
// report is switched off.
void JxAPMLAnalysis::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    m_cfg = cfg;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false)) {
        static const char *const columns[3] = {"Address", "Value", "Description"};
        for (int c = 0; c < 3; ++c)
            w.SetColumnName(c, columns[c]);
        // Pairs 0 to 6 follow the configured colours, and pair 7 is set apart below. The colour
        // numbers given to SetColumnColor, here and in the walk, refer to these pairs.
        for (int p = 0; p < 7; ++p) {
            const int index = Apml::ColourOf(cfg, Apml::Colour(p));
            w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        }
        w.SetColorPair(7, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
        w.WriteHeader();
        w.SetColumnColor(0, 1);
        w.SetColumnColor(1, 6);
        w.SetColumnColor(2, 7);
        CodeStore &codes = Codes();
        PositionStore &positions = Positions();
        const int64_t records = codes.Count();
        // Spreads the walk over about 250 progress steps above 750: 100000 records give a step of
        // 400, so the last one reports 999. The lower limit of 1 prevents a division by zero below
        // 1000 records.
        const int64_t step = std::max<int64_t>(1, (records / 1000) * 4);
        ApmlReportWalk walk(cfg, w, codes);
        // The bound leaves out the last position: 10 codes with 10 positions give 9.
        ReportWalk::ForEachRecord(
            cfg, 0, [&] { return std::min(codes.Count(), positions.Count() - 1); },
            [&](int64_t i) {
                PluginStoreProgress(cfg, int32_t(750 + i / step));
                walk.Record(i, codes.Get(i), positions.Get(i));
                return true;
            });
    }
    // Outside the if, so it is reached even when Open fails.
    KeepReport(w.Finish());
}
