// The USB 1.1 report: one line per packet (a data packet's bytes over several lines when they do
// not fit one), clocked at the packet's SYNC and written at its EOP, with the packet number, the
// PID and the fields, the CRC checks, the duration and the request of SETUP data.
#include "plugins/dec_usb/UsbDecoder.h"
#include "plugins/dec_usb/UsbRequests.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/usb/UsbPid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Usb;
using namespace UsbRec;

namespace {

// The order is that of the titles ColumnTitles returns: header() names column c with titles[c] for
// c from 0 to kColumnCount - 1. A column added here needs its title at the same place in that
// list, or the loop reads past its end.
enum Column { kNo, kPidCol, kFrameCol, kAddressCol, kEndpointCol, kCrc5Col, kDataCol, kAsciiCol, kCrc16Col,
              kDurationCol, kInfoCol, kColumnCount };
// Pairs 0 to 3 are filled from colour slots 0 to 3 of the settings, so kPairPid must equal
// kPidColour (1) and kPairField must equal kFieldColour (2). Pairs 5 to 8 are set one by one in
// header().
enum Pair { kPairField = 2, kPairPid = 1, kPairDefault = 5, kPairMarked = 6, kPairGood = 7, kPairBad = 8 };

// Indexed by what UsbPid::ListedIndex returns. The same index picks the PID's filter bit and is
// compared with the marked PID, so the three must keep one order.
const char *const kListedNames[UsbPid::kListedCount] = {
    "SOF(TOKEN)", "SETUP(TOKEN)", "IN(TOKEN)", "OUT(TOKEN)", "DATA0(DATA)", "DATA1(DATA)", "ACK(HANDSHAKE)",
    "NAK(HANDSHAKE)", "STALL(HANDSHAKE)", "PRE(SPECIAL)"};

// A state machine over the records of one report. SYNC resets the packet state, the records after
// it fill cells of the writer's current line, and EOP writes that line. The state belongs to one
// Run, since packet numbers count on from the first record.
class ReportPass
{
public:
    // The bit period is held at 1 or more because record() divides the packet length by it.
    ReportPass(paBuildReport &d, _PLUGINCFG *cfg, ReportWriter &w, int64_t bitPeriod)
        : m_d(d), m_cfg(cfg), m_w(w), m_bitPeriod(bitPeriod > 0 ? bitPeriod : 1)
    {
    }

    void Run()
    {
        const int64_t count = m_d.Codes().Count();
        // Leaving before header() means that a decode without records writes no column titles
        // either.
        if (count == 0)
            return;
        header();
        m_bytesPerLine = BytesPerLine(m_cfg);
        // A byte's text is the same all report long: made once for each value.
        for (int v = 0; v < 256; ++v) {
            // Two forms of the same text: the bare one for the address, endpoint and CRC-5 cells,
            // and one with a trailing space that dataByte() strings together.
            m_byteHex[v] = hex(uint32_t(v), 8);
            m_byteData[v] = m_byteHex[v] + " ";
        }
        ProgressGate progress = ProgressGate::Records(m_cfg, count, 750, ProgressGate::kUnbounded, 1000);
        ReportWalk::ForEachRecord(m_cfg, 0, [&] { return m_d.Codes().Count(); }, [&](int64_t i) {
            if (!progress.Step(i))
                return false;
            record(i);
            return true;
        });
    }

private:
    void header()
    {
        // The first four pairs follow the user's colours for SYNC, PID, fields and CRC; the pairs
        // after them are fixed.
        for (int p = 0; p < 4; ++p) {
            const int c = ColourIndex(m_cfg, p);
            m_w.SetColorPair(p, CColorPicker::GetTextColor(c), CColorPicker::GetColor(c));
        }
        m_w.SetColorPair(kPairDefault, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
        m_w.SetColorPair(kPairMarked, 0x0000FF, 0xE0DC8D);
        m_w.SetColorPair(kPairGood, CColorPicker::GetTextColor(11), CColorPicker::GetColor(11));
        m_w.SetColorPair(kPairBad, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
        const std::vector<std::string> titles = ColumnTitles(m_cfg);
        for (int c = 0; c < kColumnCount; ++c)
            m_w.SetColumnName(c, titles[size_t(c)].c_str());
        m_w.WriteHeader();
        // Every column starts in the default pair; setting texts here would leave a line pending.
        for (int c = 0; c < kColumnCount; ++c)
            m_w.SetColumnColor(c, kPairDefault);
    }

    // The radix stays hexadecimal whatever format the user chose, but the Gray code flags of the
    // configuration are passed on to the formatter.
    std::string hex(uint32_t v, int bits) const
    {
        char t[40];
        FormatValueDefault(m_cfg->dwFlags & (kCfgGray | kCfgGrayToBinary), v, kRadixHex, bits, t, sizeof t);
        return t;
    }

    // "%.3f us(%lld Bits)" of us and bits. The thousandths are rounded here unless the value lies
    // so near a half thousandth that only printf's exact rounding can tell (then printf writes it):
    // a printf per packet was a good part of the report.
    static void durationText(char *t, size_t size, double us, int64_t bits)
    {
        // Works in thousandths: 2.6664 us gives y = 2666.4, whole = 2666 and part = 0.4, so n =
        // 2666 and the text begins with 2.666.
        const double y = us * 1000.0;
        // Written as a negation so that a NaN also goes to printf. Below 1e15 a double still holds
        // whole numbers exactly and the cast to uint64_t fits; a negative bit count would turn
        // into a huge unsigned number further down.
        if (!(y >= 0 && y < 1e15) || bits < 0) {
            std::snprintf(t, size, "%.3f us(%lld Bits)", us, static_cast<long long>(bits));
            return;
        }
        const double whole = std::floor(y);
        const double part = y - whole;
        // The product us * 1000 carries a rounding error that grows with its size, so the margin
        // around the half does too: from y = 1e6 on the relative term is the larger one.
        if (std::fabs(part - 0.5) <= std::max(1e-6, y * 1e-12)) {
            std::snprintf(t, size, "%.3f us(%lld Bits)", us, static_cast<long long>(bits));
            return;
        }
        const uint64_t n = uint64_t(whole) + (part > 0.5 ? 1 : 0);
        char digits[24];
        int k = 0;
        uint64_t v = n / 1000;
        // The digits come out lowest first and are copied back in reverse. A do loop gives zero
        // its one digit, so half a microsecond reads 0.500. The copy leaves k at 0, which the bit
        // count below relies on.
        do {
            digits[k++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        char *out = t;
        while (k)
            *out++ = digits[--k];
        const unsigned frac = unsigned(n % 1000);
        *out++ = '.';
        *out++ = char('0' + frac / 100);
        *out++ = char('0' + frac / 10 % 10);
        *out++ = char('0' + frac % 10);
        // This path does not consult size: up to 13 digits, the fraction, both labels, a 19-digit
        // bit count and the terminator need 47 bytes, so the caller's buffer must hold at least
        // that. record() passes 64.
        std::memcpy(out, " us(", 4);
        out += 4;
        v = uint64_t(bits);
        do {
            digits[k++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (k)
            *out++ = digits[--k];
        // Seven bytes: the six characters and the terminating zero.
        std::memcpy(out, " Bits)", 7);
    }

    // Moves the bytes gathered so far into the data and ASCII cells. It neither writes the line
    // nor clears the buffers; dataByte() does that when a line is full, and the next SYNC does it
    // for a new packet.
    void putData()
    {
        // Packets without data, such as tokens and handshakes, leave both cells untouched.
        if (m_byteCount == 0)
            return;
        m_dataText[m_dataLength] = 0;
        m_w.SetColumnText(kDataCol, m_dataText);
        char text[ReportWriter::kCell * 2];
        AsciiCellText(text, m_ascii.data(), int(m_ascii.size()));
        m_w.SetColumnText(kAsciiCol, text);
    }

    // Takes one record at a time, in capture order. The tests run from packet framing to single
    // fields, and their order matters: the filter decision made at the PID must stand before any
    // field record is looked at.
    void record(int64_t i)
    {
        const uint32_t code = m_d.Codes().Get(i);
        const int64_t at = m_d.Positions().Get(i);
        // These states give no line of their own, but the position of such a record still serves
        // as the end of the EOP before it.
        if (code == kIdle || code == kUnknown || code == kReset)
            return;
        if (code == kSync) {
            // The texts of a packet that never reached its EOP are still in the writer's current
            // line, so the remark has to be set before the clock of the new packet.
            if (m_started && !m_eopSeen)
                m_w.SetColumnText(kInfoCol, "EOP Lost");
            m_w.SetClock(at);
            m_packetStart = at;
            m_dataLength = 0;
            m_ascii.clear();
            m_byteCount = 0;
            m_started = true;
            m_eopSeen = false;
            return;
        }
        if ((code & 0xFFFFFF00u) == kPid) {
            // Counted before the filter is applied, so hidden packets leave gaps: with the second
            // of three packets filtered, the report shows 1 and 3.
            ++m_packetNumber;
            const int listed = UsbPid::ListedIndex(uint8_t(code));
            // A PID outside the list has index -1 and is never filtered. Testing listed >= 0 first
            // also keeps the shift from running with a negative count.
            m_filtered = FilterOn(m_cfg) && listed >= 0 && (FilterBits(m_cfg) >> listed & 1);
            if (!m_filtered) {
                m_w.SetColumnText(kNo, std::to_string(m_packetNumber).c_str());
                m_w.SetColumnText(kPidCol, listed >= 0 ? kListedNames[listed] : "");
                m_w.SetColumnColor(kPidCol, listed >= 0 && listed == MarkedPid(m_cfg) ? kPairMarked : kPairPid);
            }
            // A PRE has no end of packet of its own: the low-speed packet follows it.
            if (uint8_t(code) == UsbPid::kPre) {
                if (!m_filtered) {
                    m_w.FlushLine();
                    m_w.ClearColumns();
                }
                // Without this the SYNC of the packet after the PRE would report a lost EOP.
                m_eopSeen = true;
                m_filtered = false;
            }
            return;
        }
        if (code == kEop) {
            m_eopSeen = true;
            // The fields of a filtered packet were skipped, so there is no line to write, and the
            // flag is cleared for the next packet.
            if (m_filtered) {
                m_filtered = false;
                return;
            }
            putData();
            // The EOP ends where the next record starts. When it is the last record, its own start
            // is used and the duration leaves the EOP out.
            const int64_t next = i + 1 < m_d.Codes().Count() ? m_d.Positions().Get(i + 1) : at;
            const int64_t d = next - m_packetStart;
            char t[64];
            // With 10 samples a bit at 120 MHz, a packet of 420 samples gives 3.500 us(43 Bits):
            // 420 / 10 + 1.
            durationText(t, sizeof t, double(d) * 1e6 / double(m_cfg->u64SampleRate), d / m_bitPeriod + 1);
            m_w.SetColumnText(kDurationCol, t);
            // The request text grows over several records of the packet, so it can be put in its
            // cell only now that the packet is complete.
            if (!m_request.empty())
                m_w.SetColumnText(kInfoCol, m_request.c_str());
            m_w.FlushLine();
            m_w.ClearColumns();
            m_request.clear();
            return;
        }
        if (KindOf(code) == kLpmVariable) {
            char t[96];
            std::snprintf(t, sizeof t, "%sBESL(%X);bRemoteWake(%X)",
                          (code & 0xF) == 1 ? "bLinkState(L1-Sleep);" : "bLinkState(Reserved);", (code >> 4) & 0xF,
                          (code >> 8) & 1);
            m_w.SetColumnText(kInfoCol, t);
            return;
        }
        if (m_filtered)
            return;
        // Must come before IsRequestRecord, which accepts descriptor byte codes as well; request()
        // would drop them and the data column would stay empty.
        if ((code & 0xFFFFFF00u) == UsbRequest::kDescriptorByte) {
            dataByte(uint8_t(code), m_d.Positions().Get(i));
            return;
        }
        if (UsbRequest::IsRequestRecord(code)) {
            request(code);
            return;
        }
        switch (KindOf(code)) {
        case kFrame:
            m_w.SetColumnColor(kFrameCol, kPairField);
            m_w.SetColumnText(kFrameCol, hex(code & 0xFFFF, 16).c_str());
            break;
        case kAddress:
            m_w.SetColumnColor(kAddressCol, kPairField);
            m_w.SetColumnText(kAddressCol, m_byteHex[code & 0xFF].c_str());
            break;
        case kEndpoint: m_w.SetColumnText(kEndpointCol, m_byteHex[code & 0xFF].c_str()); break;
        case kCrc5: {
            // The upper half of the code holds the verdict of the check and the lower half the
            // received CRC, so the cell shows the value even when the check failed.
            const bool good = (code & 0xFFFF0000u) == kCrc5Good;
            m_w.SetColumnColor(kCrc5Col, good ? kPairGood : kPairBad);
            m_w.SetColumnText(kCrc5Col, m_byteHex[code & 0xFF].c_str());
            if (!good)
                m_w.SetColumnText(kInfoCol, "Invalid CRC 5");
            break;
        }
        case kCrc16: {
            const bool good = (code & 0xFFFF0000u) == kCrc16Good;
            m_w.SetColumnColor(kCrc16Col, good ? kPairGood : kPairBad);
            m_w.SetColumnText(kCrc16Col, hex(code & 0xFFFF, 16).c_str());
            if (!good)
                m_w.SetColumnText(kInfoCol, "Invalid CRC 16");
            break;
        }
        case kData: dataByte(uint8_t(code), m_d.Positions().Get(i)); break;
        default: break;
        }
    }

    // Adds one byte to the data and ASCII texts. A full line is written only when a further byte
    // arrives, so at 8 bytes a line a packet of 8 stays on one line and one of 18 takes lines of
    // 8, 8 and 2. The number and PID stand on the first line, the CRC and duration on the last.
    void dataByte(uint8_t byte, int64_t at)
    {
        if (m_byteCount == m_bytesPerLine) {
            m_w.SetColumnColor(kDataCol, kPairField);
            putData();
            m_w.FlushLine();
            m_w.ClearColumns();
            // A continuation line is clocked at its own first byte, not at the packet's SYNC.
            m_w.SetClock(at);
            m_dataLength = 0;
            m_ascii.clear();
            m_byteCount = 0;
        }
        // A cell shows the first kCell - 1 bytes of its text: the room holds them and more.
        const std::string &text = m_byteData[byte];
        // One byte stays free for the terminator that putData() writes. Text that does not fit is
        // cut, while the ASCII text and the count still take the byte.
        const size_t n = std::min(text.size(), sizeof m_dataText - 1 - m_dataLength);
        std::memcpy(m_dataText + m_dataLength, text.data(), n);
        m_dataLength += n;
        m_ascii.push_back(char(byte));
        ++m_byteCount;
    }

    // Builds the information text from the request record and the wValue record after it: Set
    // Address with wValue 5 becomes "Set Address: 5h". An unrecognised request has no text, and
    // its wValue adds none.
    void request(uint32_t code)
    {
        using namespace UsbRequest;
        if ((code & 0xFFF00000u) == kRequest && m_request.empty()) {
            m_request = ReportText(code);
            m_requestCode = code;
        } else if ((code & kValue) && !(code & 0x2000000u) && (code & 0xFF000000u) != kLength) {
            m_request += ReportValueText(m_requestCode, uint16_t(code));
        }
    }

    paBuildReport &m_d;
    _PLUGINCFG *m_cfg;
    ReportWriter &m_w;
    int64_t m_bitPeriod;
    int m_bytesPerLine = 8;
    int64_t m_packetNumber = 0;
    int64_t m_packetStart = 0;
    // m_started keeps the first SYNC from reporting a lost EOP. m_filtered holds from the PID of a
    // hidden packet to its EOP.
    bool m_started = false, m_eopSeen = false, m_filtered = false;
    char m_dataText[ReportWriter::kCell + 32]; // the data column's text so far (m_dataLength bytes)
    size_t m_dataLength = 0;
    std::string m_ascii, m_request;
    std::string m_byteHex[256], m_byteData[256]; // a byte's text, and as the data column shows it
    // Kept because the wValue record does not say which request it belongs to.
    uint32_t m_requestCode = 0;
    // Bytes on the current line, not in the packet.
    int m_byteCount = 0;
};

} // namespace

void CVoUsb::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // The report's own timing: the speed setting (automatic counts as full speed).
    const Timing t = timingFor(Speed(cfg) == kSpeedLow);
    // The pass is made inside the callback, so its packet count and flags start fresh.
    RunReport(*this, cfg, true, [&](ReportWriter &w) { ReportPass(*this, cfg, w, t.bitPeriod).Run(); });
}
