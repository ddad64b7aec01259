// The HID over SPI plug-in on the generic export layer: identity, defaults, analysis, channel
// names and the dialog entry; labels and report are in HidSpiReport.cpp.
#include "plugins/dec_hid_spi/HidSpiDecoder.h"
#include "plugins/dec_hid_spi/HidSpiDlg.h"
#include "plugins/dec_hid_spi/HidSpiReport.h"
#include "plugins/dec_hid_spi/HidSpiSettings.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/hid/HidLayerPlugin.h"

namespace {

const char *const kChannelNames[hidspi::kInputs] = {"CS", "CLK", "MOSI", "MISO"};
const int32_t kWidths[6] = {160, 180, 120, 300, 200, 0};
const hid::LayerIdentity kIdentity{"HIDoverSPI", "HID over SPI", hidspi::kInputs, kChannelNames, kWidths};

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
    return hid::LayerInfo(kIdentity, secondary, shortName, size, columnWidths);
}

int32_t DecoderDisplayName(char *text) { return hid::LayerDisplayName(kIdentity, text); }

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    return hid::LayerQuickSet(kIdentity, channels, threshold, rate);
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { hidspi::ApplyDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    hidspi::HidSpiDecoder &d = hidspi::Decoder();
    return hid::LayerPublish(d.DecodeCapture(*settings), d.Positions(), d.Codes(), positions, codes);
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    return hid::LayerChannelName(kIdentity, settings, index, text, size);
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxHIDoverSPIDlg>(settings); }

JX_EXPORT_LAYER_PLUGIN()
