// The HID over SPI plug-in on the generic export layer: identity, defaults, analysis, channel
// names and the dialog entry; labels and report are in HidSpiReport.cpp.
#include "plugins/dec_hid_spi/HidSpiDecoder.h"
#include "plugins/dec_hid_spi/HidSpiDlg.h"
#include "plugins/dec_hid_spi/HidSpiReport.h"
#include "plugins/dec_hid_spi/HidSpiSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

namespace {

// Report column widths after the clock, ended by 0.
int32_t g_widths[6] = {160, 180, 120, 300, 200, 0};

} // namespace

namespace hidspi {

HidSpiDecoder &Decoder()
{
    static HidSpiDecoder d;
    return d;
}

} // namespace hidspi

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "HIDoverSPI");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return hidspi::kInputs;
}

int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "HID over SPI");
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 4;
    *threshold = 1600;
    *rate = 0;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { hidspi::ApplyDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    hidspi::HidSpiDecoder &d = hidspi::Decoder();
    if (!d.DecodeCapture(*settings))
        return 0;
    *positions = const_cast<int64_t *>(d.Positions().data());
    *codes = const_cast<uint32_t *>(d.Codes().data());
    return int32_t(d.Positions().size());
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[hidspi::kInputs] = {"CS", "CLK", "MOSI", "MISO"};
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index >= 0 && index < hidspi::kInputs)
        std::snprintf(text, size_t(size), "%s", kNames[index]);
    else if (index >= 0 && index < 256)
        std::snprintf(text, size_t(size), "%d", s->iChannelMap[index]);
    else if (size > 0)
        text[0] = 0;
    return 1;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { hidspi::RunHidSpiDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
