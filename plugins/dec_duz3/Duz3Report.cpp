// The DUZ3 report: a block of lines per SVD frame and per SVT packet of the combined stores,
// with the register, power-state, VID and telemetry texts of the register model.
#include "plugins/dec_duz3/Duz3Decoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdio>
#include <cstring>

using namespace Duz3;

namespace {

// Picker entries for colour pairs 0 to 11, where the position in this array is the pair number
// that SetColumnColor takes. Pair 9, a good CRC, uses entry 11 and pair 11, used for errors, uses
// entry 14. Reordering the array recolours the report.
const int kReportColourIndexes[12] = {12, 6, 1, 2, 3, 4, 5, 6, 7, 11, 7, 14};
const char *const kColumns[10] = {"DIR",  "PACKET TYPE", "ADDR(h)", "CMD/TEL TYPE", "VID/PSI(h)",
                                  "TYPE/INDEX/OFFSET(h)", "DATA", "ACK", "CRC", "Information"};
const char *const kCommandNames[8] = {"UNKNOWN CMD(0)", "CHG PWR STATE(1)", "REG WR(2)",      "REG RD(3)",
                                      "REG RS(4)",      "UNKNOWN CMD(5)",   "UNKNOWN CMD(6)", "GLOBAL CMDS(7)"};
const char *const kGlobalNames[8] = {"INIT(0)", "TLM REQ(1)", "ENB CRC VER(2)",         "DSB CRC VER(3)",
                                     "RSRV(4)", "RSRV(5)",    "RTN VID/PSI to DEF(6)", "RTN All REG to DEF(7)"};

// Range and number of decimals that telemetryScaling hands to a telemetry register.
struct ScaleRow {
    double minimum, maximum;
    int decimals;
};
// TelemetryScaleRows: by scale index, for the telemetry indexes 0, 4, 5 and 6.
const ScaleRow kScaleRows[8][4] = {
    {{0, 0, 8}, {0, 0, 8}, {0, 0, 8}, {0, 0, 8}},
    {{0, 32, 5}, {0, 4, 8}, {0, 0, 8}, {0, 32, 5}},
    {{0, 64, 4}, {0, 8, 7}, {0, 32, 5}, {0, 64, 4}},
    {{0, 128, 3}, {0, 16, 6}, {32, 64, 5}, {0, 128, 3}},
    {{0, 256, 2}, {0, 32, 5}, {64, 128, 5}, {0, 256, 2}},
    {{0, 512, 1}, {0, 64, 4}, {128, 256, 5}, {0, 512, 1}},
    {{0, 1024, 0}, {0, 128, 3}, {256, 512, 5}, {0, 1024, 0}},
    {{0, 2048, 0}, {0, 256, 2}, {512, 1024, 5}, {0, 2048, 0}},
};

// Sorts records between the two writers. The test relies on the order of the SVT kind constants,
// with kSvtInitShort lying outside the range; an SVT kind defined elsewhere must be added here or
// the walk treats it as SVD.
bool isSvtKind(uint32_t kind)
{
    return (kind >= kSvtAddrError && kind <= kSvtAckWait) || kind == kSvtInitShort;
}

} // namespace

// Formats a value for a cell with the number settings in the flags of m_cfg, so m_cfg must be set
// first. A width below 1 is raised to 1, which lets callers pass a computed bit length without
// checking it for a zero count.
std::string Duz3Decoder::field(uint32_t value, int bits) const
{
    char t[64];
    FormatValueDefault(m_cfg->dwFlags, value, 0, bits < 1 ? 1 : bits, t, sizeof t);
    return t;
}

// Rebuilds the settings from cfg, closes the previous report and writes a new one from the
// combined stores. A null cfg or kCfgNoReport returns before anything changes, so an earlier
// report then stays as it was.
void Duz3Decoder::WriteReport(_PLUGINCFG *cfg)
{
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    // Kept because field(), the record walk and the count formatting read it later.
    m_cfg = cfg;
    m_settings.Build(cfg);
    // Must follow Build, since both the version and the scale table come from the rebuilt
    // settings.
    LoadScaleTable(m_settings.SettingsVersion(), &m_settings.ScaleTable(), nullptr);
    CloseReport();
    ReportWriter w;
    // Register texts give several lines a record: room for them.
    if (w.Open(cfg, m_combinedPositions.Count() * 4, true)) {
        writeReportLines(w);
        KeepReport(w.Finish());
    }
}

// Gives columns 1 to 6 the pairs 2 to 7 and the remaining four columns pair 10. The line writers
// override single columns, so this has to run again before the next block.
void Duz3Decoder::resetColumnColours(ReportWriter &w)
{
    w.SetColumnColor(0, 10);
    for (int c = 1; c <= 6; ++c)
        w.SetColumnColor(c, c + 1);
    for (int c = 7; c <= 9; ++c)
        w.SetColumnColor(c, 10);
}

void Duz3Decoder::startReportLine(ReportWriter &w, int64_t clock, bool svd)
{
    w.SetClock(clock);
    w.SetColumnColor(0, svd ? 0 : 1);
    w.SetColumnText(0, svd ? "SVD" : "SVT");
}

// Ends the current block. Besides flushing, it restores the colours; a bare FlushLine leaves them
// alone, so an error colour would carry over into the next frame.
void Duz3Decoder::newFrame(ReportWriter &w)
{
    w.FlushLine();
    resetColumnColours(w);
}

// Writes each piece between line breaks as its own report line in one column. The last piece is
// flushed too, so cells set afterwards land on a new line. Empty text writes nothing, and a
// trailing line break adds no blank line.
void Duz3Decoder::textLines(ReportWriter &w, int column, const char *text)
{
    const char *p = text;
    while (*p) {
        const char *e = std::strchr(p, '\n');
        const std::string line = e ? std::string(p, size_t(e - p)) : std::string(p);
        w.SetColumnText(column, line.c_str());
        w.FlushLine();
        if (!e)
            break;
        p = e + 1;
    }
}

// Walks the combined records and keeps SVD frames and SVT packets in separate blocks although they
// can overlap in time. While one side has a block open, records of the other side wait in a queue.
// As both writers share m_model and m_r, the delay also keeps an SVD address from changing the
// model's type in the middle of an SVT packet.
void Duz3Decoder::writeReportLines(ReportWriter &w)
{
    const int64_t n = m_combinedPositions.Count();
    // With no record or a single one the report gets neither header nor lines.
    if (n - 1 == 0 || n == 0)
        return;
    for (int i = 0; i < 12; ++i)
        w.SetColorPair(i, CColorPicker::GetTextColor(kReportColourIndexes[i]),
                       CColorPicker::GetColor(kReportColourIndexes[i]));
    // Pair 12 has fixed colours instead of picker ones and marks the messages about initialisation
    // and wait cycles.
    w.SetColorPair(12, 0x0000FF, 0xFFFFFF);
    for (int c = 0; c < 10; ++c)
        w.SetColumnName(c, kColumns[c]);
    w.WriteHeader();
    resetColumnColours(w);
    // Model and line fields start afresh, so that no address, offset or pending message from an
    // earlier run shows up in this report.
    m_model.Init(0, 0, m_settings.Revision());
    m_model.SetSplitPowerStateText(true);
    m_r = ReportFields();

    bool svdOpen = false, svtOpen = false;
    // Records held back as code and position, in order of arrival: holdSvd while an SVT packet is
    // open, holdSvt while an SVD frame is open.
    std::vector<std::pair<uint32_t, int64_t>> holdSvd, holdSvt;
    auto flushHeldSvd = [&] {
        for (const auto &h : holdSvd)
            writeSvdLine(w, h.first, h.second);
        holdSvd.clear();
    };
    ReportWalk::ForEachRecord(
        m_cfg, 1, [&] { return m_combinedPositions.Count(); },
        [&](int64_t i) {
            const uint32_t code = m_combinedCodes.Get(i);
            const int64_t pos = m_combinedPositions.Get(i);
            const uint32_t kind = code & kKindMask;
            // Idle records are dropped before the sorting, so they neither open nor close a block.
            if (kind == kSvdIdle || kind == kSvtIdle)
                return true;
            if (isSvtKind(kind)) {
                if (svdOpen) {
                    holdSvt.emplace_back(code, pos);
                } else if (kind == kSvtPacketStart || kind == kSvtAckStart) {
                    svtOpen = true;
                    writeSvtLine(w, code, pos);
                } else if (kind == kSvtPacketType) {
                    if (holdSvd.empty()) {
                        svtOpen = true;
                        writeSvtLine(w, code, pos);
                    } else {
                        // A further SVT packet begins while SVD records are waiting. They are
                        // written now, and the new packet is held in its turn until the SVD frame
                        // ends.
                        newFrame(w);
                        flushHeldSvd();
                        svtOpen = false;
                        svdOpen = true;
                        holdSvt.emplace_back(code, pos);
                    }
                } else if (kind == kSvtUnknown || kind == kSvtCrcFail || kind == kSvtCrcOk ||
                           kind == kSvtAddrOffset || kind == kSvtAck) {
                    // These kinds finish an SVT packet. writeSvtLine ends the block for each of
                    // them with newFrame, so the held SVD records start on a fresh line.
                    writeSvtLine(w, code, pos);
                    svtOpen = false;
                    flushHeldSvd();
                } else {
                    writeSvtLine(w, code, pos);
                }
                return true;
            }
            const uint32_t top = code >> 24;
            // Filters out codes that are not SVD records: bits 20 to 23 must be clear and the top
            // byte must be 08 to 10 hex, a multiple of 10 hex from 20 to 90, or C0. A top byte of
            // 30 passes, while 35 is skipped.
            const bool known = (kind & 0x00F00000u) == 0 &&
                               ((top >= 0x08 && top <= 0x10) || (top >= 0x20 && top <= 0x90 && top % 0x10 == 0) ||
                                top == 0xC0);
            if (!known)
                return true;
            if (svtOpen) {
                holdSvd.emplace_back(code, pos);
            } else if (kind == kSvdStart) {
                svdOpen = true;
                writeSvdLine(w, code, pos);
            } else if (kind == kSvdEnd || kind == kSvdUnknown) {
                writeSvdLine(w, code, pos);
                svdOpen = false;
                if (!holdSvt.empty()) {
                    for (const auto &h : holdSvt)
                        writeSvtLine(w, h.first, h.second);
                    // The last held record decides whether the SVT side still counts as open. If
                    // its bits 20 to 22 are clear, the SVD records that follow are held again.
                    svtOpen = (holdSvt.back().first & 0x00700000u) == 0;
                    holdSvt.clear();
                }
            } else {
                writeSvdLine(w, code, pos);
            }
            return true;
        });
    // Whatever still waits at the end of the walk is written here, SVD before SVT, each after a
    // newFrame so that the two do not share a line.
    newFrame(w);
    flushHeldSvd();
    newFrame(w);
    for (const auto &h : holdSvt)
        writeSvtLine(w, h.first, h.second);
    w.FlushLine();
}

// Puts one SVD record into the current line. Cells collect until a flush, and values such as
// vidsel, address type and register offset stay in m_r or m_model for later records of the frame.
void Duz3Decoder::writeSvdLine(ReportWriter &w, uint32_t code, int64_t position)
{
    const uint32_t value = code & ~kKindMask;
    char text[1024];
    switch (code & kKindMask) {
    case kSvdStart:
        startReportLine(w, position, true);
        // A short initialisation has no line of its own; its message waits for the next frame
        // start and is shown once.
        if (m_r.svcInitPending) {
            w.SetColumnColor(9, 12);
            w.SetColumnText(9, m_r.svcInit.c_str());
            m_r.svcInitPending = false;
        }
        break;
    case kSvdVidsel: m_r.vidsel = value & 1; break;
    case kSvdAdrsel: m_r.adrsel = value & 1; break;
    case kSvdAddress: {
        const int address = int(value & 0x3F);
        // Sets the model to the type configured for this address before the VID, power state or
        // register texts of the frame are asked for.
        m_model.SetType(m_settings.VrType(address));
        w.SetColumnText(2, field(uint32_t(address), 6).c_str());
        break;
    }
    case kSvdVid:
        m_model.SetVID(int(value & 0x1FF));
        if (m_model.GetVIDText(text, sizeof text, nullptr))
            w.SetColumnText(4, text);
        break;
    case kSvdCommand:
        m_r.lastCommand = int(value & 7);
        w.SetColumnText(3, kCommandNames[value & 7]);
        break;
    case kSvdPsi:
        m_model.SetPowerState(int(value & 7));
        if (m_model.GetPowerStateText(text, sizeof text, nullptr))
            textLines(w, 4, text);
        break;
    case kSvdRegOffset: {
        // Remembered because the data record that follows carries only the byte, not the register
        // it belongs to.
        m_r.lastOffset = int(value & 0xFF);
        char name[64] = "";
        if (DUZ3Register *r = m_model.GetRegister(unsigned(m_r.lastOffset)))
            r->GetName(name, sizeof name, nullptr);
        char cell[160];
        std::snprintf(cell, sizeof cell, "Ofs:%s(%s)", field(value & 0xFF, 8).c_str(), name);
        w.SetColumnText(5, cell);
        break;
    }
    case kSvdRegData: {
        char cell[64];
        std::snprintf(cell, sizeof cell, "Data: %sh", field(value & 0xFF, 8).c_str());
        w.SetColumnText(6, cell);
        // The raw byte closes its line first, then the decoded fields follow beneath it in the
        // same column. If the model has no register at this offset, only the raw byte appears.
        w.FlushLine();
        if (DUZ3Register *r = m_model.GetRegister(unsigned(m_r.lastOffset))) {
            r->SetValue(int(value & 0xFF));
            if (r->GetFieldText(text, sizeof text, nullptr))
                textLines(w, 6, text);
        }
        break;
    }
    case kSvdRegType: {
        char cell[64];
        std::snprintf(cell, sizeof cell, "Type:%s", field(value & 7, 3).c_str());
        w.SetColumnText(5, cell);
        // The three bits are independent and each one set adds its own text. A value of 5 gives
        // the lines for [2] and [0] below the type cell.
        if (value & 4) {
            w.FlushLine();
            textLines(w, 5, "[2] Manufacturer Specific Registers");
        }
        if (value & 2) {
            w.FlushLine();
            textLines(w, 5, "[1] DUZ3 Specific Registers\n          excluding VID and PSI");
        }
        if (value & 1) {
            w.FlushLine();
            textLines(w, 5, "[0] VID and PSI");
        }
        break;
    }
    case kSvdGlobal: w.SetColumnText(3, kGlobalNames[value & 7]); break;
    case kSvdCrcOk:
        w.SetColumnColor(8, 9);
        w.SetColumnText(8, field(value & 7, 3).c_str());
        break;
    case kSvdCrcFail:
        w.SetColumnColor(8, 11);
        w.SetColumnText(8, field(value & 7, 3).c_str());
        break;
    case kSvdEnd:
        // The packet type can be named only now, as it depends on earlier records of the frame.
        // vidsel wins over adrsel, and the last command name is used when both are clear.
        w.SetColumnText(1, m_r.vidsel ? "VID" : m_r.adrsel ? "ADDR PKT" : kCommandNames[m_r.lastCommand & 7]);
        newFrame(w);
        break;
    case kSvdUnknown:
        w.SetColumnColor(9, 11);
        w.SetColumnText(9, "Unknown Pkt");
        newFrame(w);
        break;
    case kSvdInitShort: {
        char count[32];
        FormatValueDefault(m_cfg->dwFlags, value, 1, BitLength(value) < 1 ? 1 : BitLength(value), count, sizeof count);
        std::snprintf(text, 128, "N SVC_INIT CLK cycles(%s) != 8", count);
        m_r.svcInit = text;
        m_r.svcInitPending = true;
        break;
    }
    default: break;
    }
}

// Sets the range of a telemetry register from the settings of the last header address, so the
// header has to be handled first. Only indexes 0, 4, 5 and 6 have a scale; other indexes, and
// scale numbers outside 0 to 7, leave the register as it is. For index 4 with scale 3 the row is 0
// to 16 with 6 decimals.
void Duz3Decoder::telemetryScaling(int index)
{
    const int column = index == 0 ? 0 : index == 4 ? 1 : index == 5 ? 2 : index == 6 ? 3 : -1;
    if (column < 0)
        return;
    const VrScaleEntry &e = m_settings.Entry(m_r.lastHeader);
    const int s = index == 0 ? e.ioutScale : index == 4 ? e.iinScale : index == 5 ? e.vinScale : e.pwrScale;
    if (s < 0 || s > 7)
        return;
    // A copy, because scale 0 fills in the user's own limits below while the table stays constant.
    // Only index 5 has a custom minimum; the others start at 0.
    ScaleRow row = kScaleRows[s][column];
    if (s == 0) {
        row.minimum = index == 5 ? e.vinMinCustom : 0.0;
        row.maximum = index == 0 ? e.ioutCustom : index == 4 ? e.iinCustom : index == 5 ? e.vinMaxCustom : e.pwrMaxCustom;
    }
    if (DUZ3Register *r = m_model.GetTelemetryRegister(unsigned(index)))
        r->SetScale(row.minimum, row.maximum, row.decimals);
}

// Puts one SVT record into the current line. m_r.lineState is 0 after a packet start and takes a
// nonzero value once most cells are written; the packet kinds use it to decide whether the
// previous block must be closed first.
void Duz3Decoder::writeSvtLine(ReportWriter &w, uint32_t code, int64_t position)
{
    const uint32_t value = code & ~kKindMask;
    char text[1024];
    // Collects wait messages for the next packet start. The text is limited to 255 characters and
    // a message that would exceed this is dropped whole: at 28 characters with its line break,
    // nine fit (252) and a tenth does not.
    auto addWait = [&](const char *line) {
        if (m_r.wait.size() + std::strlen(line) + 1 <= 255)
            (m_r.wait += line) += '\n';
    };
    switch (code & kKindMask) {
    case kSvtPacketType: {
        // Right after a packet start the state is 0 and the type joins the line already begun.
        // Otherwise this is a further packet without its own start, so the old block is closed
        // first.
        if (m_r.lineState != 0)
            newFrame(w);
        startReportLine(w, position, false);
        static const char *const names[4] = {"UNKNOWN(0)", "UNKNOWN(1)", "Telemetry(2)", "Header Pkt(3)"};
        if (value == 0)
            w.SetColumnColor(1, 11);
        w.SetColumnText(1, names[value & 3]);
        m_r.lineState = 1;
        break;
    }
    case kSvtPacketStart:
        if (m_r.lineState != 0) {
            // Wait messages belong to the packet before this one, so they go into its Information
            // column before newFrame closes it.
            if (!m_r.wait.empty()) {
                w.SetColumnColor(9, 12);
                std::string wait = m_r.wait;
                // Without the final line break removed, the loop below would write one empty cell
                // after the last message.
                if (!wait.empty() && wait.back() == '\n')
                    wait.pop_back();
                size_t at = 0;
                for (;;) {
                    const size_t e = wait.find('\n', at);
                    w.SetColumnText(9, wait.substr(at, e == std::string::npos ? std::string::npos : e - at).c_str());
                    if (e == std::string::npos)
                        break;
                    w.FlushLine();
                    at = e + 1;
                }
                m_r.wait.clear();
            }
            newFrame(w);
        }
        startReportLine(w, position, false);
        if (m_r.svtInitPending) {
            w.SetColumnColor(9, 12);
            w.SetColumnText(9, m_r.svtInit.c_str());
            m_r.svtInitPending = false;
        }
        // Marks the line as begun but without cells, so that the packet type that follows does not
        // open another block.
        m_r.lineState = 0;
        break;
    case kSvtAckStart: startReportLine(w, position, false); break;
    case kSvtTlmWait: {
        char line[128];
        std::snprintf(line, sizeof line, "TLM wait CLK cycles(%s) != 8", field(value & 0xFFFFF, BitLength(value & 0xFFFFF)).c_str());
        addWait(line);
        m_r.lineState = 9;
        break;
    }
    case kSvtAckWait: {
        char line[128];
        // The expected count is two cycles for each target, so 6 with three targets.
        std::snprintf(line, sizeof line, "ACK wait CLK cycles(%s) != %d",
                      field(value & 0xFFFFF, BitLength(value & 0xFFFFF)).c_str(), 2 * m_settings.TargetCount());
        addWait(line);
        m_r.lineState = 9;
        break;
    }
    case kSvtInitShort: {
        char count[32];
        FormatValueDefault(m_cfg->dwFlags, value, 1, BitLength(value) < 1 ? 1 : BitLength(value), count, sizeof count);
        std::snprintf(text, 128, "N SVT_INIT CLK cycles(%s) != 8", count);
        m_r.svtInit = text;
        m_r.svtInitPending = true;
        break;
    }
    case kSvtHeader:
        // Later telemetry records use this address to find their scale entry, and the model takes
        // its type from it.
        m_r.lastHeader = int(value & 0x3F);
        m_model.SetType(m_settings.VrType(m_r.lastHeader));
        w.SetColumnText(2, field(value & 0x3F, 6).c_str());
        m_r.lineState = 2;
        break;
    case kSvtTlmIndex: {
        m_r.lastTlmIndex = int(value & 7);
        char name[64] = "";
        if (DUZ3Register *r = m_model.GetTelemetryRegister(unsigned(m_r.lastTlmIndex)))
            r->GetName(name, sizeof name, nullptr);
        char cell[160];
        std::snprintf(cell, sizeof cell, "Idx:%s(%s)", field(value & 7, 3).c_str(), name);
        w.SetColumnText(5, cell);
        // The range must be set before the data record arrives, since that record's field text is
        // made from the register as it then stands.
        telemetryScaling(m_r.lastTlmIndex);
        m_r.lineState = 5;
        break;
    }
    case kSvtTlmData: {
        char cell[64];
        std::snprintf(cell, sizeof cell, "Data: %sh", field(value & 0x3FF, 10).c_str());
        w.SetColumnText(6, cell);
        w.FlushLine();
        if (DUZ3Register *r = m_model.GetTelemetryRegister(unsigned(m_r.lastTlmIndex))) {
            r->SetValue(int(value & 0x3FF));
            if (r->GetFieldText(text, sizeof text, nullptr))
                textLines(w, 6, text);
        }
        m_r.lineState = 6;
        break;
    }
    case kSvtExpType: {
        static const char *const names[4] = {"16b Telemetry(0)", "Reserved(1)", "Reserved(2)", "REG RDBK(3)"};
        w.SetColumnText(3, names[value & 3]);
        m_r.lineState = 3;
        break;
    }
    case kSvtRdOffset: {
        // Kept for the read data record, which looks up its register by this offset.
        m_r.lastReadOffset = int(value & 0xFF);
        char cell[64];
        std::snprintf(cell, sizeof cell, "Ofs:%s", field(value & 0xFF, 8).c_str());
        w.SetColumnText(5, cell);
        m_r.lineState = 5;
        break;
    }
    case kSvtRdData: {
        char cell[64];
        std::snprintf(cell, sizeof cell, "Data:%sh", field(value & 0xFF, 8).c_str());
        w.SetColumnText(6, cell);
        w.FlushLine();
        if (DUZ3Register *r = m_model.GetRegister(unsigned(m_r.lastReadOffset))) {
            r->SetValue(int(value & 0xFF));
            if (r->GetFieldText(text, sizeof text, nullptr))
                textLines(w, 6, text);
        }
        m_r.lineState = 6;
        break;
    }
    case kSvtAck: {
        static const char *const names[4] = {"INC ACK(0)", "COMP ACK(1)", "NACK: INV CMD(2)", "NACK:COMM. ERR(3)"};
        // Only the value 1, COMP ACK, gets the good colour; the other three get the error pair.
        w.SetColumnColor(7, (value & 3) == 1 ? 8 : 11);
        w.SetColumnText(7, names[value & 3]);
        m_r.lineState = 7;
        newFrame(w);
        break;
    }
    case kSvtAddrOffset: {
        w.SetColumnText(1, "ADDR OFFSET");
        char cell[96];
        std::snprintf(cell, sizeof cell, "OFS(%s)-%d Slave(s)", field(value & 0x3F, 6).c_str(), int(value & 0xFFFFF));
        w.SetColumnText(6, cell);
        m_r.lineState = 6;
        newFrame(w);
        break;
    }
    case kSvtCrcOk:
    case kSvtCrcFail:
        w.SetColumnColor(8, (code & kKindMask) == kSvtCrcOk ? 9 : 11);
        w.SetColumnText(8, field(value & 7, 3).c_str());
        m_r.lineState = 8;
        newFrame(w);
        break;
    case kSvtUnknown:
        w.SetColumnColor(9, 11);
        w.SetColumnText(9, "Unknown Pkt");
        newFrame(w);
        break;
    case kSvtAddrError: {
        char cell[64];
        std::snprintf(cell, sizeof cell, "Addr Err: %sh", field(value & 0x3F, 6).c_str());
        w.SetColumnColor(9, 11);
        w.SetColumnText(9, cell);
        newFrame(w);
        break;
    }
    case kSvtUnknownData: {
        w.SetColumnColor(9, 11);
        w.SetColumnText(9, "Unknown Data: ");
        // Message and value share the last column, so the message is flushed before the 19-bit
        // value goes on the next line.
        w.FlushLine();
        char cell[64];
        std::snprintf(cell, sizeof cell, "%s (h)", field(value & 0x7FFFF, 19).c_str());
        w.SetColumnText(9, cell);
        m_r.lineState = 9;
        break;
    }
    default: break;
    }
}
