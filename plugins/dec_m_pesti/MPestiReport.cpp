// The M-PESTI report: one line per command, break and checksum, one per payload part (or one per
// field line with "Detail Report"), the virtual-wire bytes eight to a line.
#include "plugins/dec_m_pesti/MPestiDecoder.h"
#include "plugins/dec_m_pesti/MPestiFieldText.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstdio>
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
        for (uint32_t v = 0; v < 256; ++v)
            m_byteTexts[v] = MPestiDecoder::ByteText(cfg, v);
    }

    void Record(uint32_t code, int64_t position);
    void Finish() { closePart(); }

private:
    void line(int pair, int64_t clock)
    {
        m_w.SetClock(clock);
        m_w.SetColumnsColor(0, 3, pair);
    }
    // A written line leaves its columns unset (the next line shows only what it sets), so the
    // columns need no clearing between lines; every setter marks the line pending.
    void flush()
    {
        m_w.FlushLine();
        m_w.SetColumnsColor(0, 3, kPlainPair);
    }
    void fixedLine(int pair, int64_t clock, const char *title, const std::string &value = std::string())
    {
        line(pair, clock);
        m_w.SetColumnText(kPayloadColumn, title);
        if (!value.empty())
            m_w.SetColumnText(kDataColumn, value.c_str());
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
    // The collected bytes' texts, joined by spaces, and how many.
    std::string m_collected;
    int m_collectedCount = 0;
    // Descriptions by part, index, value and the context they read: a payload repeats them.
    std::unordered_map<uint32_t, Description> m_descriptions;
    int m_padding = 0;
    int64_t m_paddingClock = 0;
};

void MPestiReportWalk::writeCollected()
{
    if (m_collectedCount == 0)
        return;
    m_w.SetColumnText(kDataColumn, m_collected.c_str());
    flush();
    m_collected.clear();
    m_collectedCount = 0;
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
        m_w.SetColumnColor(kInformationColumn, kFailPair);
        m_w.SetColumnText(kInformationColumn, kOpen[int(m_part)]);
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
    auto found = m_descriptions.find(key);
    if (found != m_descriptions.end())
        return found->second;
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
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return m_descriptions.emplace(key, std::move(d)).first->second;
}

void MPestiReportWalk::describe(Part p, int index, uint32_t value)
{
    const Description &d = description(p, index, value);
    m_w.SetColumnText(kDataColumn, m_byteTexts[value & 0xFF].c_str());
    if (!d.ok) {
        flush();
        return;
    }
    for (const std::string &one : d.lines) {
        m_w.SetColumnText(kInformationColumn, one.c_str());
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
        m_w.SetColumnText(kPayloadColumn, kTitles[int(p)]);
    }
    const int index = m_partIndex++;
    if (m_detail && (!vw || index == 0)) {
        m_w.SetClock(position);
        describe(p, index, value);
    } else {
        if (m_collectedCount++)
            m_collected += ' ';
        m_collected += m_byteTexts[value & 0xFF];
        if (vw && m_collectedCount == 8)
            writeCollected();
    }
    if (m_partIndex >= partSize(p))
        closePart();
}

void MPestiReportWalk::Record(uint32_t code, int64_t position)
{
    const uint32_t kind = KindOf(code);
    const std::string &value = m_byteTexts[ValueOf(code) & 0xFF];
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
        m_w.SetColumnColor(kDataColumn, kDataPair);
        m_w.SetColumnText(kDataColumn, value.c_str());
        flush();
        break;
    case kUnknown:
        m_w.SetClock(position);
        m_w.SetColumnColor(kDataColumn, kFailPair);
        m_w.SetColumnColor(kInformationColumn, kFailPair);
        m_w.SetColumnText(kDataColumn, value.c_str());
        m_w.SetColumnText(kInformationColumn, "Unknown Byte");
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
            m_w.SetColumnText(kPayloadColumn, "Padding");
            m_w.SetColumnText(kInformationColumn, count);
            flush();
            m_padding = 0;
        }
        const bool passed = kind == kChecksumPassed;
        line(passed ? kPassPair : kFailPair, position);
        m_w.SetColumnText(kPayloadColumn, "Checksum");
        m_w.SetColumnText(kDataColumn, value.c_str());
        m_w.SetColumnText(kInformationColumn, passed ? "Pass" : "Fail");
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
    ReportWalk::ForEachRecord(
        cfg, 1, [&] { return std::min(codes.Count(), positions.Count()); },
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
