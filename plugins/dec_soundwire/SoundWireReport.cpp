// The SoundWire report: one block of lines per frame, built from the detail records (all the
// records of a frame share the position of its row 0).
#include "plugins/dec_soundwire/SoundWireSettings.h"
#include "plugins/dec_soundwire/SwRegisterTexts.h"
#include "plugins/dec_soundwire/VoSoundWire.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace SoundWire;

namespace {

const char *const kColumns[7] = {"OPCode",    "Sync",         "Control Word Information", "Slave State",
                                 "Reg. Data", "Payload Data", "Information"};

// One sample value of a frame. The field number packs bank, device, port and channel into one
// index, and joined marks a value already made from two codes.
struct Payload {
    uint32_t bank, device, port, channel, field, value;
    bool joined;
};
// One flow control record. The kind (0xA1 to 0xA3) decides which of the two low value bits are
// printed.
struct Flow {
    uint32_t portIndex, kind, value;
};
struct PortInfo {
    uint32_t hStart, hStop, rate;
};

// What the report keeps from frame to frame.
struct ReportState {
    // The three arrays are indexed by port: 2 banks of 12 devices with 16 ports each make 384.
    // Word length and flow control come from port header records and hold until the next header
    // for that port.
    uint32_t wordLength[384] = {};
    bool flowControlled[384] = {};
    bool flowShown[384] = {};
    bool haveFirst = false;
    // The first payload field met in the report. Each time it comes round again, the flow lines
    // may be shown once more for each port.
    uint32_t firstField = 0;
    bool havePrevious = false;
    // Compared across frames as well, so the audio format is printed when the port changes and not
    // again for each frame.
    uint32_t previousPort = 0;
};

// Collects the records of one frame until the position changes. A fresh object is made for each
// frame, and what must outlast it goes into the shared ReportState.
struct ReportFrame {
    ReportState *state = nullptr;
    std::vector<Payload> payload;
    std::vector<Flow> flows;
    std::vector<PortInfo> infos;
    bool used = false;
    uint32_t opcode = 0, preq = 0, ssp = 0, breq = 0, brel = 0;
    std::vector<uint32_t> reserved;
    std::vector<uint32_t> slaveStatus; // codes, in arrival order
    uint32_t devAddr = 0, regAddr = 0, regData = 0;
    uint32_t staticSync = 0, phySync = 0, dynamicSync = 0;
    uint32_t par = 0, nak = 0, ack = 0, cwEnd = 0;
    std::vector<uint32_t> rowWords;
    int rows = 0, columns = 0;

    // Sorts one code into the frame. Single values are overwritten by a later record of the same
    // kind, while reserved values, flows, port details, payload and slave states collect in
    // arrival order. The state pointer must be set first, because port headers and payload codes
    // go through it.
    void Add(uint32_t code)
    {
        used = true;
        const uint32_t kind = code >> 24, v = code & 0xFFFFFF;
        switch (kind) {
        case kPreq: preq = v; break;
        case kOpcode: opcode = v; break;
        case kSsp: ssp = v; break;
        case kBreq: breq = v; break;
        case kBrel: brel = v; break;
        case kStaticSync: staticSync = v; break;
        case kPhySync: phySync = v; break;
        case kDynamicSync: dynamicSync = v; break;
        case kDevAddr: devAddr = v; break;
        case kRegAddr: regAddr = v; break;
        case kRegData: regData = v; break;
        case kPar: par = v; break;
        case kNak: nak = v; break;
        case kAck: ack = v; break;
        case kCwEnd: cwEnd = v; break;
        case kReserved: reserved.push_back(v); break;
        case kPortHeader: {
            // The shift leaves 9 bits, up to 511, so the remainder keeps the index inside the 384
            // entries.
            const uint32_t index = (v >> 15) % 384;
            state->wordLength[index] = v & 0xFF;
            state->flowControlled[index] = v & 0x100;
            break;
        }
        case 0xA1:
        case 0xA2:
        case 0xA3: flows.push_back({(v >> 15) % 384, kind, v & 3}); break;
        default:
            if (kind >= 0x30 && kind <= 0x3F) {
                // The start is the low digit of the kind, the stop is the next hex digit and the
                // rate is the low 20 bits. Code 0x3170BB80 gives start 1, stop 7 and a rate of
                // 48000.
                infos.push_back({(code >> 24) & 0xF, (code >> 20) & 0xF, code & 0xFFFFF});
                break;
            }
            if (kind >= 0x20 && kind <= 0x2F) {
                // The field is 12 bits wide and takes in the low digit of the kind. Field 1683 is
                // 1 * 1536 + 1 * 128 + 2 * 8 + 3, which makes bank 1, device 1, port 2, channel 4
                // and port index 210.
                const uint32_t c = (code >> 16) & 0xFFF;
                const uint32_t portIndex = (c / 8) % 384;
                // The two codes of a wide sample make one value; a value already joined starts
                // the next sample of the same channel.
                if (!payload.empty() && payload.back().field == c && !payload.back().joined &&
                    state->wordLength[portIndex] > 16) {
                    // The first code holds the upper half: 0x0012 followed by 0x3456 becomes
                    // 0x123456. This relies on the port header having set the word length before
                    // the samples arrive.
                    payload.back().value = payload.back().value << 16 | (code & 0xFFFF);
                    payload.back().joined = true;
                    break;
                }
                payload.push_back({c / 1536, (c % 1536) / 128, (c / 8) % 16, c % 8 + 1, c, code & 0xFFFF, false});
                if (!state->haveFirst) {
                    state->haveFirst = true;
                    state->firstField = c;
                }
                break;
            }
            // Twelve states are enough for devices 0 to 11, and any further ones are dropped.
            // ping() prints the states when it finds exactly twelve.
            if (kind >= kSlaveStatFirst && kind <= kSlaveStatLast && slaveStatus.size() < 12)
                slaveStatus.push_back(code);
            break;
        }
    }
};

// The attribute lets the compiler check the arguments against the pattern at each call.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *pattern, ...)
{
    // A longer result is cut to 255 characters without notice.
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// The texts of a value that has few values, one for each: made once a report instead of
// formatted at every frame. make(v) gives the text of any value, also one past the table.
template <class Make>
std::vector<std::string> textTable(uint32_t count, Make make)
{
    std::vector<std::string> table;
    table.reserve(count);
    for (uint32_t v = 0; v < count; ++v)
        table.push_back(make(v));
    return table;
}

// Turns one ReportFrame at a time into report lines. It keeps references to the writer, the
// register model and the state, so these must outlive it, and End has to follow the last Write.
class FrameLines
{
public:
    FrameLines(ReportWriter &w, bool packetTable, bool payload, RegisterModel &registers, ReportState &state)
        : m_w(w), m_packetTable(packetTable), m_payload(payload), m_registers(registers), m_state(state)
    {
        static const char *const names[4] = {"Command_Ignored", "Command_OK", "Command_Failed", "Command_Aborted"};
        static const char *const states[4] = {"None Device(00b)", "Attach_OK(01b)", "Alert(10b)", "Reserved(11b)"};
        m_pingReq = textTable(2, pingReq);
        m_opcode = textTable(16, opcodeText);
        m_dynamic = textTable(16, dynamicText);
        m_reserved = textTable(16, reservedText);
        m_staticError = textTable(256, staticErrorText);
        m_device = textTable(16, deviceText);
        m_byte = textTable(256, byteText);
        m_pingReserved = textTable(16, pingReservedText);
        m_ssp = textTable(2, sspText);
        // The index is the two response bits, then PAR, NAK and ACK, giving 4 * 8 = 32 texts.
        // Response 1 with ACK set is index 9 and reads "Command_OK( PAR: 0, NAK: 0, ACK: 1)".
        // status() must build its index the same way.
        m_status = textTable(32, [](uint32_t v) {
            return format("%s( PAR: %d, NAK: %d, ACK: %d)", names[v >> 3], int(v >> 2 & 1), int(v >> 1 & 1), int(v & 1));
        });
        // The index is device * 4 + state, for 12 devices with 4 states. Index 13 is device 3 in
        // state 1, "Slv_Stat_03: Attach_OK(01b)".
        m_slaveState = textTable(48, [](uint32_t v) { return format("Slv_Stat_%02d: %s", int(v >> 2), states[v & 3]); });
        m_rowNumber = textTable(256, [](uint32_t v) { return format("%03d: ", int(v)); });
    }

    void Write(const ReportFrame &f, int64_t clock)
    {
        // Has to be set before the first line, because line() stamps this clock on each line it
        // writes.
        m_clock = clock;
        header(f);
        cell(2, pick(m_pingReq, f.preq, pingReq), 4);
        line();
        if (f.opcode == 2 || f.opcode == 3)
            readWrite(f);
        else if (f.opcode == 0)
            ping(f);
        else
            for (uint32_t v : f.reserved) {
                cell(2, pick(m_reserved, v, reservedText), 6);
                line();
            }
        if (m_payload)
            payload(f);
        if (m_packetTable && !f.rowWords.empty()) {
            for (size_t i = 0; i < f.rowWords.size(); ++i) {
                std::string &t = m_scratch;
                t = i < m_rowNumber.size() ? m_rowNumber[i] : format("%03d: ", int(i));
                // Bits are written from the highest used one down, so bit columns - 1 is leftmost.
                // With 4 columns the word 5 reads "0 1 0 1 ".
                for (int b = f.columns - 1; b >= 0; --b) {
                    t += char('0' + ((f.rowWords[i] >> b) & 1));
                    t += ' ';
                }
                cell(6, t, 7);
                line();
            }
            // Left for the next frame's first line.
            m_pendingSize = format("Frame size: %d * %d ", f.rows, f.columns);
        }
    }

    // The size text normally rides on the next frame's first line. After the last frame there is
    // none, so it gets a line of its own here.
    void End()
    {
        if (!m_pendingSize.empty()) {
            cell(6, m_pendingSize, 7);
            line();
        }
    }

private:
    static std::string pingReq(uint32_t v) { return format("Ping Req: %d", v); }
    static std::string opcodeText(uint32_t v)
    {
        if (v == 0)
            return format("Ping(%01Xh)", v);
        if (v == 2)
            return format("Read(%01Xh)", v);
        if (v == 3)
            return format("Write(%01Xh)", v);
        return format("Reserved(%01Xh)", v);
    }
    static std::string dynamicText(uint32_t v) { return format("%d (%Xh)", DynamicSyncIndex(v), v); }
    static std::string reservedText(uint32_t v) { return format("Reserved(%01Xh)", v); }
    static std::string staticErrorText(uint32_t v) { return format("Static Sync: Error(%02Xh)", v); }
    // Addresses 0 to 11 are single devices, 12 and 13 become groups 0 and 1, 14 is reserved and
    // anything above addresses all devices.
    static std::string deviceText(uint32_t d)
    {
        if (d <= 11)
            return format("Device_%d (%Xh)", int(d), d);
        if (d <= 13)
            return format("Group_%d (%Xh)", int(d - 12), d);
        if (d == 14)
            return format("Reserved (%Xh)", d);
        return format("All Device (%Xh)", d);
    }
    static std::string byteText(uint32_t v) { return format("%02Xh", v); }
    static std::string pingReservedText(uint32_t v) { return format("Reserved: %01Xh", v); }
    static std::string sspText(uint32_t v) { return format("Stream Synchronization Point: %d", int(v)); }

    // "Bank%d Device%d DP%d CH%d: %Xh" of a payload value: the part before the value is made once
    // a report for each of the 4096 fields, the value's hex digits at every sample.
    const std::string &payloadText(const Payload &p)
    {
        // Add masks the field to 12 bits, so values from there stay below 4096. The test keeps the
        // table lookup below within bounds for any other value.
        if (p.field >= 4096) {
            m_scratch = format("Bank%d Device%d DP%d CH%d: %Xh", int(p.bank), int(p.device), int(p.port), int(p.channel),
                               p.value);
            return m_scratch;
        }
        // The table gets its size at the first sample, so a report without payload lines never
        // allocates it.
        if (m_fieldText.empty())
            m_fieldText.resize(4096);
        std::string &prefix = m_fieldText[p.field];
        // An empty entry means the prefix has not been made yet; a finished one is never empty.
        if (prefix.empty())
            prefix = format("Bank%d Device%d DP%d CH%d: ", int(p.bank), int(p.device), int(p.port), int(p.channel));
        char digits[9];
        int n = 0;
        uint32_t v = p.value;
        do {
            // Digits come out lowest first and are copied backwards below. A 32-bit value needs at
            // most eight of them, and the do-while makes zero print as "0".
            digits[n++] = "0123456789ABCDEF"[v & 15];
            v >>= 4;
        } while (v != 0);
        m_scratch = prefix;
        while (n > 0)
            m_scratch += digits[--n];
        m_scratch += 'h';
        return m_scratch;
    }

    // The table's text of v, or the text made for a value past the table.
    template <class Make>
    const std::string &pick(const std::vector<std::string> &table, uint32_t v, Make make)
    {
        // The returned reference may point at m_scratch, so it holds just until the next pick,
        // payloadText or row line. Use it at once, as the cell calls do.
        if (v < table.size())
            return table[v];
        m_scratch = make(v);
        return m_scratch;
    }
    void cell(int column, const std::string &text, int colour)
    {
        m_w.SetColumnText(column, text.c_str());
        m_w.SetColumnColor(column, colour);
    }
    void cell(int column, const char *text, int colour)
    {
        m_w.SetColumnText(column, text);
        m_w.SetColumnColor(column, colour);
    }
    // Ends the current line. A waiting frame size goes into column 6 of the next line written,
    // which is the header line of the following frame; that line fills columns 0 and 1 and leaves
    // this one free.
    void line()
    {
        m_w.SetClock(m_clock);
        if (!m_pendingSize.empty()) {
            m_w.SetColumnText(6, m_pendingSize.c_str());
            m_pendingSize.clear();
        }
        m_w.FlushLine();
        // Puts the columns back to colour 7, so a colour set for one line does not carry over to
        // the next.
        for (int c = 0; c < 7; ++c)
            m_w.SetColumnColor(c, 7);
    }
    void payload(const ReportFrame &f)
    {
        // Flow and port detail records are used up in arrival order, so these indexes move forward
        // and are never matched by port number.
        size_t nextFlow = 0, nextInfo = 0;
        for (const Payload &p : f.payload) {
            // The first field coming round again starts a new pass over the ports, so each may
            // show its flow line once more.
            if (p.field == m_state.firstField)
                for (bool &shown : m_state.flowShown)
                    shown = false;
            const uint32_t portIndex = (p.field / 8) % 384;
            // A flow controlled port gets one flow line per pass, ahead of its first sample. When
            // the frame has no flow record left, the sample is printed without one and the port
            // stays unmarked.
            if (m_state.flowControlled[portIndex] && !m_state.flowShown[portIndex] && nextFlow < f.flows.size()) {
                const Flow &fl = f.flows[nextFlow++];
                // Bit 0 is TXReady and bit 1 is RXReady. A value of 2 with kind 0xA3 prints
                // "RXReady: 1, TXReady: 0".
                if (fl.kind == 0xA1)
                    cell(5, format("TXReady: %d", int(fl.value & 1)), 2);
                else if (fl.kind == 0xA2)
                    cell(5, format("RXReady: %d", int((fl.value >> 1) & 1)), 2);
                else
                    cell(5, format("RXReady: %d, TXReady: %d", int((fl.value >> 1) & 1), int(fl.value & 1)), 2);
                line();
                m_state.flowShown[portIndex] = true;
            }
            cell(5, payloadText(p), 2);
            // The format is printed at the first sample of the report and whenever the port
            // changes. If the frame has no port detail left, the rate is shown as 0.
            if (!m_state.havePrevious || m_state.previousPort != portIndex) {
                const uint32_t rate = nextInfo < f.infos.size() ? f.infos[nextInfo++].rate : 0;
                cell(6, format("Audio Frequency: %dHz, %d-bit", int(rate), int(m_state.wordLength[portIndex])), 7);
            }
            m_state.havePrevious = true;
            m_state.previousPort = portIndex;
            line();
        }
    }
    void header(const ReportFrame &f)
    {
        const bool known = f.opcode == 0 || f.opcode == 2 || f.opcode == 3;
        cell(0, pick(m_opcode, f.opcode, opcodeText), known ? 0 : 6);
        cell(1, pick(m_dynamic, f.dynamicSync, dynamicText), 10);
        line();
    }
    void staticSync(const ReportFrame &f, int okColour)
    {
        if (f.staticSync == 0xB1)
            cell(2, "Static Sync: OK", okColour);
        else
            cell(2, pick(m_staticError, f.staticSync, staticErrorText), 14);
        line();
    }
    void status(const ReportFrame &f)
    {
        const uint32_t s = f.cwEnd & 3;
        // Builds the index in the layout of m_status. Each part is masked first, so it cannot pass
        // the 32 entries.
        cell(2, m_status[s << 3 | (f.par & 1) << 2 | (f.nak & 1) << 1 | (f.ack & 1)], s == 2 ? 14 : 11);
        // The two low bits of the parity value must agree. A value of 0 or 3 is fine, while 1 or 2
        // is marked as an error.
        if ((f.par & 1) != ((f.par >> 1) & 1))
            cell(6, "Parity Error", 14);
        line();
    }
    void readWrite(const ReportFrame &f)
    {
        staticSync(f, 11);
        const uint32_t d = f.devAddr;
        cell(2, pick(m_device, d, deviceText), 13);
        line();
        // The register text depends on the device, the direction and the data as well as the
        // address, and it is looked up in the model handed in by the report.
        const RegisterText reg = DescribeRegister(m_registers, d, f.opcode == 3, f.regAddr, f.regData);
        cell(2, reg.name, 9);
        line();
        cell(4, pick(m_byte, f.regData, byteText), 5);
        line();
        for (const std::string &text : reg.lines) {
            cell(4, text, 1);
            line();
        }
        status(f);
    }
    void ping(const ReportFrame &f)
    {
        // Prints the first reserved value of the frame, or 0 when none arrived.
        cell(2, pick(m_pingReserved, f.reserved.empty() ? 0u : f.reserved.front(), pingReservedText), 6);
        line();
        cell(2, pick(m_ssp, f.ssp, sspText), 4);
        line();
        static const char *const modes[4] = {"Master", "Illegal", "Monitor Request", "Monitor Keep"};
        // BREQ is the upper bit of the index and BREL the lower. BREQ 1 with BREL 0 gives index 2,
        // "Monitor Request".
        cell(2, format("%s (BREQ: %Xh, BREL: %Xh)", modes[(f.breq * 2 + f.brel) & 3], f.breq, f.brel), 4);
        line();
        cell(2, f.phySync ? "PHY Sync: High" : "PHY Sync: Basic", 4);
        line();
        staticSync(f, 4);
        status(f);
        // An incomplete set prints no slave states at all, since a missing device would otherwise
        // show as state 0.
        if (f.slaveStatus.size() == 12) {
            uint32_t byDevice[12] = {};
            for (uint32_t code : f.slaveStatus)
                byDevice[SlaveStatDevice(code >> 24)] = code & 3;
            for (int device = 0; device < 12; ++device) {
                cell(3, m_slaveState[size_t(device * 4) | byDevice[device]], 3);
                line();
            }
        }
    }

    ReportWriter &m_w;
    bool m_packetTable, m_payload;
    RegisterModel &m_registers;
    ReportState &m_state;
    int64_t m_clock = 0;
    // Not empty while a frame size waits to be printed; line() clears it.
    std::string m_pendingSize;
    // Shared by pick, payloadText and the row lines to avoid a new string for each cell, so a text
    // kept here is lost at the next use.
    std::string m_scratch;
    std::vector<std::string> m_pingReq, m_opcode, m_dynamic, m_reserved, m_staticError, m_device, m_byte, m_pingReserved,
        m_ssp, m_status, m_slaveState, m_rowNumber;
    std::vector<std::string> m_fieldText; // by payload field, the text before the value
};

} // namespace

void VoSoundWire::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    m_cfg = cfg;
    CloseReport();
    ReportWriter w;
    // The line count for the writer is one less than the number of detail or label positions,
    // depending on u64Continue. With no positions it would be -1, so the call below raises it to
    // 0.
    const int64_t lines = cfg->u64Continue ? m_detailPositions.Count() - 1 : Positions().Count() - 1;
    if (w.Open(cfg, lines > 0 ? lines : 0, false)) {
        for (int c = 0; c < 7; ++c)
            w.SetColumnName(c, kColumns[c]);
        for (int p = 0; p < 16; ++p)
            w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
        w.WriteHeader();
        const uint32_t control = Control(cfg);
        const bool hidePing = control & kHidePing;
        // Lives for the whole report. Each new frame is pointed back at it, which is how word
        // lengths and flow settings carry over from one frame to the next.
        auto state = std::make_unique<ReportState>();
        FrameLines out(w, control & kPacketTable, control & kPayloadData, m_registers, *state);
        m_detailCodes.Finish();
        m_detailPositions.Finish();
        const int64_t span = m_rangeLast - m_rangeFirst;
        ReportFrame frame;
        int64_t framePosition = 0;
        bool seen = false, takeRowWord = false;
        // Writes the collected frame unless it is empty or is a ping that should be hidden. A
        // hidden ping's port headers still count, because Add has already stored them in the
        // shared state.
        auto flush = [&] {
            if (frame.used && !(hidePing && frame.opcode == 0))
                out.Write(frame, framePosition);
        };
        ReportWalk::ForEachRecord(
            cfg, 0, [&] { return m_detailCodes.Count(); },
            [&](int64_t i) {
                // Returning false ends the walk. An empty range would otherwise lead to a division
                // by zero in the progress value.
                if (span <= 0)
                    return false;
                const int64_t position = m_detailPositions.Get(i);
                const uint32_t code = m_detailCodes.Get(i);
                // The report fills the second half of a scale of 1000: a record midway through the
                // range gives 750. Progress is stored just when it grows, so it never runs
                // backwards.
                const int64_t p = 500 + (position - m_rangeFirst) * 500 / span;
                if (p > PluginLoadProgress(cfg) && p <= 1000)
                    PluginStoreProgress(cfg, int32_t(p));
                // This must come before any test of the code. The record after a row map is raw
                // row bits, which can look like any kind of record or like one to skip.
                if (takeRowWord) {
                    takeRowWord = false;
                    if (frame.rowWords.size() < 256)
                        frame.rowWords.push_back(code);
                    return true;
                }
                // Records with a zero top byte and no-sync records belong to no frame, so they
                // neither start one nor end one.
                if (code < 0x01000000 || (code >> 24) == kNoSync)
                    return true;
                // A change of position is what ends a frame, so the records of one frame must
                // arrive together.
                if (!seen || position != framePosition) {
                    if (seen)
                        flush();
                    frame = ReportFrame();
                    frame.state = state.get();
                    framePosition = position;
                    seen = true;
                }
                if ((code >> 24) == kRowMap) {
                    // Rows are bits 16 to 23 and columns bits 12 to 15, so low bits of 0x304000
                    // mean 48 rows by 4 columns. If either is zero, the next record is read as an
                    // ordinary code.
                    const int rows = int((code >> 16) & 0xFF), columns = int((code >> 12) & 0xF);
                    if (rows != 0 && columns != 0) {
                        frame.rows = rows;
                        frame.columns = columns;
                        takeRowWord = true;
                    }
                    frame.used = true;
                    return true;
                }
                frame.Add(code);
                return true;
            });
        // The last frame has no following position to trigger its output, so it is written here,
        // before End adds the frame size still waiting.
        if (seen)
            flush();
        out.End();
    }
    KeepReport(w.Finish());
    // The temporary sample files have served the WAV files and the audio view (the decode's own
    // choice counts, whatever the block holds by now).
    if (!m_filesKept)
        deleteWrittenFiles();
}
