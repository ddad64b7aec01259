// The HID over I2C plug-in on the generic export layer: identity, defaults, analysis, channel
// names and the dialog entry; labels and report are in HidI2cReport.cpp.
#include "plugins/dec_hid_i2c/HidI2cDecoder.h"
#include "plugins/dec_hid_i2c/HidI2cDlg.h"
#include "plugins/dec_hid_i2c/HidI2cReport.h"
#include "plugins/dec_hid_i2c/HidI2cSettings.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/hid/HidLayerPlugin.h"

namespace {

// The order is that of the channel rows in the settings dialog.
const char *const kChannelNames[hidi2c::kInputs] = {"CLK", "DAT", "ATTN"};
const int32_t kWidths[5] = {120, 160, 260, 420, 0};
const hid::LayerIdentity kIdentity{"HIDoverI2C", "HID over I2C", hidi2c::kInputs, kChannelNames, kWidths};

} // namespace

namespace hidi2c {

// The one decoder of the plug-in, created on first use. Labels and report reach it here as well,
// so they see the name table of the last decode and must not run while another decode rewrites it.
HidI2cDecoder &Decoder()
{
    static HidI2cDecoder d;
    return d;
}

} // namespace hidi2c

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    return hid::LayerInfo(kIdentity, secondary, shortName, size, columnWidths);
}

int32_t DecoderDisplayName(char *text) { return hid::LayerDisplayName(kIdentity, text); }

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    return hid::LayerQuickSet(kIdentity, channels, threshold, rate);
}

// No rails are offered, so both outputs stay untouched; the name function below still leaves a
// valid empty text.
bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { hidi2c::ApplyDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    // The vectors belong to the shared decoder, and the next decode refills them.
    hidi2c::HidI2cDecoder &d = hidi2c::Decoder();
    return hid::LayerPublish(d.DecodeCapture(*settings), d.Positions(), d.Codes(), positions, codes);
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    return hid::LayerChannelName(kIdentity, settings, index, text, size);
}

// The dialog class is the template argument; the rest of the dialog's run is shared by the layer
// plug-ins.
void DecoderConfigDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxHIDoverI2CDlg>(settings); }

JX_EXPORT_LAYER_PLUGIN()
