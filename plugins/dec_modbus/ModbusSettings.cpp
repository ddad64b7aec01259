/*
 * Fills a _PLUGINCFG with the decoder's defaults, and derives from a filled one the UART frame
 * format and the report's column layout, which differs between ASCII and RTU.
 */
#include "plugins/dec_modbus/ModbusSettings.h"

namespace Modbus {

void WriteDefaults(_PLUGINCFG *cfg)
{
    Word(cfg, 0) = Word(cfg, 1) = 0;
    // A plain assignment to the whole word, so it has to precede WriteFieldDefaults or it would
    // wipe the word 2 fields.
    Word(cfg, 2) = kWord2DefaultsUnread;
    cfg->wDecoderFlags = 0;
    WriteFieldDefaults(cfg, kFieldTable); // word 3 stays
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iDlgResult = 1;
}

UartFrameParams FrameParams(const _PLUGINCFG *cfg)
{
    UartFrameParams p;
    p.bitRate = double(kBaud.get(cfg));
    p.idleLevel = (Word(cfg, 2) & kWord2IdleLow) ? 0 : 1;
    // The field holds the count less 4: a stored 4 gives 8 data bits.
    p.dataBits = double(kDataBits.get(cfg) + 4);
    p.parity = double(kParity.get(cfg));
    p.stopBits = 1;
    p.score = 0;
    p.reserved = 0;
    return p;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    // Information is at index 9 here and 5 in the RTU list, the numbers InformationColumn returns.
    if (Ascii(cfg))
        return {"State", "Header", "Address", "Function", "ByteCount", "Data", "LRC", "End", "RawData(h)", "Information"};
    return {"State", "Address", "Function", "Data", "CRC", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Ascii(cfg))
        return {40, 60, 60, 60, 60, 120, 60, 60, 400, 300, 0};
    return {40, 60, 60, 240, 60, 300, 0};
}

} // namespace Modbus
