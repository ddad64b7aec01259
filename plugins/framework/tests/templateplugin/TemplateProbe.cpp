// A plug-in on the decoder template for the template's tests: a record per change of its input
// (the new level, and the position), the label of a code c the value c & 0xFFFF formatted by
// FormatValue64 at c >> 16 bits, one report line per record.
#include "plugins/framework/export/TemplateDecoder.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

namespace {

// Has static storage because DecoderInfo passes its address out as an integer, which must stay
// usable after that call returns.
int32_t g_widths[2] = {80, 0};

class VoProbe : public TemplateDecoder
{
protected:
    // Keeps the channel for Run and reports whether it can be used.
    bool ReadOptions(const PluginSettingsV2 &s) override
    {
        m_channel = s.iChannelMap[0];
        return ChannelUsable(m_channel);
    }
    void Run() override
    {
        uint8_t word[16] = {};
        // A failed seek leaves the run without records. The level at the start is not recorded
        // either, so the first record is the first change.
        if (!FwCursorSeek(nullptr, word))
            return;
        FwCursorClearChannels();
        FwCursorAddChannel(m_channel);
        int64_t at = 0;
        // The word packs eight channels to a byte, lowest first: channel 10 is bit 2 of byte 1.
        // Sixteen bytes hold channels 0 to 127.
        while (FwCursorNextChange(&at, word))
            Append(at, (word[m_channel / 8] >> (m_channel % 8)) & 1);
    }
    void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) override
    {
        // The column is named before the header line is written; after that each record sets its
        // clock and text and then flushes one line.
        FwReportSetColumnName(0, "Level");
        FwReportWriteHeader();
        for (int32_t i = 0; i < n; ++i) {
            FwReportSetClock(positions[i]);
            FwReportSetColumnText(0, codes[i] ? "1" : "0");
            FwReportFlushLine();
        }
    }

private:
    int32_t m_channel = 0;
};

// Built on the first call and then shared, so DecoderAnalysis and DecoderReport work on the same
// object.
VoProbe &Decoder()
{
    static VoProbe d;
    return d;
}

} // namespace

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "TMPL");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return 1;
}
int32_t DecoderDisplayName(char *text)
{
    // No size is passed in, so the caller's buffer must hold at least 32 bytes.
    std::snprintf(text, 32, "Template probe");
    return 1;
}
int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 1;
    *threshold = 1600;
    *rate = 1000000;
    return 1;
}
bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }
void DecoderConfigDialog(PluginSettingsV2 *settings) { settings->dwAccepted = 0; }
void DecoderDefaults(PluginSettingsV2 *settings)
{
    settings->iChannelMap[0] = 0;
    settings->dwSettings[tmpl::kOptions] = 0;
    settings->wDecoderFlags = 1;
}
int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    return Decoder().DecAnalysis(settings, positions, codes);
}
void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    Decoder().DecReport(settings, positions, codes, n);
}
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    // The second list entry is the code. For 0x00080041 the value is 0x41 and the width 8 bits.
    const uint32_t code = uint32_t(list[1]);
    FormatValue64(settings->dwFlags, code & 0xFFFF, 0, settings->dwRadix, int(code >> 16), text, size_t(size), DefaultCharNames());
    *colour = -1;
    return 1;
}
int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    // The settings arrive as a pointer to integers but are read as the whole structure, so the
    // pointer must address a complete PluginSettingsV2.
    return tmpl::ChannelNameOf(*reinterpret_cast<const PluginSettingsV2 *>(settings), "TMPL", index, text, size);
}
bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "Level");
    return true;
}

JX_EXPORT_LAYER_PLUGIN()
