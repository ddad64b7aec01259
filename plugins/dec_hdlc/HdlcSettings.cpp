/*
 * Turns the packed settings words into what decoder and report need, and supplies the tables they
 * share. WriteDefaults leaves a block marked version 0 with no baud rate, so MigrateSettings must
 * run before the decoder reads one. The byte and U-frame helpers are used both for labels and for
 * the report, which keeps the two in agreement.
 */
#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace Hdlc {

const uint32_t kBaudRates[14] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600,
                                 115200, 230400, 460800, 921600};

const char *const kColumnTitles[13] = {"Flag", "Address", "CTRL", "Frame", "N(S)", "S/C Code", "P/F",
                                       "N(R)", "R Code", "Data", "FCS", "Flag End", "Reserved"};

namespace {

// Rows are found by key, not by position, because the keys have gaps.
const UFrameRow kUFrames[] = {
    {0x00, "00", "000", "UI", "UI"},      {0x01, "00", "001", "SNRM", nullptr},
    {0x02, "00", "010", "DISC", "RD"},    {0x04, "00", "100", "UP", nullptr},
    {0x06, "00", "110", nullptr, "UA"},   {0x08, "01", "000", "NR0", "NR0"},
    {0x09, "01", "001", "NR1", "NR1"},    {0x0A, "01", "010", "NR2", "NR2"},
    {0x0B, "01", "011", "NR3", "NR3"},    {0x10, "10", "000", "SIM", "RIM"},
    {0x11, "10", "001", nullptr, "FRMR"}, {0x18, "11", "000", "SARM", "DM"},
    {0x19, "11", "001", "RSET", nullptr}, {0x1A, "11", "010", "SARME", nullptr},
    {0x1B, "11", "011", "SNRME", nullptr}, {0x1C, "11", "100", "SABM", nullptr},
    {0x1D, "11", "101", "XID", "XID"},    {0x1E, "11", "110", "SABME", nullptr},
};

} // namespace

const UFrameRow *FindUFrame(uint32_t key)
{
    for (const UFrameRow &row : kUFrames)
        if (row.key == key)
            return &row;
    return nullptr;
}

// Bit b moves to bit 7 - b, so 0x3F becomes 0xFC. Bits above the low byte are dropped.
uint32_t ReverseByte(uint32_t value)
{
    uint32_t r = 0;
    for (int b = 0; b < 8; ++b)
        if (value & (1u << b))
            r |= 0x80u >> b;
    return r;
}

uint32_t ShownByte(const _PLUGINCFG *cfg, uint32_t value)
{
    value &= 0xFF;
    return MsbOrder(cfg) ? value : ReverseByte(value);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    for (int word = 0; word < 3; ++word)
        Word(cfg, word) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

uint32_t OldRateBaud(uint32_t index)
{
    return index < 14 ? kBaudRates[index] : kDefaultBaud;
}

// Both older layouts lose their line coding, range, inversion and colours; version 1 keeps its
// baud rate.
void MigrateSettings(_PLUGINCFG *cfg)
{
    switch (Version(cfg)) {
    case 0:
        cfg->iChannelMap[0] = 0;
        Word(cfg, 0) = kWord0Current;
        Word(cfg, 1) = kDefaultColours;
        Word(cfg, 2) = kBaudField.At(kDefaultBaud);
        break;
    case 1:
        Word(cfg, 1) = kDefaultColours;
        // The old rate index lies in word 0, so it must be read before that word is replaced.
        Word(cfg, 2) = kBaudField.At(OldRateBaud(kOldRateIndex.get(cfg)));
        Word(cfg, 0) = kWord0Current;
        break;
    default:
        break;
    }
}

void AnalysedRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const uint32_t from = RangeStartSel(cfg);
    const uint32_t to = RangeEndSel(cfg);
    // Selection 0 means sample 0 at this end but capture mark 0 at the other. Selections above 6
    // are treated as 0.
    int64_t a = from == 0 ? 0 : (from <= 6 ? CaptureMark(cfg, from) : 0);
    int64_t b = CaptureMark(cfg, to <= 6 ? to : 0);
    if (a >= b)
        std::swap(a, b);
    *first = a;
    *last = b;
}

} // namespace Hdlc
