#include "plugins/dec_modbus/ModbusSettings.h"

namespace Modbus {

void WriteDefaults(_PLUGINCFG *cfg)
{
    Word(cfg, 0) = kDefaultWord0;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = kDefaultWord2;
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iDlgResult = 1;
}

UartFrameParams FrameParams(const _PLUGINCFG *cfg)
{
    const uint32_t w2 = Word(cfg, 2);
    UartFrameParams p;
    p.bitRate = double(Word(cfg, 0) & kWord0BaudMask);
    p.idleLevel = (w2 & kWord2IdleLow) ? 0 : 1;
    p.dataBits = double(((w2 >> 21) & 7) + 4);
    p.parity = double((w2 >> 14) & 0xF);
    p.stopBits = 1;
    p.score = 0;
    p.reserved = 0;
    return p;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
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
