// The MIPI RFFE report: one line per frame (one more per further data byte), the register map's
// names and value texts in the Data column, and the data-generator file beside it.
#include "plugins/dec_rffe/RffeDecoder.h"
#include "plugins/dec_rffe/RffeLabels.h"
#include "plugins/dec_rffe/PdtBuilder.h"
#include "plugins/dec_rffe/RffeNames.h"
#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/OnceTexts.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace rffe {

namespace {

// The values index kColumns and the pairs array in Run, so a new column needs an entry in both.
enum Column : int { kColSa = 0, kColCommand, kColByteCount, kColAddress, kColMask, kColData, kColInformation };
const char *const kColumns[7] = {"SA/MID", "Command", "Byte Count", "Address", "Mask", "Data", "Information"};

// The data-generator file's columns.
enum PdtColumn : int { kPdtTime = 0, kPdtSa, kPdtType, kPdtCode, kPdtBc, kPdtAddress, kPdtMask, kPdtData, kPdtDelay };

// Shared by all reports of the process, so that data-generator files written on the same day get
// different names.
int &pdtCounter()
{
    static int counter = 0;
    return counter;
}

// A negative result from the formatter gives an empty string, so a cell never shows a half-made
// number.
std::string formatted(uint32_t value, uint32_t radix, int bits)
{
    char t[80] = {};
    if (FwFormatValue(value, radix, bits, t, int32_t(sizeof t)) < 0)
        t[0] = 0;
    return t;
}

// A Data cell's text built in place, as snprintf into a buffer of 400 would make it (the same
// bytes, cut at 399), without a formatted print per data byte.
class CellText
{
public:
    // Stops silently at kRoom characters, so long text is cut instead of running past the buffer;
    // returning the object allows chained calls.
    CellText &Put(const char *text)
    {
        while (*text && m_n < kRoom)
            m_t[m_n++] = *text++;
        return *this;
    }
    // Two upper-case digits whatever the report's radix: 0x0A gives "0A".
    CellText &Hex2(uint32_t byte)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        const char two[3] = {kDigits[byte >> 4 & 0xF], kDigits[byte & 0xF], 0};
        return Put(two);
    }
    // The terminator is written only here, so the buffer must be read through this method; kRoom
    // leaves one byte for it.
    const char *Text()
    {
        m_t[m_n] = 0;
        return m_t;
    }

private:
    static constexpr size_t kRoom = 399;
    char m_t[kRoom + 1];
    size_t m_n = 0;
};

// One run over the decoded records, used for a single report. record() takes them in order, fills
// the cells of the open line and keeps what later records need: the running register, the parity
// state and the high address byte. Data bytes go on to data() and registerLines(), which open
// further lines. The data-generator rows are built alongside through m_pdt, which is null when
// that file is not asked for.
class Pass
{
public:
    Pass(RffeDecoder &d, const PluginSettingsV2 &s) : m_d(d), m_radix(s.dwRadix)
    {
        m_raw = s.wDecoderFlags & kOptionRawData;
        m_userIds = s.wDecoderFlags & kOptionUserIds;
        m_pdtOn = s.wDecoderFlags & kOptionPdt;
    }

    void Run(const int64_t *positions, const uint32_t *codes, int32_t n)
    {
        for (int c = 0; c < 7; ++c)
            FwReportSetColumnName(c, kColumns[c]);
        // Pairs 0 to 5 take the picker's colours 1 to 6.
        for (int p = 0; p < 6; ++p)
            FwReportSetColorPair(p, CColorPicker::GetTextColor(p + 1), CColorPicker::GetColor(p + 1));
        // Pair 6 is for the Information column, and pair 7 swaps its two colours to make a wrong
        // byte count stand out.
        FwReportSetColorPair(6, 0x0000FF, 0xFFFFFF);
        FwReportSetColorPair(7, 0xFFFFFF, 0x0000FF);
        FwReportWriteHeader();
        // Address and Mask share pair 3.
        const int pairs[7] = {0, 1, 2, 3, 3, 5, 6};
        for (int c = 0; c < 7; ++c)
            FwReportSetColumnColor(c, pairs[c]);
        // At least one step, so the range is never empty when there are no records.
        FwSetProgressRange(750, 1000, n > 0 ? n : 1);
        const std::string folder = HostDataFolder();
        // Cleared even when the option is off, so names read for an earlier report do not linger.
        // The file must be read before the first record, because saText keeps each text it makes.
        m_d.SlaveTable().Clear();
        if (m_userIds && !folder.empty())
            m_d.SlaveTable().ReadFile(folder);
        if (m_pdtOn)
            preparePdt();
        resetLine();
        // With a null array the report ends up with its header and no records.
        for (int32_t i = 0; i < n && positions && codes; ++i) {
            // A stop only ends the loop: the open line is still flushed and the data-generator
            // file still finished.
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
            record(codes[i], positions[i]);
        }
        FwReportFlushLine();
        if (m_pdtOn)
            finishPdt(folder);
    }

private:
    // Called at the start and after each finished frame. m_addr16 and m_slot are not touched here,
    // since the next SSC resets them.
    void resetLine()
    {
        m_dataCount = 0;
        m_register = -1;
        m_info.clear();
        m_parity = false;
    }
    // A byte's text in the report's radix, made once a report.
    const std::string &byteText(uint32_t byte)
    {
        return m_byteTexts.Get(byte, [&] { return formatted(byte, m_radix, 8); });
    }
    // The SA/MID cell of a slave address (its name and number) or master id, made once a report:
    // the names of user slave ids are read before the records.
    const std::string &saText(uint32_t id, bool master)
    {
        // Slave addresses use keys 0 to 15 and master ids 16 to 19, which is why m_saTexts has 20
        // places.
        return m_saTexts.Get(id + (master ? 16 : 0), [&] {
            if (master)
                return "MID(" + formatted(id, m_radix, 2) + ")";
            // A slave missing from the user's table falls back to its built-in name.
            const char *name = m_userIds ? m_d.SlaveTable().Lookup(id) : nullptr;
            return std::string(name ? name : BuiltInSlaveName(id)) + "(" + formatted(id, m_radix, 4) + ")";
        });
    }
    void column(int c, const std::string &text) { FwReportSetColumnText(c, text.c_str()); }
    void column(int c, const char *text) { FwReportSetColumnText(c, text); }
    void information(const char *text)
    {
        // Without a parity error the newest message replaces the old one; after one, messages are
        // appended, as in "Parity Error;Bus Park Error". The length is tested before appending, so
        // the text can end somewhat above 128.
        if (!m_parity) {
            m_info = text;
        } else if (m_info.size() <= 128) {
            m_info += ";";
            m_info += text;
        }
        column(kColInformation, m_info);
    }

    void record(uint32_t code, int64_t pos)
    {
        // The record kinds are tested in a fixed order. SSC, unknown, slave address, command and
        // data records return at once, while the tests in between fall through, so one code may
        // carry several of those flags.
        if (code & kSsc) {
            m_addr16 = false;
            FwReportSetClock(pos);
            // The interrupt slots are counted from the start of each frame.
            m_slot = 0;
            m_clock = pos;
            pdtSsc(pos);
            return;
        }
        // Such a record closes its own line, without waiting for a frame end.
        if ((code & 0xFFFF0000u) == kUnknown) {
            if (code & 1)
                column(kColInformation, "Bus Park Loss");
            FwReportFlushLine();
            resetLine();
            return;
        }
        if (code & kSlaveAddress) {
            const uint32_t sa = code & 0xF;
            if (code & kMasterId) {
                column(kColSa, saText(code & 3, true));
            } else {
                column(kColSa, saText(sa, false));
            }
            if (m_pdt)
                m_pdt->SetHex(kPdtSa, sa);
            return;
        }
        if (code & kCommand) {
            const uint32_t kind = code & kCommandKindMask;
            column(kColCommand, CommandLongName(kind));
            // In context transfers the first address byte is shown but not taken as a register.
            // m_register then stays negative, and the data is printed as plain bytes, not through
            // the register map.
            m_skipAddress = kind == kContextWrite || kind == kContextRead;
            int pdtCode;
            const char *pdtName;
            if (m_pdt && PdtCommand(kind, &pdtCode, &pdtName)) {
                m_pdt->SetText(kPdtType, pdtName);
                m_pdt->SetHex(kPdtCode, uint32_t(pdtCode));
            }
            return;
        }
        if (code & kByteCount) {
            // Eight bits are formatted only when the high nibble is used: 0x05 as four bits, 0x1F
            // as eight.
            column(kColByteCount, formatted(code & 0xFF, m_radix, (code & 0xF0) ? 8 : 4));
            // Set with every byte count, so the warning colours of one frame do not carry over to
            // the next.
            FwReportSetColumnColor(kColByteCount, (code & kByteCountError) ? 7 : 2);
            if (m_pdt)
                m_pdt->SetHex(kPdtBc, code & 0xF);
        }
        if (code & kAddress) {
            const uint32_t a = code & 0xFF;
            column(kColAddress, byteText(a));
            if (m_skipAddress)
                m_skipAddress = false;
            else
                m_register = int32_t(a);
            if (m_pdt)
                m_pdt->SetHex(kPdtAddress, a);
        }
        if (code & kMask) {
            column(kColMask, byteText(code & 0xFF));
            if (m_pdt)
                m_pdt->SetHex(kPdtMask, code & 0xFF);
        }
        if (code & kUpperAddress) {
            // Kept for the lower byte that follows. The column shows the upper byte alone until
            // then: 0x12, then 0x34, ends as 0x1234.
            m_high = code & 0xFF;
            column(kColAddress, byteText(m_high));
        }
        if (code & kLowerAddress) {
            const uint32_t a = m_high << 8 | (code & 0xFF);
            column(kColAddress, formatted(a, m_radix, 16));
            m_register = int32_t(a);
            // Makes the addresses of further data bytes print with 16 bits as well.
            m_addr16 = true;
            if (m_pdt)
                m_pdt->SetHex(kPdtAddress, a);
        }
        if (code & kData) {
            data(code, pos);
            return;
        }
        if ((code & (kCommandParity | kAddressParity | kDataParity)) && (code & kParityError)) {
            // Set once a frame and ahead of the bus park tests below, so that their messages are
            // appended to it.
            if (!m_parity) {
                m_parity = true;
                m_info = "Parity Error";
            }
            column(kColInformation, m_info);
        }
        if (code & kBusParkHigh)
            information((code & kBusParkByteCountError) ? "Bus Park Error;Byte Count Error" : "Bus Park Error");
        else if (code & kBusParkByteCountError)
            information("Byte Count Error");
        // Both flags are needed: an idle record without the frame end leaves the line open.
        if ((code & kIdle) && (code & kFrameEnd)) {
            FwReportFlushLine();
            resetLine();
            pdtFrameEnd(pos);
        }
    }

    void data(uint32_t code, int64_t pos)
    {
        // The first byte shares the line of the frame's command. Each further byte flushes that
        // line and opens one with its own clock, where a parity message is repeated.
        if (m_dataCount > 0) {
            FwReportFlushLine();
            FwReportSetClock(pos);
            if (m_parity)
                column(kColInformation, m_info);
        }
        const uint32_t byte = code & 0xFF;
        const std::string &v = byteText(byte);
        char t[400];
        if (m_register < 0) {
            // The mask leaves the two lowest bits free, as they carry the slot's values.
            if ((code & 0xFFFC) == kInterruptSlot) {
                // Slot 0 holds two bits, ISI and BRC. Slots 1 to 16 count down from INT15 to INT0,
                // so slot 3 prints as INT13; later slots show the plain byte.
                if (m_slot == 0)
                    std::snprintf(t, sizeof t, m_raw ? "%d/%d" : "ISI(%d)/BRC(%d)", int(byte >> 1 & 1), int(byte & 1));
                else if (m_slot <= 16 && m_raw)
                    std::snprintf(t, sizeof t, "%d", int(byte >> 1 & 1));
                else if (m_slot <= 16)
                    std::snprintf(t, sizeof t, "INT%d(%d)", 16 - m_slot, int(byte >> 1 & 1));
                else
                    std::snprintf(t, sizeof t, "%s", v.c_str());
                ++m_slot;
                column(kColData, t);
            } else {
                column(kColData, v);
            }
        } else {
            // The register moves on by one for each byte after the first: three bytes from
            // register 28 belong to 28, 29 and 30.
            if (m_dataCount >= 1) {
                ++m_register;
                if (m_addr16)
                    column(kColAddress, formatted(uint32_t(m_register) & 0xFFFF, m_radix, 16));
                else
                    column(kColAddress, byteText(uint32_t(m_register) & 0xFF));
            }
            registerLines(uint32_t(m_register), byte, v, pos);
        }
        ++m_dataCount;
        pdtData(byte, pos);
    }

    // Fills the Data cell for one byte of a known register. Outside raw mode, registers 28 and 31
    // take three lines with the same clock. The last line is always left open, so that messages
    // still reach it before the next flush.
    void registerLines(uint32_t reg, uint32_t byte, const std::string &v, int64_t pos)
    {
        char t[400];
        if (m_raw && (reg == 28 || reg == 31 || reg >= 64)) {
            column(kColData, v);
            if (reg == 30)
                m_manufacturer = int32_t(byte);
            return;
        }
        if (reg == 28) {
            std::snprintf(t, sizeof t, "%s(%s)", "PM_TRIG[7:0]", v.c_str());
            column(kColData, t);
            FwReportFlushLine();
            FwReportSetClock(pos);
            // Byte 0x45 gives power mode 1 here and trigger bits 5 on the line below.
            std::snprintf(t, sizeof t, "%s(%s)", "PWR_MODE[7:6]", PowerModeName(byte >> 6));
            column(kColData, t);
            FwReportFlushLine();
            FwReportSetClock(pos);
            std::snprintf(t, sizeof t, "%s(%X)", "TRIG_REG[5:0]", byte & 0x3F);
            column(kColData, t);
            return;
        }
        if (reg == 31) {
            std::snprintf(t, sizeof t, "%s(%s)", "USID[7:0]", v.c_str());
            column(kColData, t);
            FwReportFlushLine();
            FwReportSetClock(pos);
            // The 12-bit id has its low eight bits in register 30 and its upper four in bits 7-4
            // of register 31: A5, then 1B, gives 1A5 and USID B. Without a byte from register 30,
            // only the upper four bits are shown.
            if (m_manufacturer >= 0)
                std::snprintf(t, sizeof t, "%s(%03X)", "MANUFACTURER_ID[7:0]",
                              uint32_t(m_manufacturer) | (byte >> 4) << 8);
            else
                std::snprintf(t, sizeof t, "%s(%X)", "MANUFACTURER_ID[11:8]", byte >> 4);
            column(kColData, t);
            FwReportFlushLine();
            FwReportSetClock(pos);
            std::snprintf(t, sizeof t, "%s(%X)", "USID[3:0]", byte & 0xF);
            column(kColData, t);
            // Used up, so a later register 31 is not joined with an old low byte.
            m_manufacturer = -1;
            return;
        }
        if (reg == 30)
            m_manufacturer = int32_t(byte);
        CellText cell;
        // RegisterName is never null in this range. Register 43 with byte 04 gives
        // "BUS_LD[7:0](04)(50 pF(4))".
        if (reg <= 63) {
            std::string decoded;
            if (m_raw)
                cell.Hex2(byte);
            else if (RegisterValueText(reg, byte, &decoded))
                cell.Put(RegisterName(reg)).Put("(").Hex2(byte).Put(")(").Put(decoded.c_str()).Put(")");
            else
                cell.Put(RegisterName(reg)).Put("(").Hex2(byte).Put(")");
        } else {
            cell.Put(reg < 0xFE00 ? "User-Defined Registers" : "Reserved Registers").Put("(").Put(v.c_str()).Put(")");
        }
        column(kColData, cell.Text());
    }

    // The data-generator file.
    void preparePdt()
    {
        m_pdt.reset(new PdtBuilder);
        // In the order of PdtColumn, whose values the setters use as column numbers.
        const PdtBuilder::CellType types[9] = {PdtBuilder::kTimestamp, PdtBuilder::kHex, PdtBuilder::kText,
                                               PdtBuilder::kHex,       PdtBuilder::kHex, PdtBuilder::kHex,
                                               PdtBuilder::kHex,       PdtBuilder::kText, PdtBuilder::kWithUnit};
        for (PdtBuilder::CellType t : types)
            m_pdt->AddColumn(t);
        char line[300];
        std::snprintf(line, sizeof line, "#%s\n",
                      "#Timestamp,SA/MID,Command Type,Command Code,BC,Address,Dat Mask,Dat,Delay\n\n\n\n");
        m_pdt->Append(line);
        const uint64_t rate = m_d.SampleRate();
        // A full clock period is twice the half period: 200000000 samples a second and a half of 4
        // give 25000000.
        const int64_t cmdHalf = m_d.FirstCommandHalf(), dataHalf = m_d.FirstDataHalf();
        // Without a measured half period there is no clock to state.
        const uint64_t frequency = cmdHalf > 0 ? rate / uint64_t(2 * cmdHalf) : 0;
        const uint64_t dataClock = dataHalf > 0 ? rate / uint64_t(2 * dataHalf) : 0;
        // Set when the command clock is at least 1.5 times the data clock, as 26 MHz against 13
        // MHz. The zero test comes first to keep the division valid.
        const bool slowData = dataClock != 0 && double(frequency) / double(dataClock) >= 1.5;
        const std::string params[7][2] = {{"PROTOCOL", "RFFE"},
                                          {"CHANNEL", "0,1"},
                                          {"FREQUENCY", std::to_string(frequency)},
                                          {"VOLTAGE", "1.8"},
                                          {"ADV_PARAM0", "50"},
                                          {"ADV_PARAM1", "0"},
                                          {"ADV_PARAM2", slowData ? "1" : "0"}};
        for (const auto &p : params)
            m_pdt->Append("[" + p[0] + "]," + p[1] + "\n");
    }
    int64_t ns(int64_t samples) const
    {
        // Rounded down: at 200000000 samples a second, 3 samples are 15 ns. An unknown rate gives
        // 0.
        const uint64_t rate = m_d.SampleRate();
        return rate ? int64_t(std::floor(1e9 / double(rate) * double(samples))) : 0;
    }
    void pdtSsc(int64_t pos)
    {
        if (!m_pdt)
            return;
        // A row's delay is the gap up to the next SSC, so the finished row waits until here to be
        // written. This must come before the new frame's cells are set.
        if (m_frameEnd >= 0 && pos >= m_frameEnd) {
            if (pos == m_frameEnd)
                m_pdt->SetWithUnit(kPdtDelay, 0, PdtBuilder::kNoUnit);
            else
                m_pdt->SetWithUnit(kPdtDelay, ns(pos - m_frameEnd), PdtBuilder::kNs);
            m_pdt->WriteLine();
            m_frameEnd = -1;
        }
        m_pdt->SetTimestamp(kPdtTime, pos);
        m_pdtBytes = 0;
    }
    void pdtData(uint32_t byte, int64_t pos)
    {
        if (!m_pdt)
            return;
        char t[8];
        // An apostrophe leads the first byte only: 1A and 2B give "'1A 2B ".
        std::snprintf(t, sizeof t, m_pdtBytes == 0 ? "'%02X " : "%02X ", byte);
        // Bytes that no longer fit in 4800 characters are left out of the cell.
        if (m_payload.size() + 3 <= 4800)
            m_payload += t;
        if (m_pdtBytes >= 1)
            m_pdt->SetTimestamp(kPdtTime, pos);
        ++m_pdtBytes;
    }
    void pdtFrameEnd(int64_t pos)
    {
        // A frame without data does not set m_frameEnd, so the next SSC writes no row for it.
        if (!m_pdt || m_pdtBytes == 0)
            return;
        m_pdt->SetText(kPdtData, m_payload);
        m_payload.clear();
        m_frameEnd = pos;
        m_pdtBytes = 0;
    }
    void finishPdt(const std::string &folder)
    {
        // No SSC follows the last frame, so its delay is given as 0.
        if (m_frameEnd >= 0)
            m_pdt->SetWithUnit(kPdtDelay, 0, PdtBuilder::kNoUnit);
        // Payload is left over when the records ended inside a frame.
        if (!m_payload.empty())
            m_pdt->SetText(kPdtData, m_payload);
        m_pdt->WriteLine();
        if (!folder.empty()) {
            char date[16] = {};
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            std::strftime(date, sizeof date, "%Y%m%d", &local);
            char name[64];
            // The name is joined to the folder without a separator, so the folder must end in one.
            // The counter moves on even if the file cannot be opened.
            std::snprintf(name, sizeof name, "MIPI_RFFE%s04%d.PDT", date, ++pdtCounter());
            // A file that cannot be made is passed over: the report goes on without it.
            if (FILE *f = Utf8FOpen((folder + name).c_str(), "w+b")) {
                std::fwrite(m_pdt->Text().data(), 1, m_pdt->Text().size(), f);
                std::fclose(f);
            }
        }
        m_pdt.reset();
    }

    RffeDecoder &m_d;
    uint32_t m_radix;
    OnceTexts m_byteTexts{256};
    OnceTexts m_saTexts{20};
    bool m_raw = false, m_userIds = false, m_pdtOn = false;
    int m_dataCount = 0;
    // The register of the current data byte; -1 while no address is known.
    int32_t m_register = -1;
    bool m_addr16 = false, m_skipAddress = false, m_parity = false;
    uint32_t m_high = 0;
    // The byte last seen in register 30, or -1. It outlives the frame, so register 31 may come in
    // a later one.
    int32_t m_manufacturer = -1;
    int m_slot = 0;
    int64_t m_clock = 0;
    std::string m_info;
    std::unique_ptr<PdtBuilder> m_pdt;
    std::string m_payload;
    int m_pdtBytes = 0;
    // End position of a row that still waits for its delay; -1 when none does.
    int64_t m_frameEnd = -1;
};

} // namespace

void RffeReport(RffeDecoder &decoder, const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes,
                int32_t n)
{
    Pass pass(decoder, s);
    pass.Run(positions, codes, n);
}

} // namespace rffe
