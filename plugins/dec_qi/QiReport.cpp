// The Qi report: one row per packet, clocked at its header, with the packet's name and header
// byte, its message bytes (or with advanced decode one row per message field), the checksum and
// the errors its frames carried.
#include "plugins/dec_qi/QiDecoder.h"
#include "plugins/dec_qi/QiPackets.h"
#include "plugins/dec_qi/QiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Qi;

namespace {

// The first three columns have the same numbers as the first three colour pairs, which lets a new
// row be coloured with SetColumnColor(c, c). Reordering one enum means reordering the other.
enum Column { kHeaderColumn, kMessageColumn, kCheckSumColumn, kErrorColumn };
enum Pair { kPairHeader, kPairMessage, kPairCheckSum, kPairError, kPairErrorText };
constexpr int kErrorIndex = 14;
// Caps only the bytes kept for FieldRows; the hex text of a message has no such limit.
constexpr int kFieldBytes = 20;

// Frame errors gathered since the last time they were written. They belong to the row still being
// built and are cleared as soon as their text is set.
struct Errors {
    bool start = false, parity = false, checksum = false, stop = false;
    bool Any() const { return start || parity || checksum || stop; }
    std::string Text() const
    {
        std::string t = "Err:";
        if (start)
            t += " Start != 0 ";
        if (parity)
            t += " Parity Error! ";
        if (checksum)
            t += " Check Sum Error ";
        if (stop)
            t += " Stop != 1 ";
        return t;
    }
};

std::string hex8(uint32_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v & 0xFF);
    return text;
}

} // namespace

void QiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { fillReport(w, cfg); });
}

// One pass over the (type, value) pairs. Cells are set on a pending row and FlushLine ends it, so
// each packet's row stays open until the next header or the end of the walk.
void QiDecoder::fillReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    const int pairSlots[3] = {kSlotHeader, kSlotMessage, kSlotCheckSum};
    for (int p = 0; p < 3; ++p) {
        const int index = SlotColour(cfg, pairSlots[p]);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairError, CColorPicker::GetTextColor(kErrorIndex), CColorPicker::GetColor(kErrorIndex));
    // The error text pair is the error pair with its two colours exchanged.
    w.SetColorPair(kPairErrorText, CColorPicker::GetColor(kErrorIndex), CColorPicker::GetTextColor(kErrorIndex));
    w.WriteHeader();
    // An outside host that lets nothing be read back gets the header alone.
    if (m_streams && !m_streams->pfnGet)
        return;

    const bool advanced = AdvancedDecode(cfg);
    const int64_t count = Codes().Count();
    ProgressGate progress(cfg, 0, 250, count > 0 ? count : 1, 750, 1000, 1000);
    Errors errors;
    int bytes = 0;        // message bytes of the current packet
    int skip = 0;         // message records still to pass over
    Fields fields = Fields::kNone;
    // Starting at kIdle keeps a stop bit seen before any byte from being taken for the checksum's.
    uint32_t lastByte = kIdle; // type of the last byte record
    // The closing entry stands alone, so the count is odd. With 31 entries the last pair starts at
    // 28, the last value below 29. The signed count makes an empty decode skip the loop.
    for (int64_t i = 0; i < count - 2; i += 2) {
        if (!progress.Step(i))
            break;
        const uint32_t type = Codes().Get(i), value = Codes().Get(i + 1);
        switch (type) {
        case kHeader: {
            // Flags still set here were raised before this header, so they go to the pending row
            // and must be written before FlushLine ends it.
            if (errors.Any()) {
                w.SetColumnText(kErrorColumn, errors.Text().c_str());
                errors = Errors{};
            }
            w.FlushLine();
            for (int c = 0; c < 3; ++c)
                w.SetColumnColor(c, c);
            w.SetColumnColor(kErrorColumn, kPairErrorText);
            w.SetClock(Positions().Get(i));
            const Packet &packet = PacketOf(value);
            const std::string text = std::string(packet.name) + " (" + hex8(value) + ")";
            w.SetColumnText(kHeaderColumn, text.c_str());
            bytes = packet.bytes;
            fields = packet.fields;
            skip = 0;
            lastByte = type;
            break;
        }
        case kMessage: {
            lastByte = type;
            // The first message record already put the packet's whole message in the row, so the
            // remaining ones are only counted off. With three message bytes, skip starts at 2.
            if (skip > 0) {
                --skip;
                break;
            }
            uint8_t kept[kFieldBytes] = {};
            std::string text;
            int found = 0;
            // Start, parity and stop records lie between the message bytes and are stepped over.
            // The bound keeps the value at k + 1 inside the codes.
            for (int64_t k = i; k < count - 1 && found < bytes; k += 2) {
                if (Codes().Get(k) != kMessage)
                    continue;
                const uint32_t b = Codes().Get(k + 1) & 0xFF;
                if (found < kFieldBytes)
                    kept[found] = uint8_t(b);
                if (!text.empty())
                    text += ' ';
                text += hex8(b);
                ++found;
            }
            const std::vector<std::string> rows =
                advanced ? FieldRows(fields, kept, found < kFieldBytes ? found : kFieldBytes) : std::vector<std::string>();
            // No field rows, either because advanced decode is off or because the packet has no
            // field table, means the message is shown as hex.
            if (rows.empty()) {
                w.SetColumnText(kMessageColumn, text.c_str());
            } else {
                for (size_t r = 0; r < rows.size(); ++r) {
                    w.SetColumnText(kMessageColumn, rows[r].c_str());
                    // The last field row stays open so that the checksum and error text land on
                    // it.
                    if (r + 1 < rows.size())
                        w.FlushLine();
                }
            }
            skip = bytes - 1;
            break;
        }
        case kCheckSum:
        case kCheckSumError:
            lastByte = type;
            w.SetColumnText(kCheckSumColumn, hex8(value).c_str());
            if (type == kCheckSumError) {
                errors.checksum = true;
                w.SetColumnColor(kCheckSumColumn, kPairError);
            }
            break;
        case kStart:
            if (value != 0)
                errors.start = true;
            break;
        case kParity:
            // The value is a verdict, not the bit itself: 1 means the parity was right.
            if (value != 1)
                errors.parity = true;
            break;
        case kStop:
            if (value != 1)
                errors.stop = true;
            // The checksum's stop bit ends the packet's frames.
            if ((lastByte == kCheckSum || lastByte == kCheckSumError) && errors.Any()) {
                w.SetColumnText(kErrorColumn, errors.Text().c_str());
                errors = Errors{};
            }
            break;
        default: break;
        }
    }
    // Catches errors of a last packet that ended before its checksum's stop bit.
    if (errors.Any())
        w.SetColumnText(kErrorColumn, errors.Text().c_str());
    w.FlushLine();
}
