// The CEC report: a line per message, clocked at its start bit, with the header (or the initiator
// and destination names), the opcode's name in the "Advanced" format, the operand bytes and
// their ASCII form. A message without operands (a poll) keeps a line of its own; operands past
// the eighth go on in a line of their own clocked at the ninth, and the ASCII cell, on the
// message's last line, holds them all.
#include "plugins/dec_cec/CecLabels.h"
#include "plugins/dec_cec/CecSettings.h"
#include "plugins/dec_cec/JxCEC_Analysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Cec;

namespace {

enum Pair { kPairHeader, kPairData, kPairAck, kPairOpcode, kPairAscii, kPairHeaderNack, kPairDataNack,
            kPairOpcodeNack, kPairPlain };
// The kind of block by its place in the message. The report counts blocks itself and ignores the
// header and opcode bits of the codes.
enum class Block { kHeader, kOpcode, kData };
constexpr int kDataColumns = 8;
// A message carries at most 14 operands; the ASCII cell keeps a few more of a longer run.
constexpr size_t kAsciiBytes = 64;

} // namespace

void JxCEC_Analysis::WriteReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { fillReport(w, cfg); });
}

void JxCEC_Analysis::fillReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const bool advanced = AdvancedFormat(cfg);
    // A finished decode stores at least an opening record, a closing one and the end record. With
    // a lone record and u64Continue at zero, not even the title row is written.
    if (Positions().Count() == 1 && cfg->u64Continue == 0)
        return;
    auto pair = [&](int p, uint32_t text, int fillIndex) { w.SetColorPair(p, text, CColorPicker::GetColor(fillIndex)); };
    const int header = ColourIndex(cfg, kHeaderColour), data = ColourIndex(cfg, kDataColour),
              ack = ColourIndex(cfg, kAckColour), opcode = ColourIndex(cfg, kOpcodeColour);
    pair(kPairHeader, CColorPicker::GetTextColor(header), header);
    pair(kPairData, CColorPicker::GetTextColor(data), data);
    pair(kPairAck, CColorPicker::GetTextColor(ack), ack);
    pair(kPairOpcode, CColorPicker::GetTextColor(opcode), opcode);
    pair(kPairAscii, CColorPicker::GetTextColor(4), 4);
    // The three "Nack" pairs keep the block's own fill and change the text to palette entry 14,
    // the entry LabelOf uses for a missing acknowledge.
    pair(kPairHeaderNack, CColorPicker::GetColor(14), header);
    pair(kPairDataNack, CColorPicker::GetColor(14), data);
    pair(kPairOpcodeNack, CColorPicker::GetColor(14), opcode);
    pair(kPairPlain, CColorPicker::GetTextColor(7), 7);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    // "Default" has 10 columns, with data from column 1 and ASCII in 9; "Advanced" has 11, with
    // data from column 2 and ASCII in 10.
    const int firstData = advanced ? 2 : 1, asciiColumn = columns - 1;
    auto plain = [&] {
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();

    // `expected` says how to read the next byte; `last` remembers which cell the following ACK
    // record has to colour.
    Block expected = Block::kHeader, last = Block::kHeader;
    int lineData = 0, lastDataColumn = firstData;
    bool pending = false;
    std::string ascii;
    // Writes the line being built, if a cell was filled. A start bit without a readable byte after
    // it therefore leaves no line. Colours go back to plain afterwards, so one line's acknowledge
    // colours do not reach the next.
    auto flush = [&] {
        if (!pending)
            return;
        if (!ascii.empty()) {
            // `ascii` is capped at kAsciiBytes where it grows, and the buffer has one place more
            // for the terminator.
            char text[kAsciiBytes + 1];
            AsciiCellText(text, ascii.data(), int(ascii.size()));
            w.SetColumnColor(asciiColumn, kPairAscii);
            w.SetColumnText(asciiColumn, text);
        }
        w.FlushLine();
        plain();
        pending = false;
    };
    // Follows the same radix rule as the labels: hex stands in for ASCII.
    auto value = [&](uint32_t byte) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, byte, cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix, 8, text,
                           sizeof text);
        return std::string(text);
    };
    auto cell = [&](int column, const std::string &text) {
        w.SetColumnText(column, text.c_str());
        pending = true;
    };

    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (!progress.Step(Positions().Get(i)))
            return false;
        const uint32_t code = Codes().Get(i);
        switch (code >> 24) {
        case kStart >> 24:
            // The previous message must be written before the clock moves, or its line would carry
            // this message's time.
            flush();
            w.SetClock(Positions().Get(i));
            lineData = 0;
            ascii.clear();
            expected = Block::kHeader;
            break;
        case kByte >> 24: {
            const uint32_t byte = code & 0xFF;
            if (expected == Block::kHeader) {
                cell(0, advanced ? HeaderNames(byte) : value(byte));
                last = Block::kHeader;
                expected = advanced ? Block::kOpcode : Block::kData;
            } else if (expected == Block::kOpcode) {
                // With "Advanced", the bytes 40 04 fill the first two cells with "DVD1 (4) -> TV
                // (0)" and "Image View On (04)".
                const char *name = OpcodeName(byte);
                char text[96];
                if (name)
                    std::snprintf(text, sizeof text, "%s (%02X)", name, byte);
                cell(1, name ? std::string(text) : UndefinedOpcode(byte));
                last = Block::kOpcode;
                expected = Block::kData;
            } else {
                if (lineData == kDataColumns) {
                    // The ninth operand on: a line of its own, the message's ASCII cell at its end.
                    const std::string kept = ascii;
                    // flush() prints the ASCII cell whenever `ascii` holds something, so it is
                    // emptied for this call and restored after it. Ten operands give a line with
                    // D0 to D7 and no ASCII, then a line with D0, D1 and the ASCII of all ten.
                    ascii.clear();
                    flush();
                    ascii = kept;
                    w.SetClock(Positions().Get(i));
                    lineData = 0;
                }
                // The column is kept for the ACK record, because lineData has already moved on.
                lastDataColumn = firstData + lineData++;
                cell(lastDataColumn, value(byte));
                // Operands past the cap still get their data cells; they are left out of the ASCII
                // text.
                if (ascii.size() < kAsciiBytes)
                    ascii += char(byte);
                last = Block::kData;
            }
            break;
        }
        // The ACK record comes after its byte, while the line is still unwritten, so the cell can
        // be coloured late. A byte whose block breaks before the ACK bit stays plain.
        case kAck >> 24: {
            const bool nack = (code & 3) != 0;
            if (last == Block::kHeader)
                w.SetColumnColor(0, nack ? kPairHeaderNack : kPairHeader);
            else if (last == Block::kOpcode)
                w.SetColumnColor(1, nack ? kPairOpcodeNack : kPairOpcode);
            else
                w.SetColumnColor(lastDataColumn, nack ? kPairDataNack : kPairData);
            break;
        }
        // EOM, idle, broken and end records add nothing to the report.
        default: break;
        }
        return true;
    });
    // No start bit follows the last message, so its line is written here.
    flush();
}
