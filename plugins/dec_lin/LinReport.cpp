// The LIN report: one row per frame (event type, PID, identifier, parity bits, data bytes,
// checksum, ASCII view, frame duration), the run's format on the first row, and with a
// description file a row naming the frame and one row per signal with its value.
#include "plugins/dec_lin/LinSettings.h"
#include "plugins/dec_lin/VoLIN.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The order must match Lin::ColumnTitles, whose entries writeReport numbers from 0 as it sets the
// names; ColumnWidths follows the same order, so a new column has to be added in all three.
enum Column {
    kColEvent, kColPid, kColId, kColParity, kColData, kColChecksum, kColAscii, kColDuration, kColInformation,
    kColumnCount
};
// Both are indexes into the sixteen colour pairs that writeReport loads from CColorPicker.
constexpr int kPlain = 7;
constexpr int kRed = 14;
// The data and ASCII texts hold at most 85 bytes' worth (85 x "XX " fills a report cell); a
// longer frame buffer (breaks that were not recognised) shows 84 bytes and ends with "...".
constexpr size_t kWholeBytes = 85;
constexpr size_t kShownBytes = 84;

// Gives for example "Baud rate: 19200bps, N-8-1", with parity before data bits. A format that
// cannot be printed, such as the one with 0 data bits that detection returns when no trial gives a
// result, yields the fixed 9600, N-8-1 text.
std::string formatLine(const LinFormat &f)
{
    static const char *const kParity[5] = {"N", "O", "E", "M", "S"};
    // Comparisons with NaN are false, so a NaN field fails here as well; the parity limits also
    // keep the kParity index in bounds.
    const bool usable = f.dBaud >= 1 && std::isfinite(f.dBaud) && f.dDataBits >= 1 && f.dParity >= 0 &&
                        f.dParity <= 4 && f.dStopBits > 0 && std::isfinite(f.dDataBits) && std::isfinite(f.dStopBits);
    char text[128];
    if (!usable) {
        std::snprintf(text, sizeof text, "Baud rate: %dbps, %s-%d-%d", 9600, "N", 8, 1);
        return text;
    }
    // The limits come before the casts because converting a double that does not fit an int is
    // undefined.
    const int rate = f.dBaud < 2147483647.0 ? int(f.dBaud) : INT32_MAX;
    const int bits = f.dDataBits < 1000.0 ? int(f.dDataBits) : 1000;
    const char *parity = kParity[int(f.dParity)];
    if (f.dStopBits == std::floor(f.dStopBits) && f.dStopBits < 1000.0)
        std::snprintf(text, sizeof text, "Baud rate: %dbps, %s-%d-%d", rate, parity, bits, int(f.dStopBits));
    else
        std::snprintf(text, sizeof text, "Baud rate: %dbps, %s-%d-%s", rate, parity, bits,
                      FormatFixed(f.dStopBits, 1).c_str());
    return text;
}

// Nanoseconds as the duration column shows them; empty for 0 and for 2^31 ns or more.
std::string durationText(uint32_t samples, uint64_t rate)
{
    if (rate == 0)
        return std::string();
    // Even the largest 32-bit count times 10^9 (about 4.3e18) fits, so the product cannot
    // overflow. 500000 samples at 50 MHz give 10000000 ns, shown as "10.000000ms".
    const int64_t ns = int64_t(uint64_t(samples) * 1000000000ull / rate);
    if (ns <= 0 || ns > INT32_MAX)
        return std::string();
    // Written in the C locale whatever the program's locale is ("%3.6f" never pads these).
    if (ns > 1000000000)
        return FormatFixed(double(ns) / 1e9, 6) + "s";
    // The limits are strict: exactly 1000000 ns falls through to "1000.000000us".
    if (ns > 1000000)
        return FormatFixed(double(ns) / 1e6, 6) + "ms";
    if (ns > 1000)
        return FormatFixed(double(ns) / 1e3, 6) + "us";
    return FormatFixed(double(ns), 6) + "ns";
}

// "%02X" of the low byte, from a digit table: the report shows several of these a frame.
constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex2(std::string *text, uint32_t b)
{
    text->push_back(kHexDigits[(b >> 4) & 15]);
    text->push_back(kHexDigits[b & 15]);
}

std::string hex2(uint32_t b)
{
    std::string t;
    appendHex2(&t, b);
    return t;
}

} // namespace

bool VoLIN::ReadLdf(const _PLUGINCFG *cfg)
{
    // Cleared before the setting is looked at, so that a description read earlier does not outlive
    // switching interpretation off.
    m_description.Clear();
    if (!Lin::DescriptionOn(cfg))
        return false;
    return m_description.ReadFromList(Lin::ListFilePath(), Lin::DescriptionLine(cfg));
}

void VoLIN::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Builds a frame's row piece by piece as the codes arrive: a break opens it with clock and
// duration, the PID fills the identifier cells, data bytes are gathered, and the checksum code
// writes the data cells and flushes. Sync, delimiter and idle codes add nothing.
void VoLIN::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : Lin::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    for (int pair = 0; pair < 16; ++pair)
        w.SetColorPair(pair, CColorPicker::GetTextColor(pair), CColorPicker::GetColor(pair));
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < kColumnCount; ++c)
            w.SetColumnColor(c, kPlain);
    };
    plain();
    w.SetColumnText(kColInformation, formatLine(m_format).c_str());
    // Read before the walk, because interpret looks its frames up in m_description.
    ReadLdf(cfg);

    const int syncColour = Lin::ColourIndex(cfg, Lin::kSync);
    const int idColour = Lin::ColourIndex(cfg, Lin::kIdentifier);
    const int dataColour = Lin::ColourIndex(cfg, Lin::kData);
    const int checksumColour = Lin::ColourIndex(cfg, Lin::kChecksum);

    int fields = 0;
    bool durationSet = false;
    std::vector<uint8_t> received; // the frame's data bytes, one more than a cell shows
    bool diagnostic = false;
    int64_t bytes = 0;      // PID and data bytes of the frame
    uint8_t frame[9] = {};  // the PID, then data bytes 1..8
    // Zero bytes stay in the hex text but are left out of the ASCII one: 41 00 42 gives "41 00 42
    // " and passes "AB" on.
    auto texts = [&](std::string *data, std::string *ascii) {
        const bool cut = received.size() > kWholeBytes;
        const size_t shown = cut ? kShownBytes : received.size();
        std::string raw;
        for (size_t k = 0; k < shown; ++k) {
            appendHex2(data, received[k]);
            data->push_back(' ');
            if (received[k] != 0)
                raw.push_back(char(received[k]));
        }
        char text[kWholeBytes + 1] = {};
        AsciiCellText(text, raw.data(), int(raw.size()));
        *ascii = text;
        if (cut) {
            *data += "...";
            *ascii += "...";
        }
    };

    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const uint32_t b = code & 0xFF;
        // The position store starts with an extra 0 and then takes each record's end, so entry i
        // is where record i begins.
        const int64_t position = Positions().Get(i);
        switch (code >> 28) {
        case 0xF: {
            // A row still waiting here had a PID but no checksum code, which would have set fields
            // to 0; it is written before the new break reuses the cells.
            if (fields > 0)
                w.FlushLine();
            fields = 0;
            plain();
            w.SetClock(position);
            // finishFrame put the frame's length in samples into the low 28 bits of the break
            // code.
            const std::string duration = durationText(code & 0x0FFFFFFF, cfg->u64SampleRate);
            // The empty text matters when the previous break had no fields and so was not flushed:
            // its duration would otherwise stay in the row.
            if (!duration.empty() || durationSet)
                w.SetColumnText(kColDuration, duration.c_str());
            durationSet = !duration.empty();
            received.clear();
            break;
        }
        case 0xC: {
            // The whole PID byte is compared, parity bits included, so FC is not diagnostic
            // although its identifier is 3C.
            diagnostic = b == 0x3C;
            w.SetColumnText(kColEvent, diagnostic ? "Diagnostic Frame" : "LIN Frame");
            w.SetColumnColor(kColEvent, syncColour);
            frame[0] = uint8_t(b);
            for (int k = 1; k < 9; ++k)
                frame[k] = 0;
            bytes = 1;
            w.SetColumnText(kColPid, hex2(b).c_str());
            // PID 92 splits into identifier 12 and parity bits 2; the parity is shown as received,
            // not checked.
            w.SetColumnText(kColId, hex2(b & 0x3F).c_str());
            w.SetColumnText(kColParity, std::to_string(b >> 6).c_str());
            for (int c = kColPid; c <= kColParity; ++c)
                w.SetColumnColor(c, idColour);
            ++fields;
            break;
        }
        case 0xA: {
            // The 86th byte is kept as the sign that the texts must be cut; later ones are
            // dropped.
            if (received.size() <= kWholeBytes)
                received.push_back(uint8_t(b));
            // The PID made the count 1, so the first data byte lands in frame[1]. Bytes after the
            // eighth are counted but not stored.
            if (bytes >= 1 && bytes <= 8)
                frame[bytes] = uint8_t(b);
            ++bytes;
            ++fields;
            break;
        }
        case 0x9:
        case 0x8: {
            const bool ok = (code >> 28) == 0x9;
            std::string data, ascii;
            texts(&data, &ascii);
            w.SetColumnText(kColData, data.c_str());
            w.SetColumnColor(kColData, ok ? dataColour : kPlain);
            w.SetColumnText(kColChecksum, ok ? hex2(b).c_str() : (hex2(b) + "(Error)").c_str());
            w.SetColumnColor(kColChecksum, ok ? checksumColour : kRed);
            w.SetColumnText(kColAscii, ascii.c_str());
            w.FlushLine();
            plain();
            fields = 0;
            durationSet = false;
            // Called after the flush, so the signal rows follow the frame's own row; a frame with
            // a wrong checksum is not interpreted.
            if (ok)
                interpret(w, position, frame, bytes, diagnostic);
            // The frame is done with: the next PID starts afresh.
            bytes = 0;
            diagnostic = false;
            break;
        }
        default:
            break;
        }
        return true;
    });
}

// Adds a row naming the frame and one for each signal that has a value, or nothing when the
// description has no such frame. A row stays pending until the next one is due.
void VoLIN::interpret(ReportWriter &w, int64_t position, const uint8_t *frame, int64_t bytes, bool diagnostic)
{
    const LinFrame *f = m_description.FindFrame(frame[0] & 0x3F, diagnostic);
    if (!f)
        return;
    auto plain = [&] {
        for (int c = 0; c < kColumnCount; ++c)
            w.SetColumnColor(c, kPlain);
    };
    char text[1024];
    w.SetClock(position);
    std::snprintf(text, sizeof text, "%s(%X)", f->szName.c_str(), unsigned(frame[0]));
    w.SetColumnText(kColData, text);
    plain();
    // The data bytes of this frame alone, byte 1 most significant; bytes it did not have are 0.
    uint64_t v = 0;
    // Data bytes 12 34 make bytes 3 and v 1234000000000000 in hex.
    for (int k = 1; k <= 8; ++k)
        v = v << 8 | (k < bytes ? frame[k] : 0);
    // This count includes the PID.
    const int64_t n = bytes;
    for (const LinFrameSlot &slot : f->frameSlots) {
        uint64_t raw = 0;
        int start = 0, end = 0;
        const LinDescription::SlotRead read = LinDescription::ReadSlot(slot, v, n, &raw, &start, &end);
        // The end result drops the remaining slots as well, while a slot without a value is
        // skipped alone.
        if (read == LinDescription::SlotRead::kEnd)
            break;
        if (read == LinDescription::SlotRead::kNoValue)
            continue;
        char hex[32];
        // Shows the low 32 bits; the comparisons below use the whole value.
        std::snprintf(hex, sizeof hex, "%X", unsigned(raw & 0xFFFFFFFFu));
        std::string value = hex;
        if (const LinEncodingType *type = m_description.FindEncoding(slot.szSignal)) {
            // The loop goes on after a match, so the last fitting entry decides. In a range entry,
            // raw 100 with scale 0.5 and offset -40 reads "64 (text = 10.000000)".
            for (const LinEncodingValue &e : type->values) {
                if (e.iKind == 0 && int64_t(e.iMin) == int64_t(raw)) {
                    std::snprintf(text, sizeof text, "%s (%s)", hex, e.szText.c_str());
                    value = text;
                } else if (e.iKind == 1 && int64_t(e.iMin) <= int64_t(raw) && int64_t(raw) < int64_t(e.iMax)) {
                    // "%s (%s = %f)" with the number in the C locale.
                    value = std::string(hex) + " (" + e.szText + " = " +
                            FormatFixed(double(raw) * e.dScale + e.dOffset, 6) + ")";
                }
            }
        }
        // Writes the row before this one: the frame's name the first time, then the previous
        // signal.
        w.FlushLine();
        w.SetClock(position);
        std::snprintf(text, sizeof text, "[%02d:%02d]%s = %s", start, end, slot.szSignal.c_str(),
                      value.c_str());
        w.SetColumnText(kColData, text);
        plain();
    }
    // The last row is still pending, be it a signal or, when no slot gave a value, the frame's
    // name.
    w.FlushLine();
}
