// The UFCS report: both lines' frames in one table, each line's frame lines built in its own lane
// and merged by their SYNC clocks.
#include "plugins/dec_ufcs/UfcsVocabulary.h"
#include "plugins/dec_ufcs/VoUFCS.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Ufcs;

namespace {

constexpr int kColumns = 7;
enum Column { kState, kHeaderInfo, kCommand, kNo, kDataColumn, kCrcColumn, kInformation };
const char *const kTitles[kColumns] = {"State", "Header Info", "CMD/DataMsg/Vendor", "No", "Data", "CRC", "Information"};

// Values as "%02X" writes them, a space between each (and after the last with `space`), at out;
// returns the end, where a NUL stands. The report's bytes take most of a frame's text.
char *hexValues(char *out, const uint32_t *values, int n, bool space = false)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        if (i)
            *out++ = ' ';
        const uint32_t v = values[i];
        if (v > 0xFF) {
            out += std::snprintf(out, 12, "%02X", v);
            continue;
        }
        out[0] = kDigits[v >> 4];
        out[1] = kDigits[v & 15];
        out += 2;
    }
    if (space && n > 0)
        *out++ = ' ';
    *out = 0;
    return out;
}

// "Btye<first>-Byte<last>" at out (the product's spelling); returns the end, where a NUL stands.
char *byteRange(char *out, int first, int last)
{
    std::memcpy(out, "Btye", 4);
    char *p = std::to_chars(out + 4, out + 16, first).ptr;
    std::memcpy(p, "-Byte", 5);
    p = std::to_chars(p + 5, p + 17, last).ptr;
    *p = 0;
    return p;
}

// One lane's frame as the builder has it so far.
struct LaneFrame {
    int64_t clock = 0;
    MessageKind kind = MessageKind::kNone;
    int offset = 0;
    uint32_t bytes[kFrameEntries] = {};
    int count = 0;
    uint32_t header[2] = {};
    int headerCount = 0;
    int lineCount = 0;
    bool fieldsDone = false;
    int unconsumed = 0;
    int objectIndex = 0;
    uint32_t command = 0;
    int nextField = 0;
    int remainder = 0;
    int pending = 0;
    int pair = 2;
    const char *name = "Tx";
    bool inFrame = false; // a SYNC seen, the frame's end not yet
};

struct Builder {
    _PLUGINCFG *cfg;
    ReportWriter &w;
    // The texts of a description line, kept between lines so that their room is made once.
    std::string fieldText;

    void text(LaneFrame &f, int column, const char *t, int length)
    {
        w.SetLaneColumnText(column, t, length);
        ++f.pending;
    }
    void text(LaneFrame &f, int column, const std::string &t) { text(f, column, t.data(), int(t.size())); }
    void commit(LaneFrame &f)
    {
        w.SetLaneClock(f.clock);
        w.EndLaneLine();
        f.pending = 0;
    }
    void commitPending(LaneFrame &f)
    {
        if (f.pending)
            commit(f);
    }
    // Header field i in column 1 beside the command text of line i in column 2.
    void headerLine(LaneFrame &f, int i)
    {
        std::string &t = fieldText;
        if (HeaderFieldText(i, f.header, &t))
            text(f, kHeaderInfo, t);
        if (CommandText(f.kind, i, f.bytes, &t) && !t.empty())
            text(f, kCommand, t);
    }
    bool groupComplete(const LaneFrame &f) const
    {
        const int k = f.count - f.offset;
        return k > 0 && k % 8 == 0;
    }
    void group(LaneFrame &f)
    {
        const int k = f.count - f.offset;
        char no[64];
        const int noLength = int(byteRange(no, k - 8, k - 1) - no);
        char data[128];
        const int dataLength = int(hexValues(data, f.bytes + f.count - 8, 8) - data);
        text(f, kNo, no, noLength);
        text(f, kDataColumn, data, dataLength);
    }
    void objectField(LaneFrame &f, int field)
    {
        const DataObjectLayout layout = LayoutOf(f.command);
        if (f.kind != MessageKind::kData || f.objectIndex >= layout.objects)
            return;
        const int at = f.count - f.unconsumed;
        if (at < 0 || at >= kFrameEntries)
            return;
        if (DataObjectText(&f.lineCount, f.command, field, f.bytes + at, &f.unconsumed, &fieldText))
            text(f, kInformation, fieldText);
    }
    // The description lines from the next header field on (the line count may grow as they go).
    void descriptionLines(LaneFrame &f)
    {
        for (int i = f.nextField; i < f.lineCount + f.nextField; ++i) {
            if (!f.fieldsDone)
                headerLine(f, i);
            objectField(f, i - f.nextField);
            commitPending(f);
        }
    }

    void handle(LaneFrame &f, uint32_t code, int64_t position)
    {
        const uint32_t b = ByteOf(code);
        switch (KindOf(code)) {
        case kSync:
            f.inFrame = true;
            f.clock = position;
            w.SetLaneClock(f.clock);
            for (int c = 0; c < kColumns; ++c)
                w.SetLaneColumnColor(c, f.pair);
            break;
        case kHeader:
            if (f.headerCount < 2)
                f.header[f.headerCount++] = b;
            if (f.headerCount == 2) {
                char t[32];
                hexValues(t, f.header, 2);
                w.SetLaneColumnText(kState, f.name);
                w.SetLaneColumnText(kHeaderInfo, t);
                f.lineCount = 4;
                f.fieldsDone = false;
                f.nextField = 0;
                f.unconsumed = 0;
                f.objectIndex = 0;
                f.pending = 0;
            }
            break;
        case kControl:
            f.kind = MessageKind::kControl;
            f.offset = 1;
            append(f, b);
            if (f.count == 1) {
                char t[16];
                hexValues(t, &b, 1);
                w.SetLaneColumnText(kCommand, t);
            }
            break;
        case kData: dataByte(f, b); break;
        case kVendor:
            f.kind = MessageKind::kVendor;
            f.offset = 3;
            append(f, b);
            if (f.count == 3) {
                char t[48];
                hexValues(t, f.bytes, 3);
                w.SetLaneColumnText(kCommand, t);
            }
            plainGroup(f);
            break;
        case kOther:
            append(f, b);
            plainGroup(f);
            break;
        case kCrc: {
            char t[128];
            FormatValueDefault(cfg->dwFlags, b, kRadixHex, 8, t, sizeof t);
            w.SetLaneColumnText(kCrcColumn, t);
            f.remainder = f.count > f.offset ? (f.count - f.offset) % 8 : 0;
            if (f.remainder == 0)
                commit(f);
            break;
        }
        case kIdle:
            f.inFrame = false;
            frameEnd(f);
            break;
        default: break;
        }
    }

    void append(LaneFrame &f, uint32_t b)
    {
        if (f.count < kFrameEntries)
            f.bytes[f.count++] = b;
    }

    void dataByte(LaneFrame &f, uint32_t b)
    {
        f.kind = MessageKind::kData;
        f.offset = 2;
        append(f, b);
        if (f.count == 1)
            f.command = b;
        if (f.count == 2) {
            char t[32];
            hexValues(t, f.bytes, 2);
            w.SetLaneColumnText(kCommand, t);
            f.nextField = 0;
        }
        if (!groupComplete(f))
            return;
        f.unconsumed += 8;
        group(f);
        if (f.count == 10)
            commit(f);
        const int perObject = LayoutOf(f.command).bytes;
        if (f.unconsumed < perObject || perObject < 1) {
            // A long object's group lines carry the header fields meanwhile.
            if (f.count > 10 && !f.fieldsDone) {
                headerLine(f, f.nextField++);
                if (f.nextField > 3)
                    f.fieldsDone = true;
            }
        } else {
            descriptionLines(f);
            f.fieldsDone = true;
            ++f.objectIndex;
        }
        commitPending(f);
    }

    // A completed group of a vendor or other message: its line, then the header-field lines.
    void plainGroup(LaneFrame &f)
    {
        if (!groupComplete(f))
            return;
        f.unconsumed += 8;
        group(f);
        commit(f);
        for (int i = 0; i < f.lineCount; ++i) {
            if (!f.fieldsDone)
                headerLine(f, i);
            commitPending(f);
        }
        f.fieldsDone = true;
    }

    void frameEnd(LaneFrame &f)
    {
        if (f.remainder) {
            const int k = f.count - f.offset;
            char no[64];
            const int noLength = int(byteRange(no, k - f.remainder, k - 1) - no);
            char data[128];
            const int dataLength = int(hexValues(data, f.bytes + f.count - f.remainder, f.remainder, true) - data);
            text(f, kNo, no, noLength);
            text(f, kDataColumn, data, dataLength);
            commit(f);
            f.unconsumed += f.remainder;
        }
        descriptionLines(f);
        // A frame's header fields are written once: IDLE records between frames repeat none.
        f.fieldsDone = true;
        f.count = 0;
        f.headerCount = 0;
        f.remainder = 0;
    }
};

} // namespace

void VoUFCS::BuildReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    CloseReport();
    const int64_t records = LineCodes(0).Count() + LineCodes(1).Count();
    ReportWriter w;
    if (w.Open(cfg, records - 2, false))
        writeReport(cfg, w);
    KeepReport(w.Finish());
}

void VoUFCS::writeReport(_PLUGINCFG *cfg, ReportWriter &w)
{
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, kTitles[c]);
    for (int i = 0; i < 16; ++i)
        w.SetColorPair(i, CColorPicker::GetTextColor(i), CColorPicker::GetColor(i));
    w.WriteHeader();
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, 2);
    const int64_t count[2] = {LineCodes(0).Count(), LineCodes(1).Count()};
    const int32_t limits[2] = {int32_t(std::min<int64_t>(count[0], INT32_MAX)), int32_t(std::min<int64_t>(count[1], INT32_MAX))};
    w.SetLanes(false, 2, limits);
    int32_t defaults[ReportWriter::kColumns];
    for (int32_t &d : defaults)
        d = 2;
    w.SetLaneDefaults(0, defaults);
    w.SetLaneDefaults(1, defaults);

    auto *lanes = new LaneFrame[2];
    for (int i = 0; i < 2; ++i) {
        lanes[i].name = LineName(cfg, i);
        lanes[i].pair = LineColour(cfg, i);
    }
    Builder b{cfg, w, {}};
    int32_t next[2] = {0, 0};
    // Records the stores' views hold are read from them straight.
    const uint32_t *codes[2];
    const int64_t *positions[2];
    int64_t direct[2];
    for (int lane = 0; lane < 2; ++lane) {
        int64_t c = 0, p = 0;
        codes[lane] = LineCodes(lane).DirectView(&c);
        positions[lane] = LinePositions(lane).DirectView(&p);
        direct[lane] = std::min(c, p);
    }
    auto positionAt = [&](int lane, int64_t i) {
        return i < direct[lane] ? positions[lane][i] : LinePositions(lane).Get(i);
    };
    // The earliest clock a lane may still commit a line with: its open frame's SYNC, else its
    // next record's position. The lane whose horizon is the earlier goes on (lane 0 at equal
    // ones), so that every line it commits is older than anything the other lane may still
    // commit: a frame that commits its lines only at its end is not overtaken by a later frame of
    // the other line, and a lane whose few line slots fill writes out only lines already in order.
    auto horizon = [&](int lane) -> int64_t {
        if (lanes[lane].inFrame)
            return lanes[lane].clock;
        return next[lane] < limits[lane] ? positionAt(lane, next[lane]) : INT64_MAX - 1;
    };
    while ((next[0] < limits[0] || next[1] < limits[1]) && !PluginStopRequested(cfg)) {
        bool granted = false;
        for (int lane = 0; lane < 2; ++lane) {
            if (next[lane] >= limits[lane])
                continue;
            const int64_t mine = horizon(lane), other = horizon(1 - lane);
            if (mine > other || (mine == other && lane == 1 && next[0] < limits[0]))
                continue;
            if (!w.LaneGate(lane, &next[lane], other + 1))
                continue;
            granted = true;
            const int64_t i = next[lane] - 1;
            const uint32_t code = i < direct[lane] ? codes[lane][i] : LineCodes(lane).Get(i);
            const int64_t position = positionAt(lane, i);
            b.handle(lanes[lane], code, position);
        }
        if (!granted)
            break;
    }
    w.FlushLanes();
    delete[] lanes;
}
