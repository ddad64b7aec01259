#include "plugins/dec_lin/LinSettings.h"

#include "plugins/framework/export/MsgStore.h"

namespace Lin {

double FixedRate(int index)
{
    static const double kRates[10] = {0, 300, 600, 1200, 2400, 4800, 9600, 10400, 19200, 20000};
    return index >= 1 && index <= 9 ? kRates[index] : 0.0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    // Range, colours and channel stay as the block has them.
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    ModeWord(cfg) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Event Type", "PID(ID+Parity)", "ID", "Parity", "Data(h)", "Checksum(h)", "Data ASCII", "Frame Duration",
            "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {150, 130, 70, 70, 250, 100, 100, 150, 200};
}

std::string ListFilePath()
{
    char folder[261] = {};
    // Without a folder from the host there is no list file (never one in the working folder).
    if (!GetMsgInfo(0, folder) || folder[0] == 0)
        return std::string();
    folder[260] = 0;
    return std::string(folder) + kListFileName;
}

} // namespace Lin
