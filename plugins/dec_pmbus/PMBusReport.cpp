// The PMBus report: a line per transaction segment, with at most four data bytes a line (later
// ones go on in lines of the same clock), the command's name, the acknowledge of each field in
// the column beside it, and at the STOP the Information text of the transaction, one line per
// "/"-separated part. Under Timeout Check a line per clock-low duration.
#include "plugins/dec_pmbus/AnalysisPM.h"
#include "plugins/dec_pmbus/PMBusCommands.h"
#include "plugins/dec_pmbus/PMBusSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace PMBus;

namespace {

constexpr int kPlain = 7, kAckPair = 10, kNackPair = 14;
// Column of D0. Values sit in columns 6, 8, 10 and 12, each with its acknowledge one column to the
// right.
constexpr int kDataColumn = 6;
// The data bytes a transaction keeps for its Information text; the Information needs the first two.
constexpr int kDataBytes = 512;
// The ASCII cell keeps the first characters of a long segment.
constexpr size_t kAsciiChars = 96;

// The field seen last, which decides the column that the next ACK or NACK record is written to.
enum class Field { kNone, kAddress, kCommand, kExtended, kData, kPec };

} // namespace

void AnalysisPM::WriteReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { fillReport(w, cfg); });
}

// Walks the records once as a state machine: each record fills cells of the current line, and
// flush() ends that line at a new start, after four acknowledged data bytes, after an extended
// command or at the STOP.
void AnalysisPM::fillReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    for (int p = 0; p < 16; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    w.WriteHeader();
    // With fewer than two records the report consists of the header alone.
    if (Codes().Count() < 2)
        return;

    const bool pec = WithPec(cfg), timeout = TimeoutMode(cfg);
    // These numbers must follow the order in ColumnTitles. The two PEC columns push Stop, ASCII
    // and Information from 14, 15 and 16 to 16, 17 and 18.
    const int pecColumn = 14, pecAckColumn = 15, stopColumn = pec ? 16 : 14, asciiColumn = pec ? 17 : 15,
              infoColumn = pec ? 18 : 16;
    const int cStart = ColourIndex(cfg, kColStart), cAddress = ColourIndex(cfg, kColAddress),
              cWrite = ColourIndex(cfg, kColWrite), cRead = ColourIndex(cfg, kColRead),
              cCommand = ColourIndex(cfg, kColCommand), cPec = ColourIndex(cfg, kColPec),
              cRestart = ColourIndex(cfg, kColAck), cStop = ColourIndex(cfg, kColStop);
    auto plain = [&] { w.SetColumnsColor(0, columns, kPlain); };
    plain();

    // pending counts the start, address and direction records of the open segment. lineData counts
    // data bytes since the last start and is not reset when a line is full, commandData counts
    // them since the last command, and dataCount is the number kept in data.
    int pending = 0, lineData = 0, commandData = 0, dataCount = 0;
    uint32_t data[kDataBytes];
    std::string ascii, info;
    // Not reset at a start, so data read after a repeated start is still interpreted with the
    // command written before it.
    uint32_t lastCommand = 0;
    bool read = false;
    Field acked = Field::kNone;
    // Declared outside the walk, so both keep their values from one STOP to the next.
    int32_t mode = -1, exponent = -1;
    auto cell = [&](int column, const char *text, int pair) {
        w.SetColumnText(column, text);
        w.SetColumnColor(column, pair);
    };
    // The buffer has room for kAsciiChars characters and the terminator; the data case stops
    // adding to ascii at that length.
    auto asciiCell = [&] {
        char text[kAsciiChars + 1];
        AsciiCellText(text, ascii.data(), int(ascii.size()));
        w.SetColumnText(asciiColumn, text);
    };
    // Colours go back to plain after each line because cell() colours only the column it fills.
    auto flush = [&] {
        w.FlushLine();
        plain();
    };

    ProgressGate progress = ProgressGate::Records(cfg, Codes().Count(), 500);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t d) {
        if (!progress.Step(d))
            return false;
        const uint32_t code = Codes().Get(d);
        const int64_t start = Positions().Get(d);
        char text[64];
        if (timeout) {
            // Clock-low durations in samples; no record is read as a byte.
            if (code != kIdle) {
                w.SetClock(start);
                cell(0, "Timeout", cStart);
                std::snprintf(text, sizeof text, "%u", code);
                cell(kDataColumn, text, kPlain);
                flush();
            }
            return true;
        }
        // The low byte is the kind of record, the next byte its value.
        const uint32_t v = (code >> 8) & 0xFF;
        switch (code & 0xFF) {
        case kStart:
        case kRepeatedStart:
            // A segment still open, as before a repeated start, is written out first. After a STOP
            // both counters are 0, so no blank line appears.
            if (pending > 0 || lineData > 0) {
                asciiCell();
                flush();
                ascii.clear();
            }
            w.SetClock(start);
            if ((code & 0xFF) == kStart)
                cell(0, "Start", cStart);
            else
                cell(0, "Re-start", cRestart);
            // Clearing dataCount here leaves the Information text with only the bytes that follow
            // the latest start.
            dataCount = lineData = commandData = 0;
            pending = 1;
            break;
        case kAddress7:
            std::snprintf(text, sizeof text, "%02X ", v);
            cell(1, text, cAddress);
            acked = Field::kAddress;
            ++pending;
            break;
        case kAddress8:
            std::snprintf(text, sizeof text, "%02X ", v);
            cell(1, text, cAddress);
            // The 8-bit form carries the direction in bit 0, so B5 shows "Rd" and B4 "Wr". The
            // 7-bit form gets it from a separate kRead or kWrite record.
            cell(2, (v & 1) ? "Rd " : "Wr ", (v & 1) ? cRead : cWrite);
            read = (v & 1) != 0;
            ascii.clear();
            acked = Field::kAddress;
            ++pending;
            break;
        case kRead:
            cell(2, "Read", cRead);
            w.SetColumnColor(4, kPlain);
            w.SetColumnColor(5, kPlain);
            read = true;
            acked = Field::kAddress;
            ++pending;
            break;
        case kWrite:
            cell(2, "Write", cWrite);
            read = false;
            acked = Field::kAddress;
            ++pending;
            break;
        case kReadData:
        case kWriteData:
            std::snprintf(text, sizeof text, "%02X", v);
            // The third byte has lineData 2 and goes to column 10; the fifth has 4, wraps to 0 and
            // returns to column 6.
            cell(kDataColumn + 2 * (lineData % 4), text, (code & 0xFF) == kReadData ? cRead : cWrite);
            if (ascii.size() < kAsciiChars)
                ascii += (v >= 0x20 && v <= 0x7E) ? char(v) : '.';
            // Bytes beyond kDataBytes are still shown in the report but not kept for the
            // Information text.
            if (dataCount < kDataBytes)
                data[dataCount++] = v;
            ++lineData;
            ++commandData;
            acked = Field::kData;
            break;
        case kCommand:
            std::snprintf(text, sizeof text, "%s (%02X)", CommandName(v), v);
            cell(4, text, cCommand);
            lastCommand = v;
            commandData = 0;
            acked = Field::kCommand;
            break;
        case kExtended:
            std::snprintf(text, sizeof text, "EXTENDED (%02X)", v);
            cell(4, text, cCommand);
            lastCommand = v;
            commandData = 0;
            acked = Field::kExtended;
            break;
        case kPecRight:
        case kPecWrong:
            std::snprintf(text, sizeof text, (code & 0xFF) == kPecRight ? "%02X" : "%02X error", v);
            cell(pecColumn, text, cPec);
            commandData = 0;
            acked = Field::kPec;
            break;
        case kAck:
        case kNack: {
            const char *mark = (code & 0xFF) == kAck ? "A" : "N";
            const int pair = (code & 0xFF) == kAck ? kAckPair : kNackPair;
            switch (acked) {
            case Field::kAddress: cell(3, mark, pair); break;
            case Field::kCommand:
            case Field::kExtended: cell(5, mark, pair); break;
            // commandData has already counted this byte: for the third byte (3 - 1 + 4) % 4 is 2,
            // which gives column 11, beside its value in column 10. Adding 4 keeps the remainder
            // from going negative when a start has just set commandData to 0.
            case Field::kData: cell(kDataColumn + 1 + 2 * ((commandData - 1 + 4) % 4), mark, pair); break;
            case Field::kPec: cell(pecAckColumn, mark, pair); break;
            case Field::kNone: break;
            }
            // The line ends at the acknowledge and not at the fourth byte, so that the mark lands
            // beside its byte.
            if (acked == Field::kData && lineData > 0 && lineData % 4 == 0)
                flush(); // at most four data bytes a line; the next keeps the clock
            // An extended command closes its line once acknowledged, so the command that follows
            // gets its own.
            if (acked == Field::kExtended) {
                asciiCell();
                ascii.clear();
                flush();
            }
            break;
        }
        case kStop: {
            // A STOP with no open segment writes nothing.
            if (pending == 0 && lineData == 0)
                break;
            cell(stopColumn, "P", cStop);
            asciiCell();
            AnalysisPM::InterpretData(lastCommand, read, data, dataCount, info, mode, exponent);
            size_t slash = info.find('/');
            // For "a/b/c" the STOP line gets "a", and the loop below writes "b" and "c" on lines
            // of their own. Without a slash the whole text goes here, and a slash at the very end
            // adds no empty line.
            w.SetColumnText(infoColumn, info.substr(0, slash).c_str());
            flush();
            while (slash != std::string::npos && slash + 1 < info.size()) {
                const size_t from = slash + 1;
                slash = info.find('/', from);
                w.SetColumnText(infoColumn, info.substr(from, slash == std::string::npos ? std::string::npos
                                                                                          : slash - from)
                                                .c_str());
                flush();
            }
            info.clear();
            ascii.clear();
            pending = lineData = commandData = dataCount = 0;
            break;
        }
        // Kinds without a case, idle among them, end an open segment without a STOP mark or
        // Information text.
        default:
            if (pending > 0 || lineData > 0)
                w.FlushLine();
            pending = lineData = commandData = 0;
            break;
        }
        return true;
    });
}
