// The AVSBus reports. Versions 1.3 to 1.4: a line per frame of the shown line, its fields in
// columns, ended by the frame check. Version 2.0: a numbered line per frame with the judged
// reserved bits, the markers and the check in its "Spec" column.
#include "plugins/dec_avs/AVSLabels.h"
#include "plugins/dec_avs/AVSSettings.h"
#include "plugins/dec_avs/VoAVS.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace AVS;

namespace {

// Numbers of colour pairs, not palette indexes. Pairs 0 to 7 follow the user's label colours and
// these three come straight after them.
constexpr int kPlain = 8, kOk = 9, kError = 10;
// The violation text's room, as the line keeps it.
constexpr size_t kViolationRoom = 256;

void pairs(ReportWriter &w, const _PLUGINCFG *cfg)
{
    for (int p = 0; p < 8; ++p) {
        const int index = ColourIndex(cfg, Colour(p));
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    // Palette entries for kPlain, kOk and kError, in that order. 11 and 14 are also the colours
    // LabelOf gives to a right and a wrong check.
    const int fixed[3] = {7, 11, 14};
    for (int p = 0; p < 3; ++p)
        w.SetColorPair(8 + p, CColorPicker::GetTextColor(fixed[p]), CColorPicker::GetColor(fixed[p]));
}

std::string value(const _PLUGINCFG *cfg, uint32_t v, int width)
{
    char text[256];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, width, text, sizeof text);
    return text;
}

// Serves patterns with one or two %s: printf ignores surplus arguments, so b may stay empty. A
// result longer than 511 characters is cut.
std::string format(const char *pattern, const std::string &a, const std::string &b = std::string())
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

// A piece that does not fit is dropped whole, not cut. The text therefore stays at 255 characters
// or fewer, which closeLine relies on for its buffer.
void append(std::string &violation, const std::string &text)
{
    if (violation.size() + text.size() < kViolationRoom)
        violation += text;
}

} // namespace

void VoAVS::WriteReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (IsV20(cfg))
            writeReportV20(w);
        else
            writeReportV1x(w);
    });
}

// Fills the cells of one line as the records pass and flushes it at the frame check. Which record
// opens a line depends on the line shown: the acknowledge for SData, the start code for MData.
void VoAVS::writeReportV1x(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    pairs(w, cfg);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    // Run after each finished frame, so that an error colour does not carry over into the next
    // line.
    auto reset = [&] { w.SetColumnsColor(0, columns, kPlain); };
    reset();
    const bool sdata = ShowsSData(cfg), detail = Detail(cfg);
    // The texts of the short fields, made once a report.
    std::string command[4], group[2], type[2][16], select[16], check[2][8], ack[4], status[32];
    // The short fields have few possible values, so their texts are formatted once here and the
    // walk only looks them up.
    for (uint32_t v = 0; v < 4; ++v) {
        command[v] = detail ? format("%s(%s)", CommandName(v), value(cfg, v, 2)) : value(cfg, v, 2);
        ack[v] = value(cfg, v, 2);
    }
    for (uint32_t v = 0; v < 2; ++v)
        group[v] = detail ? format("%s(%s)", GroupName(v), value(cfg, v, 1)) : value(cfg, v, 1);
    for (uint32_t v = 0; v < 16; ++v) {
        // Row 0 is for the AVSBus group and may carry names; row 1 is for the manufacturer group,
        // where the standard names do not apply.
        type[0][v] = detail ? format("%s(%s)", DataTypeName(v), value(cfg, v, 4)) : value(cfg, v, 4);
        type[1][v] = value(cfg, v, 4);
        select[v] = detail && v <= 1 ? format("%s(%s)", SelectName(v), value(cfg, v, 4)) : value(cfg, v, 4);
    }
    for (uint32_t v = 0; v < 8; ++v) {
        check[0][v] = value(cfg, v, 3);
        check[1][v] = format(sdata ? "ERROR(%s)" : "ERRO(%s)", check[0][v]);
    }
    for (uint32_t v = 0; v < 32; ++v)
        status[v] = value(cfg, v, 5);
    auto cell = [&](int column, const char *text, int pair) {
        w.SetColumnText(column, text);
        w.SetColumnColor(column, pair);
    };
    // Sixteen bits are too many for a table, so this field is formatted for each record.
    auto data = [&](int column, uint32_t v) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, v & 0xFFFF, cfg->dwRadix, 16, text, sizeof text);
        cell(column, text, 5);
    };
    // Group of the current frame. It arrives before the data type and decides which row of type is
    // used.
    uint32_t kept = 0;
    ProgressGate progress = ProgressGate::Pass(cfg, m_firstSample, m_lastSample, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const int64_t start = Positions().Get(i);
        // A false from Step is passed on to the walk, which lets the run stop early.
        if (!progress.Step(start))
            return false;
        const uint32_t v = ValueOf(code);
        const bool wrong = (code & kMismatch) != 0;
        if (sdata) {
            // The SData frame has four columns: acknowledge, status, data and check.
            switch (KindOf(code)) {
            case kSlaveAck:
                w.SetClock(start);
                cell(0, ack[v & 3].c_str(), 6);
                break;
            case kStatus: cell(1, status[v & 31].c_str(), 7); break;
            case kData: data(2, v); break;
            case kCheck:
                // The flag is used as the row number: 0 holds the plain check texts and 1 the
                // error texts.
                cell(3, check[wrong][v & 7].c_str(), wrong ? kError : kOk);
                w.FlushLine();
                reset();
                break;
            default: break;
            }
            return true;
        }
        switch (KindOf(code)) {
        case kIdle:
            // Idle is a complete line by itself, with its own time, and does not wait for a check.
            w.SetClock(start);
            cell(0, detail ? "ALL_1_IDLE" : "IDLE", 0);
            w.FlushLine();
            reset();
            break;
        // The start code has no column; it only gives the line its time.
        case kStartCode: w.SetClock(start); break;
        case kCommand: cell(0, command[v & 3].c_str(), 1); break;
        case kGroup:
            cell(1, group[v & 1].c_str(), 2);
            kept = v;
            break;
        case kDataType: cell(2, type[kept == 0 ? 0 : 1][v & 15].c_str(), 3); break;
        case kSelect: cell(3, select[v & 15].c_str(), 4); break;
        case kData: data(4, v); break;
        case kCheck:
            cell(5, check[wrong][v & 7].c_str(), wrong ? kError : kOk);
            w.FlushLine();
            reset();
            break;
        default: break;
        }
        return true;
    });
    // Writes out a last frame whose check lies beyond the end of the records.
    w.FlushLine();
}

// Builds numbered lines and judges each frame while it passes. newLine opens a line, the field
// records fill cells and add to violation, and closeLine writes the verdict at the first marker
// after the check.
void VoAVS::writeReportV20(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    pairs(w, cfg);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto reset = [&] { w.SetColumnsColor(0, columns, kPlain); };
    reset();
    auto cell = [&](int column, const std::string &text, int pair) {
        w.SetColumnText(column, text.c_str());
        w.SetColumnColor(column, pair);
    };
    const bool sdata = ShowsSData(cfg);
    // The texts of the short fields, made once a report.
    std::string check[2][8], status[32], response[4];
    for (uint32_t v = 0; v < 8; ++v) {
        // Both rows keep the received bits and differ in the verdict: OK in row 0, ERR in row 1.
        check[0][v] = format("%s %s", value(cfg, v, 3), "OK");
        check[1][v] = format("%s %s", value(cfg, v, 3), "ERR");
    }
    for (uint32_t v = 0; v < 32; ++v)
        status[v] = value(cfg, v, 5);
    for (uint32_t v = 0; v < 4; ++v) {
        char text[64];
        std::snprintf(text, sizeof text, "Resp:%s(%d)", ResponseName(v), int(v));
        response[v] = text;
    }
    int frames = 0;
    std::string violation, markers;
    // The three all-ones flags start true and are cleared by the first piece that holds a zero
    // bit; the verdict is given at the last piece of the field.
    bool checkSeen = false, r27Ones = true, r11Ones = true, r16Ones = true, manufacturer = false;
    uint32_t command = 0, select = 0, assembled = 0;
    // Flushes first, so a frame that broke off before its closing marker is still written, without
    // a Spec verdict. The command, the upper half of the select and the group are not cleared; the
    // next frame's own records replace them.
    auto newLine = [&](int64_t start) {
        w.FlushLine();
        reset();
        w.SetClock(start);
        char number[16];
        std::snprintf(number, sizeof number, "%d", ++frames);
        cell(0, number, 0);
        violation.clear();
        markers.clear();
        checkSeen = false;
        r27Ones = r11Ones = r16Ones = true;
        assembled = 0;
    };
    auto closeLine = [&] {
        bool right = !markers.empty();
        for (size_t k = 0; k < markers.size(); ++k) {
            const bool last = k + 1 == markers.size();
            // On the command line every marker must be 1; on SData all are 0 except the last. Five
            // markers are thus right as 11111 or 00001. No marker at all is a violation too, and
            // is shown as dashes.
            const char want = sdata ? (last ? '1' : '0') : '1';
            if (markers[k] != want)
                right = false;
        }
        if (!right)
            append(violation, "Marker_violation ");
        const bool ok = violation.empty();
        // Large enough: at most 255 characters of violation plus the ten of "M:", five markers and
        // " | ".
        char text[kViolationRoom + 32];
        // The OK pattern has one %s and leaves the violation argument unused.
        std::snprintf(text, sizeof text, ok ? "M:%s OK" : "M:%s | %s", markers.empty() ? "-----" : markers.c_str(),
                      violation.c_str());
        w.SetColumnText(9, text);
        w.SetColumnColor(9, ok ? kOk : kError);
        w.FlushLine();
        reset();
        checkSeen = false;
    };

    ProgressGate progress = ProgressGate::Pass(cfg, m_firstSample, m_lastSample, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const int64_t start = Positions().Get(i);
        if (!progress.Step(start))
            return false;
        const uint32_t v = ValueOf(code), piece = PieceOf(code), kind = KindOf(code);
        // Checks and markers occur on both lines, so they are handled before the split by
        // direction.
        if (kind == kCheck) {
            const bool wrong = (code & kMismatch) != 0;
            cell(8, check[wrong][v & 7], wrong ? kError : kOk);
            if (wrong)
                append(violation, "CRC ");
            checkSeen = true;
            return true;
        }
        if (kind == kReserved && SubKindOf(code) == kMarker) {
            // Keeps at most five, the length closeLine's buffer and the dashes allow for.
            if (markers.size() < 5)
                markers += (v & 1) ? '1' : '0';
            // Markers also occur between the fields, so one ends the frame only once the check has
            // been seen.
            if (checkSeen)
                closeLine();
            return true;
        }
        if (sdata) {
            switch (kind) {
            case kSlaveAck:
                newLine(start);
                // The prefix takes the place of the response in column 6, and either of them opens
                // the line.
                if (code & kPrefix) {
                    cell(6, format("SRF:PFX=%s", value(cfg, v & 0x7F, 7)), 6);
                } else {
                    // Code 0 (ACK) is coloured as right and 2 (NAK) as an error; 1 and 3 keep the
                    // field's own colour.
                    cell(6, response[v & 3], (v & 3) == 0 ? kOk : (v & 3) == 2 ? kError : 6);
                }
                break;
            case kSingleBit:
                // This bit is expected to be 0, in contrast to the reserved fields below, which
                // must be all ones.
                if (v & 1)
                    append(violation, "0b=1 ");
                break;
            case kStatus: cell(7, status[v & 31], 7); break;
            case kReserved:
                switch (SubKindOf(code)) {
                case kR5:
                    if (v != 0x1F)
                        append(violation, "R5!=1F ");
                    break;
                case kR27: {
                    static const int widths[6] = {0, 2, 7, 7, 7, 4};
                    // The expected value follows from the width: a seven-bit piece must be (1 <<
                    // 7) - 1 = 127. The range test keeps the piece number inside the table.
                    if (piece >= 1 && piece <= 5 && v != (1u << widths[piece]) - 1)
                        r27Ones = false;
                    // Piece 5 is the last, so the flag now covers all 27 bits.
                    if (piece == 5) {
                        cell(5, r27Ones ? "R27 OK" : "R27 ERR", r27Ones ? kPlain : kError);
                        if (!r27Ones)
                            append(violation, "R27!=all1 ");
                    }
                    break;
                }
                case kR11:
                    if ((piece == 1 && v != 0x7F) || (piece == 2 && v != 0xF))
                        r11Ones = false;
                    // The second piece ends the field, so a fault in either piece is reported
                    // once.
                    if (piece == 2 && !r11Ones)
                        append(violation, "R11!=all1 ");
                    break;
                default: break;
                }
                break;
            case kData:
                // The slave's data comes as 2 + 7 + 7 bits and is shown once piece 6 completes it:
                // 2, 0x01 and 0x05 give 0x8000 | 0x80 | 0x05 = 0x8085.
                if (piece == 4)
                    assembled = (v & 3) << 14;
                else if (piece == 5)
                    assembled |= (v & 0x7F) << 7;
                else if (piece == 6) {
                    assembled |= v & 0x7F;
                    cell(5, format("Data=%s", value(cfg, assembled, 16)), 5);
                }
                break;
            default: break;
            }
            return true;
        }
        switch (kind) {
        case kStartCode:
            // Only the start code itself opens a line; the same kind with kTarget is the address
            // that follows and fills column 2.
            if (!(code & kTarget)) {
                newLine(start);
                break;
            }
            cell(2, (v & 0xF) == 15 ? format("Bcast(%s)", value(cfg, v & 0xF, 4)) : value(cfg, v & 0xF, 4), 0);
            break;
        case kCommand:
            command = v & 3;
            cell(1, format("%s(%s)", CommandNameV20(command), value(cfg, command, 2)), 1);
            break;
        // Has no cell of its own but decides how the data type after it is named.
        case kGroup: manufacturer = (v & 1) != 0; break;
        case kDataType:
            cell(3, manufacturer ? format("Mfr:%s", value(cfg, v, 4))
                                 : format("Std:%s(%s)", DataTypeNameV20(v), value(cfg, v, 4)),
                 3);
            break;
        case kSelect:
            // The upper half waits in select until the lower half arrives: 3 and then 3 give 15.
            if (piece == 1) {
                select = (v & 3) << 2;
            } else if (piece == 2) {
                const uint32_t r = select | (v & 3);
                char text[64];
                // The same four bits mean different things by command: a commit mode for 2, a rail
                // for 3 and a plain selection for the writes.
                if (command == 2) {
                    std::snprintf(text, sizeof text, "CMS:%s(%X)", CommitModeName(r), r);
                    // Commit accepts only Single (0) and All (15). A value of 2 is shown as
                    // "CMS:Rsv2(2)" and also noted as CMS_invalid(2).
                    if (r != 0 && r != 15) {
                        char invalid[32];
                        std::snprintf(invalid, sizeof invalid, "CMS_invalid(%X) ", r);
                        append(violation, invalid);
                    }
                } else if (command == 3) {
                    std::snprintf(text, sizeof text, "Rail=%X", r);
                } else {
                    std::snprintf(text, sizeof text, "Sel=%X", r);
                }
                cell(4, text, 4);
            }
            break;
        // Both kinds arrive as 5 + 7 + 4 bits and are joined alike; the reserved one must also be
        // all ones, so 0x1F, 0x7F and 0xF join to 0xFFFF.
        case kReservedData:
        case kData:
            if (piece == 1) {
                assembled = (v & 0x1F) << 11;
                if (kind == kReservedData && v != 0x1F)
                    r16Ones = false;
            } else if (piece == 2) {
                assembled |= (v & 0x7F) << 4;
                if (kind == kReservedData && v != 0x7F)
                    r16Ones = false;
            } else if (piece == 3) {
                assembled |= v & 0xF;
                if (kind == kReservedData) {
                    if (v != 0xF)
                        r16Ones = false;
                    // The received value is shown beside the verdict, so a wrong reserved field
                    // can be read from the line.
                    cell(5, format("R16=%s %s", value(cfg, assembled, 16), r16Ones ? "OK" : "ERR"),
                         r16Ones ? kOk : kError);
                    if (!r16Ones)
                        append(violation, "R16!=all1 ");
                } else {
                    cell(5, value(cfg, assembled, 16), 5);
                }
            }
            break;
        case kReserved:
            if (SubKindOf(code) == kR1 && (v & 1) == 0)
                append(violation, "R1=0 ");
            break;
        default: break;
        }
        return true;
    });
    // Writes a last frame that never reached its closing marker; its Spec column stays without a
    // verdict.
    w.FlushLine();
}
