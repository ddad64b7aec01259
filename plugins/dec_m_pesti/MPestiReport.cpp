// The M-PESTI report: one line per command, break and checksum, one per payload part (or one per
// field line with "Detail Report"), the virtual-wire bytes eight to a line.
#include "plugins/dec_m_pesti/MPestiDecoder.h"
#include "plugins/dec_m_pesti/MPestiFieldText.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/PlainCellText.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

using namespace MPestiRecord;

namespace {

enum Column { kPayloadColumn, kDataColumn, kInformationColumn };
// Colour pairs: 0..5 the colour rows, then data, checksum passed, unknown or failed, plain lines.
constexpr int kDataPair = 6, kPassPair = 7, kFailPair = 8, kPlainPair = 9;

// A payload part the report is gathering: a header, one end-point descriptor, the destination
// wires, or the virtual-wire bytes of one direction.
enum class Part { kNone, kHeader, kEndPoint, kDstWire, kVwOutput, kVwInput };

class MPestiReportWalk
{
public:
    MPestiReportWalk(_PLUGINCFG *cfg, ReportWriter &w) : m_cfg(cfg), m_w(w), m_detail(MPesti::DetailReport(cfg))
    {
        // The radix and the flags hold for the whole report: each byte's text is formatted once.
        for (uint32_t v = 0; v < 256; ++v) {
            m_byteTexts[v] = MPestiDecoder::ByteText(cfg, v);
            m_bytePlain[v] = PlainCellText(m_byteTexts[v]);
        }
    }

    void Record(uint32_t code, int64_t position);
    void Finish() { closePart(); }

private:
    void line(int pair, int64_t clock)
    {
        m_w.SetClock(clock);
        colour(pair);
    }
    // The columns' pair for the next line; plain again after it (flush).
    void colour(int pair)
    {
        m_w.SetColumnsColor(0, 3, pair);
        m_coloured = pair != kPlainPair;
    }
    void colour(int column, int pair)
    {
        m_w.SetColumnColor(column, pair);
        m_coloured = true;
    }
    // A written line leaves its columns unset (the next line shows only what it sets), so the
    // columns need no clearing between lines; every setter marks the line pending.
    void flush()
    {
        m_w.FlushLine();
        if (m_coloured)
            colour(kPlainPair);
    }
    // A text that is kept plain (PlainCellText) goes in without its bytes being looked at.
    void text(int column, const std::string &t, bool plain)
    {
        if (plain)
            m_w.SetColumnPlain(column, t.data(), int(t.size()));
        else
            m_w.SetColumnText(column, t.c_str());
    }
    // One of the report's own titles, none of which needs escaping.
    void title(int column, const char *t) { m_w.SetColumnPlain(column, t, int(std::strlen(t))); }
    void byteText(int column, uint32_t value) { text(column, m_byteTexts[value & 0xFF], m_bytePlain[value & 0xFF]); }
    void fixedLine(int pair, int64_t clock, const char *t, int value = -1)
    {
        line(pair, clock);
        title(kPayloadColumn, t);
        if (value >= 0 && !m_byteTexts[value].empty())
            byteText(kDataColumn, uint32_t(value));
        flush();
    }
    // Bytes a part holds, and the part a kind belongs to.
    int partSize(Part p) const
    {
        switch (p) {
        case Part::kHeader: return 12;
        case Part::kEndPoint: return 5;
        case Part::kDstWire: return 2;
        case Part::kVwOutput: return MPesti::OutputBytes(m_cfg);
        case Part::kVwInput: return MPesti::InputBytes(m_cfg);
        default: return 0;
        }
    }
    void partByte(Part p, uint32_t value, int64_t position);
    // A field description's lines, and whether it had any: what describe writes for one byte.
    struct Description {
        bool ok = false;
        std::vector<std::string> lines;
        std::vector<char> plain; // of each line: PlainCellText
    };
    const Description &description(Part p, int index, uint32_t value);
    void describe(Part p, int index, uint32_t value);
    void writeCollected();
    void closePart();

    _PLUGINCFG *m_cfg;
    ReportWriter &m_w;
    const bool m_detail;
    MPestiPacketContext m_context;
    Part m_part = Part::kNone;
    int m_partIndex = 0;          // bytes of the open part so far
    std::string m_byteTexts[256];
    bool m_bytePlain[256];
    // The collected bytes' texts, joined by spaces, how many, and whether all were plain.
    std::string m_collected;
    int m_collectedCount = 0;
    bool m_collectedPlain = true;
    // Descriptions by part, index, value and the context they read: a payload repeats them.
    std::unordered_map<uint32_t, Description> m_descriptions;
    // Those of an index below kSlotIndexes: a slot a key (the part, the index, the context's two
    // bits and the byte) names the description's place in m_slotted, -1 not made yet.
    static constexpr int kSlotIndexes = 12;
    static constexpr size_t kSlots = size_t(6) * kSlotIndexes << 10;
    std::vector<int32_t> m_slots;
    std::deque<Description> m_slotted;
    int m_padding = 0;
    int64_t m_paddingClock = 0;
    // A column's pair is other than the plain one (the walk starts with all plain).
    bool m_coloured = false;
};

void MPestiReportWalk::writeCollected()
{
    if (m_collectedCount == 0)
        return;
    text(kDataColumn, m_collected, m_collectedPlain);
    flush();
    m_collected.clear();
    m_collectedCount = 0;
    m_collectedPlain = true;
}

// Writes what the open part collected; a part that did not get all its bytes (cut short by
// another record or by the end of the capture) says so.
void MPestiReportWalk::closePart()
{
    if (m_part == Part::kNone)
        return;
    const bool complete = m_partIndex >= partSize(m_part);
    writeCollected();
    if (!complete) {
        static const char *const kOpen[] = {"", "Uncomplete Header", "Uncomplete Endpoint Descriptor",
                                            "Uncomplete Destination Wire Descriptor", "Uncomplete Virtual Wire Output",
                                            "Uncomplete Virtual Wire Input"};
        colour(kInformationColumn, kFailPair);
        title(kInformationColumn, kOpen[int(m_part)]);
        flush();
    }
    m_part = Part::kNone;
    m_partIndex = 0;
}

// The texts read the context only as whether the device class is 0 and whether the lane width
// is x8 (4); the key holds those two and the byte. Header byte 1 and end-point byte 2 set the
// context whether or not their description was made before.
const MPestiReportWalk::Description &MPestiReportWalk::description(Part p, int index, uint32_t value)
{
    value &= 0xFF;
    const uint32_t key = uint32_t(p) << 20 | uint32_t(index & 0xFF) << 12 | (m_context.deviceClass != 0) << 9 |
                         (m_context.laneWidth == 4) << 8 | value;
    if (p == Part::kHeader && index == 1)
        m_context.deviceClass = value;
    if (p == Part::kEndPoint && index == 2)
        m_context.laneWidth = value >> 5;
    // The parts' described bytes have an index below 12: their keys go straight to a slot.
    const bool slotted = (index & 0xFF) < kSlotIndexes;
    const size_t slot = (size_t(p) * kSlotIndexes + size_t(index & 0xFF)) << 10 | (key & 0x3FF);
    if (slotted) {
        if (m_slots.empty())
            m_slots.assign(kSlots, -1);
        if (m_slots[slot] >= 0)
            return m_slotted[size_t(m_slots[slot])];
    } else {
        auto found = m_descriptions.find(key);
        if (found != m_descriptions.end())
            return found->second;
    }
    // The field texts are made from a copy of the context as it was before this byte.
    MPestiPacketContext context;
    context.deviceClass = (key >> 9 & 1) ? 1 : 0;
    context.laneWidth = (key >> 8 & 1) ? 4 : 0;
    std::string text;
    bool ok = false;
    switch (p) {
    case Part::kHeader: ok = MPestiFieldText::Header(index, value, context, &text); break;
    case Part::kEndPoint: ok = MPestiFieldText::EndPoint(index, value, context, &text); break;
    case Part::kDstWire: ok = MPestiFieldText::DstWire(index, value, &text); break;
    case Part::kVwOutput: ok = MPestiFieldText::VwOutput(value, context, &text); break;
    case Part::kVwInput: ok = MPestiFieldText::VwInput(value, context, &text); break;
    default: break;
    }
    Description d;
    d.ok = ok && !text.empty();
    size_t from = 0;
    while (d.ok && from < text.size()) {
        const size_t end = text.find('\n', from);
        d.lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        d.plain.push_back(PlainCellText(d.lines.back()));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    if (slotted) {
        m_slots[slot] = int32_t(m_slotted.size());
        m_slotted.push_back(std::move(d));
        return m_slotted.back();
    }
    return m_descriptions.emplace(key, std::move(d)).first->second;
}

void MPestiReportWalk::describe(Part p, int index, uint32_t value)
{
    const Description &d = description(p, index, value);
    byteText(kDataColumn, value);
    if (!d.ok) {
        flush();
        return;
    }
    for (size_t k = 0; k < d.lines.size(); ++k) {
        text(kInformationColumn, d.lines[k], d.plain[k] != 0);
        flush();
    }
}

void MPestiReportWalk::partByte(Part p, uint32_t value, int64_t position)
{
    if (m_part != p || m_partIndex >= partSize(p))
        closePart();
    const bool vw = p == Part::kVwOutput || p == Part::kVwInput;
    if (m_part == Part::kNone) {
        static const char *const kTitles[] = {"", "Header", "EndPoint Descriptor", "Destination Wire Descriptor",
                                              "Virtual Wire Output", "Virtual Wire Input"};
        const int pair = p == Part::kHeader     ? MPesti::kHeaderRow
                         : p == Part::kEndPoint ? MPesti::kEndPointRow
                         : p == Part::kDstWire  ? MPesti::kDstWireRow
                         : p == Part::kVwOutput ? MPesti::kTargetRow
                                                : MPesti::kInitiatorRow;
        m_part = p;
        m_partIndex = 0;
        line(pair, position);
        title(kPayloadColumn, kTitles[int(p)]);
    }
    const int index = m_partIndex++;
    if (m_detail && (!vw || index == 0)) {
        m_w.SetClock(position);
        describe(p, index, value);
    } else {
        if (m_collectedCount++)
            m_collected += ' ';
        m_collected += m_byteTexts[value & 0xFF];
        m_collectedPlain = m_collectedPlain && m_bytePlain[value & 0xFF];
        if (vw && m_collectedCount == 8)
            writeCollected();
    }
    if (m_partIndex >= partSize(p))
        closePart();
}

void MPestiReportWalk::Record(uint32_t code, int64_t position)
{
    const uint32_t kind = KindOf(code);
    const int value = int(ValueOf(code) & 0xFF);
    Part p = Part::kNone;
    switch (kind) {
    case kHeader: p = Part::kHeader; break;
    case kEndPoint: p = Part::kEndPoint; break;
    case kDstWire: p = Part::kDstWire; break;
    case kVwOutput: p = Part::kVwOutput; break;
    case kVwInput: p = Part::kVwInput; break;
    case kIdle: return;
    default: break;
    }
    if (p != Part::kNone) {
        partByte(p, ValueOf(code), position);
        return;
    }
    closePart();
    switch (kind) {
    case kInitiatorBreak: fixedLine(MPesti::kTargetRow, position, "Initiator Break"); break;
    case kBroadcast: fixedLine(MPesti::kInitiatorRow, position, "Broadcast"); break;
    case kPowerBreak: fixedLine(MPesti::kInitiatorRow, position, "PWR_BRK"); break;
    case kRequest: fixedLine(MPesti::kInitiatorRow, position, "Request Cmd", value); break;
    case kVwCommand: fixedLine(MPesti::kInitiatorRow, position, "Virtual Wire Command", value); break;
    case kData:
        m_w.SetClock(position);
        colour(kDataColumn, kDataPair);
        byteText(kDataColumn, uint32_t(value));
        flush();
        break;
    case kUnknown:
        m_w.SetClock(position);
        colour(kDataColumn, kFailPair);
        colour(kInformationColumn, kFailPair);
        byteText(kDataColumn, uint32_t(value));
        title(kInformationColumn, "Unknown Byte");
        flush();
        break;
    case kPadding:
        if (m_padding++ == 0)
            m_paddingClock = position;
        break;
    case kChecksumPassed:
    case kChecksumFailed: {
        if (m_padding) {
            char count[48];
            std::snprintf(count, sizeof count, "Padding (x%d)", m_padding);
            line(MPesti::kPaddingRow, m_paddingClock);
            title(kPayloadColumn, "Padding");
            title(kInformationColumn, count);
            flush();
            m_padding = 0;
        }
        const bool passed = kind == kChecksumPassed;
        line(passed ? kPassPair : kFailPair, position);
        title(kPayloadColumn, "Checksum");
        byteText(kDataColumn, uint32_t(value));
        title(kInformationColumn, passed ? "Pass" : "Fail");
        flush();
        break;
    }
    default: break;
    }
}

} // namespace

void MPestiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false))
        writeReport(w, cfg);
    KeepReport(w.Finish());
}

void MPestiDecoder::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    for (int p = 0; p < 6; ++p) {
        const int index = MPesti::ColourRow(cfg, MPesti::Colour(p));
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    const int fixed[4] = {MPesti::kDataIndex, MPesti::kPassIndex, MPesti::kUnknownIndex, MPesti::kLineIndex};
    for (int k = 0; k < 4; ++k)
        w.SetColorPair(kDataPair + k, CColorPicker::GetTextColor(fixed[k]), CColorPicker::GetColor(fixed[k]));
    static const char *const columns[3] = {"Payload", "Data (h)", "Information"};
    for (int c = 0; c < 3; ++c)
        w.SetColumnName(c, columns[c]);
    w.WriteHeader();
    w.SetColumnsColor(0, 3, kPlainPair);
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    // Every record but the end sentinel.
    const int64_t walked = std::max<int64_t>(0, std::min(codes.Count(), positions.Count()) - 1);
    const int64_t q = std::max<int64_t>(1, (walked / 1000) * 4);
    MPestiReportWalk walk(cfg, w);
    // 500 + i / q, counted on as i steps from 0 rather than divided out at every record.
    int64_t step = 0, stepEnd = q;
    // Without the host's continuation word no record arrives during the walk: the count is read once.
    const int64_t settled = cfg->u64Continue == 0 ? std::min(codes.Count(), positions.Count()) : -1;
    ReportWalk::ForEachRecord(
        cfg, 1, [&] { return settled >= 0 ? settled : std::min(codes.Count(), positions.Count()); },
        [&](int64_t i) {
            while (i >= stepEnd) {
                ++step;
                stepEnd += q;
            }
            PluginStoreProgress(cfg, int32_t(500 + step));
            walk.Record(codes.Get(i), positions.Get(i));
            return true;
        });
    walk.Finish();
}

int64_t MPestiDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return std::max<int64_t>(0, Positions().Count() - 1);
}
