// The UFCS plug-in: its descriptor, the labels of the frame records and the exports made from
// them.
#include "plugins/dec_ufcs/UfcsDlg.h"
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ufcs/UfcsVocabulary.h"
#include "plugins/dec_ufcs/VoUFCS.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

namespace {

using namespace Ufcs;

// The record's index numbers the bytes from the command or vendor bytes on, so each kind subtracts
// its own leading bytes to number the payload from D0: one for control, two for data, three for
// vendor. The code 0x10000510 is kData with index 5 and byte 10, which gives "D3:10". A kind
// outside the cases gives an empty text.
std::string ufcsLabel(uint32_t code)
{
    const uint32_t c = IndexOf(code), b = ByteOf(code);
    char t[96];
    switch (KindOf(code)) {
    case kSync: return "SYNC";
    case kHeader: std::snprintf(t, sizeof t, "Header%s:%02X", c == 1 ? "[15:8]" : "[7:0]", b); break;
    case kControl:
        if (c == 0)
            std::snprintf(t, sizeof t, "Control CMD%s:%02X", ControlName(b), b);
        else
            std::snprintf(t, sizeof t, "D%d:%02X", int(c) - 1, b);
        break;
    case kData:
        if (c == 0)
            std::snprintf(t, sizeof t, "DataMsg CMD:%02X", b);
        else if (c == 1)
            std::snprintf(t, sizeof t, "Len:%d", int(b));
        else
            std::snprintf(t, sizeof t, "D%d:%02X", int(c) - 2, b);
        break;
    case kVendor:
        if (c <= 1)
            std::snprintf(t, sizeof t, "VendorID:%02X", b);
        else if (c == 2)
            std::snprintf(t, sizeof t, "Len:%d", int(b));
        else
            std::snprintf(t, sizeof t, "D%d:%02X", int(c) - 3, b);
        break;
    case kOther: std::snprintf(t, sizeof t, "R%d:%02X", int(c), b); break;
    case kCrc: std::snprintf(t, sizeof t, "CRC:%02X", b); break;
    default: return std::string();
    }
    return t;
}

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Labels are white with black text whatever the lines' report colours.
    SetPaletteLabel(cfg, 7, 0);
    const LabelCode code = LabelCodeOf(cfg, value);
    // A code up to 0xFFFFFF has no kind bits, which is kIdle, so it is caught here: ufcsLabel has
    // no case for it. An invalid record gets an empty label.
    if (!code.valid || code.code <= 0xFFFFFF) {
        PutLabel(text, size, code.valid ? "IDLE" : "");
        return 0;
    }
    return PutLabel(text, size, ufcsLabel(code.code));
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index > 255 || !text || size <= 0)
        return false;
    // Input 0 reads "Rx" while kRxShown is set and "Tx" otherwise; an index above 0 takes the name
    // of input 1.
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], LineName(cfg, index == 0 ? 0 : 1));
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    // These are the titles of kTitles in UfcsReport.cpp, in the same order. The two lists are
    // separate, so a changed column must be changed in both.
    return {"State", "Header Info", "CMD/DataMsg/Vendor", "No", "Data", "CRC", "Information"};
}

std::vector<int32_t> columnWidths(const _PLUGINCFG *) { return {35, 280, 280, 150, 280, 50, 280, 0}; }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "UFCS";
    d.displayName = "UFCS";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths = ColumnWidthList{0, 0, 0, 0, 0, 0, 0, 0};
    d.writeDefaults = &Ufcs::WriteDefaults;
    d.configDialog = &RunConfigDialog<CUFCSDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// describe() may run during static initialisation, so it must not read objects that other source
// files initialise at run time: their order is not fixed.
PluginDescriptor kUfcsPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kUfcsPlugin, VoUFCS, DISPLAY_NAME, QUICK_SET)
