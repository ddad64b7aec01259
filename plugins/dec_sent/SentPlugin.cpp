// The SENT plug-in on the decoder template: identity, quick-set values, defaults, the entries of
// the generic export layer.
#include "plugins/dec_sent/SentDecoder.h"
#include "plugins/dec_sent/SentDlg.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

// The column widths travel as an address in an integer. They point to a static table, so the
// address stays valid after the call.
int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "SENT");
    *columnWidths = reinterpret_cast<uint64_t>(sent::VoSENT::ColumnWidths());
    return 1;
}

int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "SENT");
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 1;
    *threshold = 1600;
    *rate = 10000000;
    return 1;
}

// There are no rails to set, so the outputs are left untouched and the name is empty.
bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { sent::ApplyDefaults(*settings); }

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxSENTDlg>(settings); }

// Runs on the same decoder instance that DecoderReport uses.
int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    return sent::Decoder().DecAnalysis(settings, positions, codes);
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    sent::Decoder().DecReport(settings, positions, codes, n);
}

// list[1] is read as a record code only if list[0] is at least 1. Otherwise the colour is -1 and
// the text is not written.
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    *colour = list[0] >= 1 ? sent::VoSENT::DataConv(*settings, uint32_t(list[1]), text, size) : -1;
    return 1;
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    return tmpl::ChannelNameOf(*reinterpret_cast<const PluginSettingsV2 *>(settings), "SENT", index, text, size);
}

// The titles depend on the message mode, as they do in WriteReport: six columns for the fast
// channel, four for serial messages.
bool DecoderReportColumns(PluginSettingsV2 *settings, char *text)
{
    std::strcpy(text, sent::VoSENT::ColumnTitles(sent::ReadSettings(settings->dwSettings).mode));
    return true;
}

JX_EXPORT_LAYER_PLUGIN()
