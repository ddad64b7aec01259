// The HID over I2C plug-in on the generic export layer: identity, defaults, analysis, channel
// names and the dialog entry; labels and report are in HidI2cReport.cpp.
#include "plugins/dec_hid_i2c/HidI2cDecoder.h"
#include "plugins/dec_hid_i2c/HidI2cDlg.h"
#include "plugins/dec_hid_i2c/HidI2cReport.h"
#include "plugins/dec_hid_i2c/HidI2cSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

namespace {

// Report column widths after the clock, ended by 0.
int32_t g_widths[5] = {120, 160, 260, 420, 0};

} // namespace

namespace hidi2c {

HidI2cDecoder &Decoder()
{
    static HidI2cDecoder d;
    return d;
}

} // namespace hidi2c

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "HIDoverI2C");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return hidi2c::kInputs;
}

int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "HID over I2C");
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 3;
    *threshold = 1600;
    *rate = 0;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { hidi2c::ApplyDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    hidi2c::HidI2cDecoder &d = hidi2c::Decoder();
    if (!d.DecodeCapture(*settings))
        return 0;
    *positions = const_cast<int64_t *>(d.Positions().data());
    *codes = const_cast<uint32_t *>(d.Codes().data());
    return int32_t(d.Positions().size());
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[hidi2c::kInputs] = {"CLK", "DAT", "ATTN"};
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index >= 0 && index < hidi2c::kInputs)
        std::snprintf(text, size_t(size), "%s", kNames[index]);
    else if (index >= 0 && index < 256)
        std::snprintf(text, size_t(size), "%d", s->iChannelMap[index]);
    else if (size > 0)
        text[0] = 0;
    return 1;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { hidi2c::RunHidI2cDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
