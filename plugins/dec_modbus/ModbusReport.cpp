// The Modbus report: one lane a decoded line, merged in time order a frame at a time. ASCII lines
// show each field's characters and a hexadecimal dump of the raw characters, 16 characters a
// line; RTU lines show a frame's address, function, data and CRC, with "Adv. Report" the
// function's name and a line per register field.
#include "plugins/dec_modbus/ModbusDecoder.h"
#include "plugins/dec_modbus/ModbusSettings.h"
#include "plugins/dec_modbus/ModbusTables.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/PlainCellText.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

void ModbusDecoder::bindLanes(const _PLUGINCFG *cfg)
{
    const int lane = Modbus::PublishedLane(cfg);
    m_frames.UseLaneStores(lane, &Codes(), &Positions());
    m_frames.UseLaneStores(1 - lane, nullptr, nullptr);
}

int64_t ModbusDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // The other lane's records are read by the report only.
    const int other = 1 - Modbus::PublishedLane(cfg);
    m_frames.LaneCodes(other).Finish();
    m_frames.LanePositions(other).Finish();
    return PluginDecoder::PublishRecords(cfg, decoded);
}

void ModbusDecoder::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport)
        return;
    CloseReport();
    // Lines for the records of both lanes, the published one and the other.
    ReportWriter w;
    if (w.Open(cfg, m_frames.LaneCodes(0).Count() + m_frames.LaneCodes(1).Count(), false))
        WriteModbusReport(w, cfg, m_frames);
    KeepReport(w.Finish());
}

namespace {

constexpr int kNeutral = 7;
constexpr int kError = 14;
constexpr int kChecksumOk = 11;
constexpr int kEndOk = 0;
constexpr size_t kMaxFieldText = 246;
constexpr size_t kMaxRtuData = 236;
constexpr size_t kMaxFrameBytes = 2048;
enum State { kTx = 0, kRx = 1 };

bool hasError(uint32_t code) { return code & VoModbus::kErrorBits; }
char shown(uint32_t character) { return character >= 0x20 && character <= 0x7E ? char(character) : '.'; }
// "XX", and the error mark after it when the record has an error.
void appendHex(std::string &text, uint32_t value, uint32_t code = 0)
{
    static const char digits[] = "0123456789ABCDEF";
    text += digits[(value >> 4) & 0xF];
    text += digits[value & 0xF];
    if (hasError(code))
        text += '*';
}
// The same and a blank: a byte of a list.
void appendByte(std::string &text, uint32_t value, uint32_t code = 0)
{
    appendHex(text, value, code);
    text += ' ';
}
std::string hexByte(uint32_t value, uint32_t code)
{
    std::string text;
    appendHex(text, value, code);
    return text;
}

// What the builder keeps of each lane.
struct Lane {
    CodeStore *codes = nullptr;
    PositionStore *positions = nullptr;
    int64_t next = 0;        // read index
    bool rangeEnd = false;   // its record at the range end was taken
    std::string field;       // the field being shown
    bool pairError = false;  // the first character of the pair had an error
    std::string raw;         // ASCII: the raw characters of the line
    std::string crc;         // RTU: the CRC bytes
    uint32_t function = 0;
    std::vector<uint8_t> data; // RTU: the frame's data bytes (the first 2048)
    int64_t dataCount = 0;
    int64_t frameStart = 0;
    bool open = false;
    State state = kTx;       // the frame's state (a shared line's is by the frame gap)

    bool Left() const { return !rangeEnd && next < codes->Count(); }
};

class Builder
{
public:
    Builder(ReportWriter &w, _PLUGINCFG *cfg, VoModbus &frames) : m_w(w), m_cfg(cfg), m_frames(frames)
    {
        using namespace Modbus;
        m_lanes = LaneCount(cfg);
        m_shared = SharedLine(cfg);
        m_ascii = Ascii(cfg);
        m_advanced = AdvancedReport(cfg);
        m_info = InformationColumn(cfg);
        m_txRx = ColourIndex(cfg, kTxRxColour);
        m_address = ColourIndex(cfg, kAddressColour);
        m_functionColour = ColourIndex(cfg, kFunctionColour);
        m_dataColour = ColourIndex(cfg, kDataColour);
        m_header = ColourIndex(cfg, kHeaderColour);
        m_gap = double(FrameGapMs(cfg)) * double(cfg->u64SampleRate) / 1000.0;
        for (int i = 0; i < 2; ++i) {
            m_lane[i].codes = &frames.LaneCodes(i);
            m_lane[i].positions = &frames.LanePositions(i);
            m_lane[i].state = i == 0 ? kTx : kRx;
        }
    }

    void Run()
    {
        const std::vector<std::string> titles = Modbus::ColumnTitles(m_cfg);
        for (size_t c = 0; c < titles.size(); ++c)
            m_w.SetColumnName(int(c), titles[c].c_str());
        const int32_t counts[2] = {int32_t(m_lane[0].codes->Count()), int32_t(m_lane[1].codes->Count())};
        m_w.SetLanes(false, m_lanes, counts);
        for (int k = 0; k < 16; ++k)
            m_w.SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
        m_w.WriteHeader();
        if (m_lanes > 1) {
            // Every column of a lane's new line starts neutral, as a single line's do.
            std::vector<int32_t> neutral(ReportWriter::kColumns, kNeutral);
            for (int i = 0; i < m_lanes; ++i)
                m_w.SetLaneDefaults(i, neutral.data());
        }
        formatLines(counts);
        mergeLoop();
        // A frame that the capture's end cut before its end of its own.
        for (int i = 0; i < m_lanes && !PluginStopRequested(m_cfg); ++i)
            if (m_lane[i].open) {
                if (m_lanes > 1)
                    m_w.SetLaneTime(i, m_lane[i].frameStart);
                closeFrame(i, m_lane[i], m_lane[i].frameStart);
            }
        m_w.FlushLanes();
    }

private:
    void formatLines(const int32_t *counts)
    {
        const UartFrameParams &f = m_frames.Format();
        if (f.score == kUartNoFormat)
            return;
        static const char kParity[] = {'N', 'O', 'E', 'M', 'S'};
        const int parity = f.parity >= 0 && f.parity <= 4 ? int(f.parity) : 0;
        char format[96];
        // The stop bits with their fraction when they have one, in the C locale.
        const std::string stop = f.stopBits != std::floor(f.stopBits) ? FormatFixed(f.stopBits, 1)
                                                                       : std::to_string(int(f.stopBits));
        // A rate detected at an extreme sample rate may lie past any int.
        std::snprintf(format, sizeof format, "Baud rate: %lldbps, %c-%d-%s", (long long)TruncToInt64(f.bitRate),
                      kParity[parity], int(f.dataBits), stop.c_str());
        if (m_lanes == 1) {
            if (counts[0] < 3)
                return;
            m_w.SetClock(0);
            for (int c = 0; c <= m_info; ++c)
                m_w.SetColumnColor(c, kNeutral);
            m_w.SetColumnText(m_info, format);
            m_w.FlushLine();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (counts[i] < 3)
                continue;
            const std::string text = std::string(i == 0 ? "Tx " : "Rx ") + format;
            m_w.SetLaneTime(i, 0);
            m_w.SetLaneClock(0);
            for (int c = 0; c <= m_info; ++c)
                m_w.SetLaneColumnColor(c, kNeutral);
            m_w.SetLaneColumnText(m_info, text.c_str());
            m_w.EndLaneLine();
        }
    }

    // A frame at a time from the lane whose next record is the earliest.
    void mergeLoop()
    {
        for (;;) {
            if (PluginStopRequested(m_cfg))
                return;
            int chosen = -1;
            if (m_active >= 0 && m_lane[m_active].Left()) {
                chosen = m_active;
            } else {
                m_active = -1;
                for (int i = 0; i < m_lanes; ++i) {
                    if (!m_lane[i].Left())
                        continue;
                    if (chosen < 0 || m_lane[i].positions->Get(m_lane[i].next) <
                                          m_lane[chosen].positions->Get(m_lane[chosen].next))
                        chosen = i;
                }
                if (chosen < 0)
                    return;
                m_active = chosen;
            }
            take(chosen);
        }
    }

    void take(int index)
    {
        Lane &lane = m_lane[index];
        const int64_t position = lane.positions->Get(lane.next);
        if (position == m_frames.RangeEnd())
            lane.rangeEnd = true;
        if (m_lanes > 1)
            m_w.SetLaneTime(index, position);
        const uint32_t code = lane.codes->Get(lane.next);
        if (m_ascii)
            asciiRecord(index, lane, code, position);
        else
            rtuRecord(index, lane, code, position);
        ++lane.next;
    }

    void cell(int column, int pair, const std::string &text)
    {
        m_w.SetLaneColumnColor(column, pair);
        // A single line takes a text the writer copies as it is without looking at its bytes.
        if (m_lanes == 1 && PlainCellText(text))
            m_w.SetColumnPlain(column, text.data(), int(text.size()));
        else
            m_w.SetLaneColumnText(column, text.c_str());
    }
    // The colour of a field: its own, or the error colour when a character of it has an error.
    static int pairColour(bool error, int colour) { return error ? kError : colour; }

    void asciiRecord(int index, Lane &lane, uint32_t code, int64_t position)
    {
        const uint32_t kind = VoModbus::KindOf(code);
        if (kind == VoModbus::kSeparator) {
            m_frameEnded = false;
            return;
        }
        const uint32_t character = code & 0xFF;
        const bool error = hasError(code);
        // A line's time is its first character's.
        if (m_characters == 0)
            m_w.SetLaneClock(position);
        auto first = [&](int column, int colour) {
            lane.field.assign(1, shown(character));
            lane.pairError = error;
            cell(column, pairColour(error, colour), lane.field);
        };
        auto second = [&](int column, int colour) {
            lane.field += shown(character);
            cell(column, pairColour(error || lane.pairError, colour), lane.field);
        };
        switch (kind) {
        case VoModbus::kHeader1:
            lane.raw.clear();
            cell(m_info, kNeutral, "");
            cell(0, m_header, index == 0 ? "Tx" : "Rx");
            first(1, m_header);
            break;
        case VoModbus::kHeader2: second(1, m_header); break;
        case VoModbus::kAddress1: first(2, m_address); break;
        case VoModbus::kAddress2: second(2, m_address); break;
        case VoModbus::kFunction1: first(3, m_functionColour); break;
        case VoModbus::kFunction2: second(3, m_functionColour); break;
        case VoModbus::kCount1: first(4, m_functionColour); break;
        case VoModbus::kCount2:
            second(4, m_functionColour);
            lane.field.clear();
            break;
        case VoModbus::kDataByte:
            if (lane.field.size() < kMaxFieldText)
                lane.field += shown(character);
            else if (lane.field.size() == kMaxFieldText)
                lane.field += "...";
            cell(5, pairColour(error, m_dataColour), lane.field);
            break;
        case VoModbus::kLrc1: first(6, kChecksumOk); break;
        case VoModbus::kLrc2: second(6, kChecksumOk); break;
        case VoModbus::kEnd1: first(7, kEndOk); break;
        case VoModbus::kEnd2:
            second(7, kEndOk);
            m_frameEnded = true;
            break;
        default: break;
        }
        appendByte(lane.raw, character, code);
        ++m_characters;
        if (m_characters % 16 == 0 || kind == VoModbus::kEnd2) {
            cell(8, kNeutral, lane.raw);
            m_w.EndLaneLine();
            m_active = -1;
            lane.raw.clear();
            m_characters = 0;
        }
    }

    void rtuRecord(int index, Lane &lane, uint32_t code, int64_t position)
    {
        const uint32_t kind = VoModbus::KindOf(code);
        const uint32_t value = code & 0xFF;
        switch (kind) {
        case VoModbus::kAddress1: {
            // A frame still open (one that had no end of its own) ends here.
            if (lane.open)
                closeFrame(index, lane, position);
            cell(m_info, kNeutral, "");
            lane.frameStart = position;
            lane.open = true;
            m_w.SetLaneClock(position);
            if (m_shared) {
                lane.state = double(position - m_lastFrameEnd) > m_gap ? kTx : m_nextState;
                m_nextState = lane.state == kTx ? kRx : kTx;
            }
            cell(0, m_txRx, lane.state == kTx ? "Tx" : "Rx");
            cell(1, m_address, hexByte(value, code));
            lane.function = 0;
            lane.dataCount = 0;
            lane.data.clear();
            break;
        }
        case VoModbus::kFunction1:
            lane.function = value;
            cell(2, m_functionColour, hexByte(value, code));
            lane.field.clear();
            break;
        case VoModbus::kDataByte: {
            if (lane.field.size() < kMaxRtuData)
                appendByte(lane.field, value, code);
            else if (lane.field.size() < kMaxFieldText)
                lane.field += "...";
            cell(3, m_dataColour, lane.field);
            if (lane.data.size() < kMaxFrameBytes)
                lane.data.push_back(uint8_t(value));
            ++lane.dataCount;
            lane.open = true;
            if (code & VoModbus::kLastData) {
                // Without the CRC check the last data byte ends the frame as a second CRC byte does.
                m_frameEnded = true;
                closeFrame(index, lane, lane.frameStart);
                lane.field.clear();
                lane.crc.clear();
            } else if (lane.dataCount % 16 == 0) {
                // A long frame goes on over further lines; its field lines follow its end.
                if (m_advanced)
                    informationName(lane);
                m_w.EndLaneLine();
                // A lane's next line starts with no time of its own; a single line keeps its.
                if (m_lanes > 1)
                    m_w.SetLaneClock(lane.frameStart);
                lane.field.clear();
                lane.crc.clear();
            }
            break;
        }
        case VoModbus::kCrc1:
            lane.pairError = hasError(code);
            appendByte(lane.crc, value, code);
            cell(4, pairColour(lane.pairError, kChecksumOk), lane.crc);
            break;
        case VoModbus::kCrc2:
            appendByte(lane.crc, value, code);
            cell(4, pairColour(hasError(code) || lane.pairError, kChecksumOk), lane.crc);
            lane.crc.clear();
            m_frameEnded = true;
            closeFrame(index, lane, lane.frameStart);
            break;
        case VoModbus::kSeparator:
            if (m_frameEnded) {
                m_lastFrameEnd = position;
                m_frameEnded = false;
            }
            if (!lane.open)
                m_active = -1;
            break;
        default: break;
        }
    }

    void informationName(const Lane &lane)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s(%02X)", Modbus::FunctionName(lane.function), lane.function & 0xFF);
        m_w.SetLaneColumnText(m_info, text);
    }

    void closeFrame(int index, Lane &lane, int64_t stamp)
    {
        if (m_advanced) {
            informationName(lane);
            m_w.EndLaneLine();
            const int direction = m_shared ? int(lane.state) : index;
            writeFieldLines(direction, stamp, lane.function, lane.data);
        } else {
            m_w.EndLaneLine();
        }
        lane.open = false;
    }

    void writeFieldLines(int direction, int64_t stamp, uint32_t function, const std::vector<uint8_t> &data)
    {
        const Modbus::Field *fields = Modbus::FieldsOf(direction, function);
        if (!fields)
            return;
        const int64_t count = int64_t(data.size());
        int64_t i = 0;
        for (const Modbus::Field *f = fields; f->name; ++f) {
            char head[96];
            std::snprintf(head, sizeof head, "[%d]%s= ", int(i), f->name);
            std::string text = head;
            if (f->length == Modbus::kRest) {
                int listed = 0;
                for (int64_t k = i; k < count && listed < 8; ++k, ++listed)
                    appendByte(text, data[size_t(k)]);
                if (listed > 0)
                    fieldLine(stamp, text);
                return;
            }
            for (int k = 0; k < f->length; ++k)
                if (i + k < count)
                    appendByte(text, data[size_t(i + k)]);
            if (i + f->length - 1 <= count)
                fieldLine(stamp, text);
            i += f->length;
        }
    }

    void fieldLine(int64_t stamp, const std::string &text)
    {
        m_w.SetLaneClock(stamp);
        m_w.SetLaneColumnText(m_info, text.c_str());
        m_w.EndLaneLine();
    }

    ReportWriter &m_w;
    _PLUGINCFG *m_cfg;
    VoModbus &m_frames;
    Lane m_lane[2];
    int m_lanes = 1;
    bool m_shared = false, m_ascii = false, m_advanced = false;
    int m_info = 5;
    int m_txRx = 0, m_address = 0, m_functionColour = 0, m_dataColour = 0, m_header = 0;
    double m_gap = 0;          // a shared line's frame gap in samples
    int m_active = -1;         // the lane whose frame is being reported
    int64_t m_characters = 0;  // ASCII: characters on the line so far
    bool m_frameEnded = false;
    int64_t m_lastFrameEnd = 0;
    State m_nextState = kTx;   // the state a shared line's next frame is handed
};

} // namespace

void WriteModbusReport(ReportWriter &w, _PLUGINCFG *cfg, VoModbus &frames)
{
    Builder(w, cfg, frames).Run();
}
