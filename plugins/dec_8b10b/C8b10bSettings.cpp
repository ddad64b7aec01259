/*
 * Writes the default settings from the field table and supplies the report's column titles and
 * widths.
 */
#include "plugins/dec_8b10b/C8b10bSettings.h"

namespace C8b10b {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    // Includes kWrittenFlag, so the dialog loads these words instead of calling OnDefault.
    cfg->wDecoderFlags = uint16_t(DefaultWord(kFields, kDecoderFlagsWord));
    cfg->dwSettings[kOptionWord] = kDefaultOptions;
    cfg->dwSettings[kColourWord] = kDefaultColours;
    cfg->dwSettings[kSyncWord] = kDefaultSync;
    cfg->dwSettings[kRateWord] = kDefaultRate;
    cfg->iChannelMap[0] = 0;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Character", "Symbol", "Data(hex)", "Error"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {70, 100, 70, 100}; }

} // namespace C8b10b
