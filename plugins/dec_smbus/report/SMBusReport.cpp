/*
 * Turns the decoder's published records into report lines. The transaction report is a state
 * machine over the record codes: each record fills a cell of the pending line, and a full row of
 * data, a repeated START or a STOP flushes it. The same walk feeds command, count and data bytes
 * to the protocol slots, which are run later so that their lines follow the transfer's own.
 * Titles, widths and column indices describe one layout in separate places and have to change
 * together. The byte-level report is a plain loop over durations and uses no slots.
 */
#include "plugins/dec_smbus/report/SMBusReport.h"
#include "plugins/dec_smbus/report/JxSBSRptCls.h"
#include "plugins/dec_smbus/SMBusLabels.h"
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace SMBus {

namespace {

bool timeoutMode(const _PLUGINCFG *cfg) { return kTimeoutCheckFlag.get(cfg); }
bool withPec(const _PLUGINCFG *cfg) { return kPecFlag.get(cfg); }

// The byte-level report keeps the bus report's width rule: 16 data columns where word 2 bits 8-11
// are not 0, the bits the transfer report reads as its PEC/Word/Byte Count colour.
int byteLevelData(const _PLUGINCFG *cfg) { return kColours2[2].Get(cfg) ? 16 : 8; }

// Report columns of the transaction report.
enum Col { kState = 0, kAddressCol = 1, kCommandCol = 2, kCountCol = 3, kD0 = 4, kAsciiCol = 12, kPecCol = 13 };

} // namespace

// Information comes last in both lists built here, and the reports find it as the list's size
// minus one. In the transaction layout that is index 13 without PEC and 14 with it, so the PEC
// setting moves the column.
std::vector<std::string> ReportTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> t;
    if (timeoutMode(cfg)) {
        t = {"Status", "Address(7b)"};
        for (int i = 0; i < byteLevelData(cfg); ++i)
            t.push_back("D" + std::to_string(i));
        t.push_back("ASCII");
        t.push_back("Information");
        return t;
    }
    if (SbsReportOnly(cfg))
        return JxSBSRptCls::Titles();
    t = {"State", kEightBitField.get(cfg) ? "Address(8b)" : "Address(7b)", "Command(h)",
         "Byte Count"};
    for (int i = 0; i < 8; ++i)
        t.push_back("D" + std::to_string(i));
    t.push_back("ASCII(D0-D7)");
    if (withPec(cfg))
        t.push_back("PEC");
    t.push_back("Information");
    return t;
}

std::vector<int32_t> ReportWidths(const _PLUGINCFG *cfg)
{
    if (timeoutMode(cfg)) {
        if (withPec(cfg))
            return {60, 80, 80, 120, 40, 40, 40, 40, 40, 40, 40, 40, 80, 100, 100, 350};
        return {60, 80, 80, 120, 40, 40, 40, 40, 40, 40, 40, 40, 80, 100, 350};
    }
    if (SbsReportOnly(cfg)) // the Smart Battery widths over the list the byte-level set made
        return JxSBSRptCls::Widths(withPec(cfg) ? 16 : 15);
    std::vector<int32_t> w = {60, 90, 90, 90, 35, 40, 40, 40, 40, 40, 40, 40, 100};
    if (withPec(cfg))
        w.push_back(100);
    w.push_back(700);
    // The list is filled up to 25 entries whatever the PEC setting: 14 real columns without PEC
    // get 11 more, 15 with PEC get 10.
    while (w.size() < 25)
        w.push_back(70);
    return w;
}

// The id is what a STOP record holds once its top bit is masked off. Three ids share the first
// text, and an id not listed gets the default, so the result is never null.
const char *FormatName(uint32_t format)
{
    switch (format) {
    case 0:
    case 535:
    case 539: return "Unknowm";
    case 807: return "Send Byte";
    case 811: return "Receive Byte";
    case 887: return "Write Byte";
    case 1159: return "Write Word";
    case 1041: return "Read Byte";
    case 1313: return "Read Word";
    case 1857: return "Process Call";
    case 1431: return "Block Write";
    case 1585: return "Block Read";
    case 2401: return "Block Write-Block Read Process Call";
    default: return "Unknown Format";
    }
}

// The index here is the colour pair a column is given later: 0 state, 1 address, 2 command, 3 byte
// count and PEC, 4 data, 5 ASCII and Information. Pair 6 marks a wrong count or PEC. The last two
// are fixed and don't follow the settings.
void SMBusBasedProtocolCls::LoadColours()
{
    m_colours[0] = int(kColours1[2].Get(m_cfg));
    m_colours[1] = int(kColours1[1].Get(m_cfg));
    m_colours[2] = int(kColours1[0].Get(m_cfg));
    m_colours[3] = int(kColours2[2].Get(m_cfg));
    m_colours[4] = int(kColours2[3].Get(m_cfg));
    m_colours[5] = 7;
    m_colours[6] = 14;
}

void SMBusBasedProtocolCls::WriteExtraLines(int column, void (*after)(ReportWriter &))
{
    ReportWriter &w = *m_w;
    std::vector<std::string> &extra = m_decoder->ExtraLines();
    for (const std::string &line : extra) {
        // Only the first comma splits the line, so the text may hold more of them: "1200,A,B" is
        // written at clock 1200 as "A,B".
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        w.SetClock(std::strtoll(line.substr(0, comma).c_str(), nullptr, 10));
        w.SetColumnText(column, line.c_str() + comma + 1);
        w.FlushLine();
        if (after)
            after(w);
    }
    extra.clear();
}

void JxSMBusRptCls::WriteReport(SlotArray &slotTable)
{
    _PLUGINCFG *cfg = m_cfg;
    ReportWriter &w = *m_w;
    const bool pec = withPec(cfg);
    const bool eightBit = kEightBitField.get(cfg);
    const uint16_t options = ReportOptions(cfg);
    bool active[kSlotCount] = {};
    const bool mctp = kMctpFlag.from(options);
    bool sbs = kSbsFlag.from(options), spd = kSpdFlag.from(options);
    int memoryType = int(kSpdMemoryField.from(options));
    // The show-SPD setting overrides both the SPD flag and the memory type taken from the option
    // word.
    if (kShowSpdField.get(cfg)) {
        spd = true;
        memoryType = OlderMemoryType(kMemoryButtonsField.get(cfg));
    }
    // DDR5 modules answer on their sideband bus: the hub, the temperature sensor, the PMIC and the
    // registering clock driver, each a transfer that begins with its address byte.
    const bool spd5 = spd && memoryType == 5 && slotTable[kSlotSpd5];
    int spd5Address = -1;
    // These start from the options alone, so that the first reset below reaches each slot asked
    // for. Address and command records then switch them on or off as the walk goes.
    active[kSlotMctp] = mctp;
    active[kSlotSbs] = sbs;
    active[kSlotSpd] = spd;

    LoadColours();
    const std::vector<std::string> titles = ReportTitles(cfg);
    const int columns = int(titles.size());
    const int infoCol = columns - 1;
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    for (int p = 0; p < 7; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(m_colours[p]), CColorPicker::GetColor(m_colours[p]));
    w.WriteHeader();
    const int64_t records = m_decoder->Codes().Count();
    // A capture without records still gets its header, because the names and colour pairs are
    // written before this check.
    if (records == 0)
        return;

    w.SetColumnColor(kState, 0);
    w.SetColumnColor(kAddressCol, 1);
    w.SetColumnColor(kCommandCol, 2);
    w.SetColumnColor(kCountCol, 3);
    for (int c = kD0; c < kD0 + 8; ++c)
        w.SetColumnColor(c, 4);
    w.SetColumnColor(12, 5);
    w.SetColumnColor(13, 3);
    w.SetColumnColor(14, 5);
    const int addressBits = eightBit ? 8 : 7;
    const char *pecText = pec ? " With PEC" : "";
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
    auto format = [&](uint32_t v, int bits, char *out, size_t size) {
        FormatValueReport(cfg->dwFlags, v, radix, bits, out, size);
    };
    m_decoder->ExtraLines().clear();
    auto forActive = [&](auto op) {
        // Kind 0, the hub, is left out: it is run and reset per address phase by runSpd5, not per
        // transfer.
        for (int k = 1; k <= 6; ++k)
            if (active[k] && slotTable[size_t(k)])
                op(*slotTable[size_t(k)]);
    };
    // The caller keeps the slots between reports, so bytes left from an earlier run have to go
    // before the first record.
    forActive([](ProtocolSlot &s) { s.Reset(); });

    bool seenS = false, seenSr = false, read = false;
    int dataCount = 0;
    char ascii[9] = {};
    std::string nack, pecCell;
    auto flush = [&] {
        w.FlushLine();
        // A wrong count or PEC switches its column to the alert pair. Setting pair 3 again after
        // the flush keeps that to a single line.
        w.SetColumnColor(13, 3);
        w.SetColumnColor(3, 3);
    };
    auto asciiCell = [&] {
        // A multiple of 8 means a full row, not an empty one: 16 bytes give length 8, 11 bytes
        // give 3. The buffer isn't cleared between rows, so the length tells which characters
        // belong to this one.
        const int length = dataCount % 8 == 0 ? 8 : dataCount % 8;
        char text[sizeof ascii];
        AsciiCellText(text, ascii, length);
        w.SetColumnText(kAsciiCol, text);
    };
    auto writeExtraLines = [&] {
        w.SetColumnColor(14, 5);
        WriteExtraLines(infoCol, [](ReportWriter &writer) {
            writer.SetColumnColor(13, 3);
            writer.SetColumnColor(3, 3);
        });
    };
    auto addByte = [&](int value) {
        forActive([&](ProtocolSlot &s) { s.AddByte(value); });
        if (active[kSlotSpd5])
            slotTable[kSlotSpd5]->AddByte(value);
    };
    // The hub slot runs per address phase: a repeated START begins a new one whose address byte
    // is byte 0 again, and the register pointer the first phase set carries over.
    auto runSpd5 = [&] {
        if (active[kSlotSpd5])
            slotTable[kSlotSpd5]->Run(read, pec, w, infoCol, memoryType);
        if (spd5)
            slotTable[kSlotSpd5]->Reset();
        active[kSlotSpd5] = false;
    };
    auto addressPhase = [&](bool rd) {
        // The address is used once and then set to -1, so an 8-bit address that has already
        // started its phase isn't added again by a Read or Write record after it. It is set only
        // when spd5 holds, which also guarantees that the slot exists. For example, 7-bit address
        // 50h is kept as A0h, a read makes it A1h, and its high nibble A turns the hub slot on.
        if (spd5Address < 0)
            return;
        const int byte = spd5Address | (rd ? 1 : 0);
        const int type = byte >> 4;
        active[kSlotSpd5] = type == 0xA || type == 0x2 || type == 0x9 || type == 0xB;
        if (active[kSlotSpd5])
            slotTable[kSlotSpd5]->AddByte(byte);
        spd5Address = -1;
    };

    ProgressGate progress = ProgressGate::Records(cfg, records, 500);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return m_decoder->Codes().Count(); }, [&](int64_t i) {
        if (!progress.Step(i))
            return false;
        const uint32_t code = m_decoder->Codes().Get(i);
        const uint32_t v = code & 0xFF;
        char text[96];
        // The other bits of a STOP record are a format id, not flags, so this test has to come
        // before the flag tests below. After exactly 8 data bytes the row is already flushed, and
        // the STOP writes a further line that carries the Information.
        if (code & kStop) {
            if (dataCount % 8)
                asciiCell();
            char info[160];
            // With a NACK seen, a Write Byte under PEC reads "NACK ;Write Byte With PEC"; without
            // one the text starts at the format name.
            std::snprintf(info, sizeof info, nack.empty() ? "%s%s%s" : "%s;%s%s", nack.c_str(),
                          FormatName(code & 0x7FFFFFFFu), pecText);
            w.SetColumnText(infoCol, info);
            flush();
            seenS = seenSr = false;
            dataCount = 0;
            nack.clear();
        } else if (code & kStart) {
            w.SetClock(m_decoder->Positions().Get(i));
            w.SetColumnColor(14, 5);
            seenS = true;
            forActive([](ProtocolSlot &s) { s.Reset(); });
            if (spd5) {
                slotTable[kSlotSpd5]->Reset();
                active[kSlotSpd5] = false;
            }
        } else if (code & kWrite) {
            if (seenS || seenSr)
                w.SetColumnText(kState, seenS ? "S Wr" : "Sr Wr");
            addressPhase(false);
        } else if (code & kRead) {
            if (seenS || seenSr)
                w.SetColumnText(kState, seenS ? "S Rd" : "Sr Rd");
            addressPhase(true);
        } else if (code == kAck) {
        } else if (code == kNack) {
            nack = "NACK ";
        } else if (code & kRepeatedStart) {
            if (seenS) {
                if (dataCount % 8)
                    asciiCell();
                // The part before the repeated START becomes a line without a format name, as that
                // is known only at the STOP. Slots other than the hub keep their bytes here, so a
                // Smart Battery Read Word of 3500 reaches its interpreter as 09, AC, 0D.
                flush();
                writeExtraLines();
                runSpd5();
                w.SetClock(m_decoder->Positions().Get(i));
                w.SetColumnColor(14, 5);
                seenS = false;
                seenSr = true;
                dataCount = 0;
            }
        } else if (code & kAddress) {
            read = (code & 1) != 0;
            if (eightBit)
                w.SetColumnText(kState, seenS ? (read ? "S Rd" : "S Wr") : seenSr ? (read ? "Sr Rd" : "Sr Wr") : "");
            format(v, addressBits, text, sizeof text);
            w.SetColumnText(kAddressCol, text);
            // In 7-bit mode the stored address is compared in its 8-bit form.
            const uint32_t byte = eightBit ? v : (v << 1) & 0xFF;
            // Smart Battery takes the single address 16h/17h, which is 0Bh in 7 bits. SPD takes
            // A0h to BFh, which is 50h to 5Fh in 7 bits.
            active[kSlotSbs] = sbs && (byte & 0xFE) == 0x16;
            active[kSlotSpd] = spd && (byte & 0xE0) == 0xA0;
            if (spd5) {
                // An 8-bit address carries its R/W bit; a 7-bit one takes it from the record after it.
                spd5Address = eightBit ? int(v & 0xFE) : int(byte);
                if (eightBit)
                    addressPhase((v & 1) != 0);
            }
        } else if (code & kCommand) {
            format(v, 8, text, sizeof text);
            w.SetColumnText(kCommandCol, text);
            // Set before addByte, so that the MCTP slot receives the command code itself as its
            // byte 0.
            active[kSlotMctp] = mctp && v == 0x0F;
            addByte(int(v));
        } else if ((code & kData) || (code & 0x00010000u)) {
            ++dataCount;
            format(v, 8, text, sizeof text);
            // The column wraps every 8 bytes: byte 1 goes to column 4 (D0), byte 11 to column 6
            // (D2) of the second row.
            w.SetColumnText(3 + ((dataCount - 1) % 8 + 1), text);
            ascii[(dataCount - 1) % 8] = (v >= 0x20 && v <= 0x7E) ? char(v) : '.';
            if (dataCount % 8 == 0) {
                asciiCell();
                flush();
            }
            addByte(int(v));
        } else if (code & kByteCount) {
            format(v, 8, text, sizeof text);
            const bool bad = (code & kByteCountWrong) != 0;
            if (bad)
                std::strncat(text, " (Invalid)", sizeof text - std::strlen(text) - 1);
            w.SetColumnText(kCountCol, text);
            w.SetColumnColor(kCountCol, bad ? 6 : 3);
            // The count byte goes to the slots like data, so in a block transfer the interpreter
            // sees command, count, then content.
            addByte(int(v));
        } else if (code & kPec) {
            format(v, 8, text, sizeof text);
            pecCell = text;
            const bool bad = (code & kPecWrong) != 0;
            if (bad)
                pecCell += " Invalid PEC";
            // The PEC is only shown; it isn't passed to the slots, so their byte count leaves it
            // out.
            w.SetColumnColor(kPecCol, bad ? 6 : 3);
            w.SetColumnText(kPecCol, pecCell.c_str());
            pecCell.clear();
        } else if (code == 0) {
            // A zero record closes a transfer that had no STOP: the pending cells are written
            // without a format name, and the state is cleared so that the next START begins
            // afresh.
            if (seenS || seenSr) {
                flush();
                seenS = seenSr = false;
                dataCount = 0;
                nack.clear();
            }
        } else if (code == kOther) {
            // The interpreters run at this record and not at the STOP, which has by then flushed
            // the transfer's line, so their text lands below it. The hub goes first and the
            // decoder's extra lines last. Each slot is reset after its run, or a second such
            // record would write the same lines again.
            runSpd5();
            forActive([&](ProtocolSlot &s) {
                s.Run(read, pec, w, infoCol, memoryType);
                s.Reset();
            });
            writeExtraLines();
        }
        return true;
    });
    // The records may end in the middle of a row. Its 1 to 7 bytes are still written, with no
    // format name because no STOP supplied one.
    if (dataCount % 8) {
        asciiCell();
        if (pec)
            w.SetColumnText(kPecCol, pecCell.c_str());
        w.SetColumnText(infoCol, nack.c_str());
        flush();
    }
}

// Writes one line per duration, using only the first and last columns; the data columns between
// them stay empty. It needs neither slots nor a report object, just the decoder and its settings.
void WriteByteLevelReport(VoSMBus &decoder, _PLUGINCFG *cfg, ReportWriter &w)
{
    const std::vector<std::string> titles = ReportTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    // Pair and colour index are the same here, so the 14 given to the columns below is directly a
    // picker colour.
    for (int p = 0; p < 16; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    w.WriteHeader();
    const int64_t records = decoder.Codes().Count();
    // The walk starts at record 1, so a single record leaves nothing to write beyond the header.
    if (records < 2)
        return;
    ProgressGate progress = ProgressGate::Records(cfg, records, 500);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return decoder.Codes().Count(); }, [&](int64_t i) {
        if (!progress.Step(i))
            return false;
        const uint32_t code = decoder.Codes().Get(i);
        if (code == 0)
            return true; // the marks between durations
        char text[64], line[80];
        DurationText(code, cfg->u64SampleRate, text, sizeof text);
        // The highest 32-bit value stands for a duration of at least that length, hence the ">="
        // before it.
        std::snprintf(line, sizeof line, code == 0xFFFFFFFFu ? ">= %s" : "%s", text);
        w.SetClock(decoder.Positions().Get(i));
        w.SetColumnText(0, "Clock Low");
        w.SetColumnText(columns - 1, line);
        w.SetColumnsColor(0, columns, 14);
        w.FlushLine();
        return true;
    });
}

} // namespace SMBus
