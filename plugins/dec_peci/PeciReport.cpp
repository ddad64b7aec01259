// The PECI report in its two layouts: the packet layout (one line a frame) and the field layout
// (one line a field, read by command: indexes, parameters, MSR names, completion codes,
// temperatures and the package-configuration texts).
#include "plugins/dec_peci/PeciSettings.h"
#include "plugins/dec_peci/VoPECI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace Peci;

namespace {

// Writes the decoded codes as a report. WriteReport resets the per-report state and picks a
// layout; the chosen writer sets up columns and colours, then hands a lambda to walk, which calls
// it with one code and its position at a time. The lambdas keep the current command and partly
// built values in locals of the writer, so the records must come in order. Both layouts share
// m_tjmax: a temperature target read in one frame changes the temperatures worked out in later
// ones.
std::string hexByte(const _PLUGINCFG *cfg, uint32_t v)
{
    char t[64];
    FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
    return t;
}

// "%.3f", or "%.0f" for a whole number of degrees.
std::string degrees(double t)
{
    char text[64];
    // Raw temperatures move in steps of 1/64 degree, so a fraction is at least 0.015625 and
    // survives the cut to thousandths: 90.0 gives 90000 and prints "90", 89.984375 gives 89984 and
    // prints "89.984".
    const int64_t milli = int64_t(t * 1000);
    std::snprintf(text, sizeof text, milli % 1000 == 0 ? "%.0f" : "%.3f", t);
    return text;
}

// The result divides the record number in walk, so it must not be 0; counts below 1000 would give
// that and get 1 instead. 100000 codes give 400, and walk then reports from 750 up to 750 + 99999
// / 400 = 999.
int64_t progressStep(int64_t count)
{
    const int64_t q = (count / 1000) * 4;
    return q > 0 ? q : 1;
}

// Fills colour pair p from picker entry indexes[p]; pairs may be at most 10, the length of the
// array.
void setPairs(ReportWriter &w, const int (&indexes)[10], int pairs)
{
    for (int p = 0; p < pairs; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(indexes[p]), CColorPicker::GetColor(indexes[p]));
}

} // namespace

// Returns true for a rate of 1000 or less, which walk takes as the order to stop; the text is
// written in both cases. 1500000 becomes 1.5, and 15 % 10 is not 0, so the text is "Data
// rate:1.5MHz"; 2000000 gives "Data rate:2MHz".
bool VoPECI::FormatDataRate(char *text, size_t size) const
{
    const double rate = DataRate();
    char value[64];
    auto scaled = [&](double v, const char *unit) {
        const bool whole = int64_t(v * 10) % 10 == 0;
        std::snprintf(value, sizeof value, whole ? "%.0f%s" : "%.1f%s", v, unit);
    };
    if (rate > 1000000)
        scaled(rate / 1000000, "M");
    else if (rate > 1000)
        scaled(rate / 1000, "K");
    else
        std::snprintf(value, sizeof value, "%.0f", rate);
    std::snprintf(text, size, "Data rate:%sHz", value);
    return rate <= 1000;
}

// A null cfg or the kCfgNoReport flag leaves before any member changes. Otherwise the old report
// is closed before the new one is opened.
void VoPECI::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    m_cfg = cfg;
    // A report starts from 100 degrees with no request pending, so a target read during an earlier
    // report does not carry over.
    m_tjmax = 100.0;
    m_targetRequested = false;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false)) {
        if (FieldLayout(cfg))
            writeFieldReport(w);
        else
            writePacketReport(w);
    }
    KeepReport(w.Finish());
}

// The walk both layouts share: progress, stop, streaming hosts, and the data rate in the
// Information column at the first record where it is known (a rate of 1000 bit/s or less ends
// the report there, before any line).
template <typename Body>
void VoPECI::walk(ReportWriter &w, int infoColumn, Body body)
{
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    // The step is fixed from the count at the start, while the limit passed below is worked out
    // again whenever it is called.
    const int64_t q = progressStep(codes.Count());
    bool rateShown = false;
    // The limit is the smaller of the two counts, since body needs a code and a position for the
    // same i.
    ReportWalk::ForEachRecord(
        m_cfg, 0, [&] { return std::min(codes.Count(), positions.Count()); },
        [&](int64_t i) {
            PluginStoreProgress(m_cfg, int32_t(750 + i / q));
            // A rate of 0 means it is not known yet. The flag is set before the text is made, so
            // the rate line is written once at most.
            if (!rateShown && DataRate() != 0) {
                rateShown = true;
                char text[64];
                if (FormatDataRate(text, sizeof text))
                    return false;
                // A line of its own at the record where the rate became known.
                w.SetClock(positions.Get(i));
                w.SetColumnText(infoColumn, text);
                w.FlushLine();
            }
            body(codes.Get(i), positions.Get(i));
            return true;
        });
}

// Collects one frame a row. An address opens the row, lengths, bytes and the write FCS fill it,
// and a read FCS or ping FCS writes it out; a frame cut short is written when the next address
// comes or the walk ends.
void VoPECI::writePacketReport(ReportWriter &w)
{
    static const char *const columns[9] = {"Addr(h)", "WrLen", "RdLen", "Command(h)", "Write Data(h)",
                                           "FCS(Wr)(h)", "Read Data(h)", "FCS(Rd)(h)", "Information"};
    for (int c = 0; c < 9; ++c)
        w.SetColumnName(c, columns[c]);
    // Pair numbers equal column numbers here, which the loop after WriteHeader relies on. setPairs
    // reads the first nine entries, and pair 10 is set apart for a failed FCS.
    const int pairs[10] = {0, 2, 2, 4, 4, 3, 4, 3, 7, 0};
    setPairs(w, pairs, 9);
    w.SetColorPair(10, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    w.WriteHeader();
    for (int c = 0; c < 9; ++c)
        w.SetColumnColor(c, c);

    std::string writeData, readData, info;
    bool open = false;
    uint32_t command = 0, index = 0, raw = 0;
    auto flush = [&] {
        w.SetColumnText(4, writeData.c_str());
        w.SetColumnText(6, readData.c_str());
        if (!info.empty())
            w.SetColumnText(8, info.c_str());
        w.FlushLine();
        writeData.clear();
        readData.clear();
        info.clear();
        open = false;
    };
    // Bit 8 set means the check passed. A failure switches the column to pair 10, and that colour
    // stays until the next address sets columns 5 and 7 back.
    auto fcs = [&](int column, int pair, uint32_t code) {
        std::string t = hexByte(m_cfg, code);
        const bool pass = (code & 0x100) != 0;
        if (!pass)
            t += " (Error)";
        w.SetColumnText(column, t.c_str());
        w.SetColumnColor(column, pass ? pair : 10);
    };
    auto append = [](std::string &to, const std::string &t) {
        if (!to.empty())
            to += ' ';
        to += t;
    };
    walk(w, 8, [&](uint32_t code, int64_t position) {
        const uint32_t v = code & 0xFF;
        switch (KindOf(code)) {
        case kPeciAddress:
            if (open)
                flush();
            w.SetColumnColor(5, 5);
            w.SetColumnColor(7, 7);
            // Drops a request whose answer did not come, so that bytes of a later frame are not
            // taken for it.
            m_targetRequested = false;
            w.SetColumnText(0, hexByte(m_cfg, v).c_str());
            w.SetClock(position);
            open = true;
            break;
        case kPeciWriteLength:
        case kPeciReadLength:
            w.SetColumnText(KindOf(code) == kPeciWriteLength ? 1 : 2, std::to_string(v).c_str());
            break;
        case kPeciWriteByte: {
            const uint32_t i = (code >> 16) & 0xFF;
            command = (code >> 8) & 0xFF;
            if (i == 0) {
                const char *name = CommandName(v, true);
                char t[8];
                std::snprintf(t, sizeof t, "%02X", v);
                w.SetColumnText(3, name ? name : t);
                writeData.clear();
            } else {
                append(writeData, hexByte(m_cfg, v));
                if (i == 2)
                    index = v;
                // Index 16 asks for the temperature target; the flag waits for the answer in the
                // read bytes that follow.
                if (i == 2 && (command == 0xA1 || command == 0xA2) && v == 16)
                    m_targetRequested = true;
            }
            break;
        }
        case kPeciWriteFcs:
            fcs(5, 5, code);
            break;
        case kPeciReadByte: {
            const uint32_t k = (code >> 16) & 0xFF;
            command = (code >> 8) & 0xFF;
            append(readData, hexByte(m_cfg, v));
            if (command == 0x01) {
                // The low byte comes first: 0x80 then 0xFD make 0xFD80, which prints "Temp.:90"
                // while m_tjmax is 100.
                if (k == 0)
                    raw = v;
                if (k == 1) {
                    raw |= v << 8;
                    if (!info.empty())
                        info += "; ";
                    info += "Temp.:" + degrees(TemperatureFromRaw(raw));
                }
            }
            // Byte 0 is the completion code and the data follows low byte first, so k == 3 is bits
            // 23 to 16 of the value: data 00 00 64 00 sets m_tjmax to 100.
            if (m_targetRequested && k == 3 && (command == 0xA1 || command == 0xA2)) {
                m_tjmax = double(v);
                m_targetRequested = false;
            }
            break;
        }
        case kPeciReadFcs:
            fcs(7, 7, code);
            flush();
            break;
        case kPeciPingFcs:
            fcs(5, 5, code);
            flush();
            break;
        default:
            break;
        }
        (void)index;
    });
    if (open)
        flush();
    else
        w.FlushLine();
}

// Gathers write bytes into fields by command and byte index and writes a row when a field's last
// byte arrives. Answer data has no known last byte, so its field stays open until a later FCS,
// address or command code, or the end of the walk, closes it. Pair 8 is the default colour and
// pair 9 marks errors.
void VoPECI::writeFieldReport(ReportWriter &w)
{
    static const char *const columns[4] = {"Field", "Data(h)", "Status", "Information"};
    for (int c = 0; c < 4; ++c)
        w.SetColumnName(c, columns[c]);
    const int pairs[10] = {0, 2, 2, 4, 4, 3, 4, 3, 7, 14};
    setPairs(w, pairs, 10);
    w.WriteHeader();

    // A field of one or more bytes: its name, its text (a later byte in front), its first
    // position, and the index of its last byte.
    struct Field {
        bool open = false;
        std::string name, data, status, info;
        int pair = 0, statusPair = 8;
        int64_t position = 0;
        uint32_t last = 0;
        uint32_t value = 0; // little-endian value of the bytes so far
        int bytes = 0;
    } field;
    uint32_t command = 0, index = 0, parameter = 0, dataWord = 0, raw = 0;
    // Sets text and colour of all four columns each time, so nothing of the row before shows
    // through.
    auto line = [&](const std::string &name, const std::string &data, int pair, const std::string &status,
                    int statusPair, const std::string &info, int64_t position) {
        w.SetClock(position);
        w.SetColumnText(0, name.c_str());
        w.SetColumnText(1, data.c_str());
        w.SetColumnText(2, status.c_str());
        w.SetColumnText(3, info.c_str());
        w.SetColumnColor(0, pair);
        w.SetColumnColor(1, pair);
        w.SetColumnColor(2, statusPair);
        w.SetColumnColor(3, 8);
        w.FlushLine();
    };
    auto infoLine = [&](const std::string &info, int64_t position) { line("", "", 8, "", 8, info, position); };
    auto close = [&] {
        if (!field.open)
            return;
        field.open = false;
        line(field.name, field.data, field.pair, field.status, field.statusPair, field.info, field.position);
    };
    // Ends the field in progress first, as its row would be lost when field is overwritten.
    auto begin = [&](const char *name, int pair, int64_t position, uint32_t lastIndex) {
        close();
        field = Field();
        field.open = true;
        field.name = name;
        field.pair = pair;
        field.position = position;
        field.last = lastIndex;
    };
    auto addByte = [&](uint32_t v) {
        // Bytes arrive low first, and putting each in front makes the text read high to low: 0x01
        // then 0x04 become "0401" in hex, the form PeciMsrName expects.
        field.data = hexByte(m_cfg, v) + field.data;
        // The value keeps the first four bytes (an RdIAMSR answer carries eight).
        if (field.bytes < 4)
            field.value |= v << (8 * field.bytes);
        ++field.bytes;
    };
    auto isPci = [](uint32_t c) { return c == 0x61 || c == 0x62 || c == 0xE1 || c == 0xE2 || c == 0xE5 || c == 0xE6; };
    auto isRdPkg = [](uint32_t c) { return c == 0xA1 || c == 0xA2; };
    auto isWrPkg = [](uint32_t c) { return c == 0xA5 || c == 0xA6; };
    auto isMsr = [](uint32_t c) { return c == 0xB1 || c == 0xB2; };

    // The Information of a parameter line, by command and index.
    auto parameterInfo = [&]() -> std::string {
        // The parameter field closes at byte 4, so parameter holds both bytes by now: index 9 with
        // 0x0002 gives "Core 2".
        if (isRdPkg(command)) {
            if (index == 3)
                return parameter == 0xFF ? "Pkg" : parameter == 0 ? "Power Plane 0" : parameter == 1 ? "Power Plane 1" : "";
            if (index == 17 || index == 25)
                return parameter == 0 ? "Power Plane 0" : parameter == 1 ? "Power Plane 1" : "";
            if (index == 9) {
                if (parameter <= 4)
                    return "Core " + std::to_string(parameter);
                return parameter == 0xFF ? "System Agent temperature" : "";
            }
            return "";
        }
        if (isWrPkg(command) && index == 25)
            return parameter == 1 ? "Power Plane 0" : parameter == 2 ? "Power Plane 1" : "";
        return "";
    };
    // The follow-up lines of a WrPkgConfig after its AW FCS line: the first text, then the rest.
    auto wrPkgTexts = [&]() {
        std::vector<std::string> t;
        char s[96];
        if (index == 20 && parameter == 0) {
            t.push_back("Processor Package Thermal Status");
            std::snprintf(s, sizeof s, "Throttling Status and Log: %u", dataWord & 3);
            t.push_back(s);
            std::snprintf(s, sizeof s, "PROCHOT# Status and Log: %u", (dataWord >> 2) & 3);
            t.push_back(s);
            std::snprintf(s, sizeof s, "Critical Status and Log: %u", (dataWord >> 4) & 3);
            t.push_back(s);
        } else if (index == 25 && parameter <= 1) {
            t.push_back("Power Limit of Plane 0 or 1");
            // A dataWord of 0x00148050 gives 80 from bits 14 to 0, enable 1 from bit 15, 0 from
            // bit 16 and window size 10 from bits 23 to 17.
            std::snprintf(s, sizeof s, "Power Limit in Watts: %u", dataWord & 0x7FFF);
            t.push_back(s);
            std::snprintf(s, sizeof s, "Power Limit Enable: %u", (dataWord >> 15) & 1);
            t.push_back(s);
            std::snprintf(s, sizeof s, "Reserved: %u", (dataWord >> 16) & 1);
            t.push_back(s);
            std::snprintf(s, sizeof s, "Power Plane Control Time Window Size: %u", (dataWord >> 17) & 0x7F);
            t.push_back(s);
        } else if (index == 26 && parameter == 0) {
            t.push_back("Power Limit 1 and Time Limit 1");
        } else if (index == 27 && parameter == 0) {
            t.push_back("Power Limit 2");
        }
        return t;
    };
    auto fcsLine = [&](uint32_t code, int pair, int64_t position) {
        close();
        const bool pass = (code & 0x100) != 0;
        line("FCS", hexByte(m_cfg, code & 0xFF), pair, pass ? "" : "Error", 9, "", position);
    };

    walk(w, 3, [&](uint32_t code, int64_t position) {
        const uint32_t v = code & 0xFF;
        switch (KindOf(code)) {
        case kPeciAddress:
            close();
            line("Client Address", hexByte(m_cfg, v), 0, "", 8, "", position);
            break;
        case kPeciWriteLength:
            line("Write Length", hexByte(m_cfg, v), 1, "", 8, "", position);
            break;
        case kPeciReadLength:
            line("Read Length", hexByte(m_cfg, v), 2, "", 8, "", position);
            break;
        case kPeciWriteByte: {
            const uint32_t i = (code >> 16) & 0xFF;
            command = (code >> 8) & 0xFF;
            if (i == 0) {
                close();
                const char *name = CommandName(v, false);
                line("Cmd Code", name ? std::string(name) : hexByte(m_cfg, v), 4, "", 8, "", position);
                // Cleared here so that values of an earlier command do not leak into this one. The
                // answer still needs index, so it must last until the next command byte.
                index = parameter = dataWord = 0;
                break;
            }
            if (i > 10)
                break;
            if (i == 2)
                index = v;
            if (i == 3)
                parameter = v;
            if (i == 4)
                parameter |= v << 8;
            if (i >= 5 && i <= 8)
                dataWord |= v << (8 * (i - 5));
            const char *name = nullptr;
            // A field ends at its own byte unless a branch below sets a later index. A byte that
            // gets no name still has a row, with an empty field name.
            uint32_t lastIndex = i;
            if (i == 1 && (isPci(command) || isRdPkg(command) || isWrPkg(command) || isMsr(command))) {
                name = "Host ID[7:1] & Retry[0]";
            } else if (isPci(command)) {
                if (i >= 2 && i <= 4)
                    name = "PCI Conf. Addr.", lastIndex = 4;
                else if ((command == 0xE5 || command == 0xE6) && i >= 5 && i <= 8)
                    name = "Data", lastIndex = 8;
                else if ((command == 0xE5 || command == 0xE6) && i == 9)
                    name = "AW FCS";
                else if (i == 5)
                    name = "Data";
            } else if (isRdPkg(command) || isWrPkg(command)) {
                if (i == 2)
                    name = "Index";
                else if (i == 3 || i == 4)
                    name = "Parameter(MSB)", lastIndex = 4;
                else if (isWrPkg(command) && i >= 5 && i <= 8)
                    name = "Data", lastIndex = 8;
                else if (isWrPkg(command) && i == 9)
                    name = "AW FCS";
            } else if (isMsr(command)) {
                if (i == 2)
                    name = "Processor ID";
                else if (i == 3 || i == 4)
                    name = "MSR Address(MSB)", lastIndex = 4;
            }
            // Starts a field when none is open, when the open one ended before this byte or when
            // the names differ. Parameter bytes 3 and 4 share a name and last index 4, so byte 4
            // joins the field that byte 3 opened.
            if (!field.open || field.last < i || field.name != (name ? name : ""))
                begin(name ? name : "", 4, position, lastIndex);
            addByte(v);
            if (i == field.last) {
                if (field.name == "Parameter(MSB)")
                    field.info = parameterInfo();
                if (field.name == "MSR Address(MSB)")
                    field.info = PeciMsrName(field.data.c_str());
                const bool awFcs = field.name == "AW FCS" && isWrPkg(command);
                std::vector<std::string> more;
                if (awFcs) {
                    // dataWord is complete by byte 9. The first text goes on the AW FCS row
                    // itself, so it must be set before close; the others follow as rows of their
                    // own at the same position.
                    more = wrPkgTexts();
                    if (!more.empty())
                        field.info = more[0];
                }
                close();
                for (size_t k = 1; k < more.size(); ++k)
                    infoLine(more[k], position);
            }
            break;
        }
        case kPeciWriteFcs:
            fcsLine(code, 5, position);
            break;
        case kPeciPingFcs:
        case kPeciReadFcs:
            fcsLine(code, 7, position);
            break;
        case kPeciReadByte: {
            const uint32_t k = (code >> 16) & 0xFF;
            command = (code >> 8) & 0xFF;
            if (command == 0x01 || command == 0x02) {
                if (k == 0) {
                    raw = v;
                    line("Temp[7:0]", hexByte(m_cfg, v), 6, "", 8, "", position);
                } else if (k == 1) {
                    raw |= v << 8;
                    // A raw value of 0 has its own wording. Other values go through
                    // TemperatureFromRaw and so depend on the m_tjmax last read.
                    const std::string info =
                        raw == 0 ? "Temperature: Maximum temperature" : "Temperature:" + degrees(TemperatureFromRaw(raw));
                    line("Temp[15:8]", hexByte(m_cfg, v), 6, "", 8, info, position);
                } else {
                    line("", hexByte(m_cfg, v), 6, "", 8, "", position);
                }
                break;
            }
            // 0x61 and 0x62 are left out, so their answers reach the plain row at the end, one row
            // a byte.
            const bool completion = isRdPkg(command) || isWrPkg(command) || isMsr(command) ||
                                    command == 0xE1 || command == 0xE2 || command == 0xE5 || command == 0xE6;
            if (completion) {
                if (k == 0) {
                    close();
                    const char *text = PeciCompletionText(command, v);
                    line("Completion Code", hexByte(m_cfg, v), 6, text ? text : "", v == 0x40 ? 8 : 9, "", position);
                    break;
                }
                // k == 1 starts the data. A field is also started when none is open, as after a
                // missing first data byte.
                if (!field.open || field.name.empty() || k == 1) {
                    const char *name = (isRdPkg(command) || isMsr(command)) ? "Data(MSB)" : "Data";
                    begin(name, 6, position, 0xFFFFFFFF);
                    if (isRdPkg(command)) {
                        const char *d = PeciPkgConfigName(index);
                        field.info = d ? d : "";
                    }
                }
                addByte(v);
                // The count of 4 is met once in a field, when value is complete: data 00 00 64 00
                // makes 0x00640000, and bits 23 to 16 give 100.
                if (isRdPkg(command) && index == 16 && field.bytes == 4)
                    m_tjmax = double((field.value >> 16) & 0xFF);
                break;
            }
            if (command == 0xF7) {
                line(k == 0 ? "Device Info" : k == 1 ? "Revision Number" : k <= 7 ? "Reserved" : "",
                     hexByte(m_cfg, v), 6, "", 8, "", position);
                break;
            }
            line("", hexByte(m_cfg, v), 6, "", 8, "", position);
            break;
        }
        default:
            break;
        }
    });
    // The walk can end with a field still open; its row is written here.
    close();
    w.FlushLine();
}
