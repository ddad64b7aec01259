// The PSI5 plug-in on the decoder template: identity, quick-set values, defaults, the entries
// of the generic export layer.
#include "plugins/dec_psi5/Psi5Decoder.h"
#include "plugins/dec_psi5/Psi5Dlg.h"
#include "plugins/dec_psi5/Psi5Settings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

// columnWidths receives the address of the width array packed into a 64-bit integer, not a copy,
// so values that VoPSI5::RebuildWidths writes later show through the same address.
int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "PSI5");
    *columnWidths = reinterpret_cast<uint64_t>(psi5::VoPSI5::ColumnWidths());
    return 1;
}

int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "PSI5");
    return 1;
}

// One signal is enough for PSI5. At the 10 MHz sample rate set here, a 125 kbps bit of 8000 ns
// spans 80 samples.
int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 1;
    *threshold = 1600;
    *rate = 10000000;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { psi5::ApplyDefaults(*settings); }

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxPSI5Dlg>(settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    return psi5::Decoder().DecAnalysis(settings, positions, codes);
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    psi5::Decoder().DecReport(settings, positions, codes, n);
}

// list[1] is read as the record code when list[0] is at least 1. Otherwise text stays untouched
// and colour becomes -1, the value DataConv also gives for a code it can't label; the return value
// is 1 either way.
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    *colour = list[0] >= 1 ? psi5::VoPSI5::DataConv(*settings, uint32_t(list[1]), text, size) : -1;
    return 1;
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    return tmpl::ChannelNameOf(*reinterpret_cast<const PluginSettingsV2 *>(settings), "PSI5", index, text, size);
}

// The buffer must hold 28 bytes: 27 characters and the terminator. The time column is not named
// here, because the host puts Clock in front.
bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "Data,CRC/Parity,Information");
    return true;
}

JX_EXPORT_LAYER_PLUGIN()
