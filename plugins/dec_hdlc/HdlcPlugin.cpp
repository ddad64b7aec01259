// The HDLC decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_hdlc/HdlcDlg.h"
#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/dec_hdlc/VoHDLC.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"

#include <cstdio>
#include <string>

namespace {

std::string hex2(uint32_t x)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X", x & 0xFF);
    return t;
}

// Turns one record code into the label text and colours the host draws. The code is the one
// VoHDLC::CommitFrame packs: record class in bits 28-31, byte kind in bits 24-27, control type in
// bits 20-23. It returns 0 without setting colours for a null text or an idle record, and 1 once
// both colours are written.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!text)
        return 0;
    cfg->dwLabelStyle = 24;
    const uint32_t code = uint32_t(value);
    const uint32_t x = Hdlc::ShownByte(cfg, code);
    const uint32_t marker = code >> 28;
    const uint32_t kind = (code >> 24) & 0xF;
    int colour = 15;
    switch (marker) {
    case 0x2:
        PutText(text, size, "SYNC");
        colour = Hdlc::ColourIndex(cfg, Hdlc::kColourInformation);
        break;
    case 0x8:
        PutText(text, size, "Idle");
        return 0;
    case 0x4:
        switch (kind) {
        case 0x1:
            // Bytes past the end of the frame have no colour slot of their own, so they take the
            // fixed palette entry 7.
            PutText(text, size, hex2(x));
            colour = 7;
            break;
        case 0xF:
        case 0x3:
            // 0x7E reads the same from either end, so this test holds in both bit orders.
            PutText(text, size, x == 0x7E ? "Flag: 7E" : "Flag error");
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourFlag);
            break;
        case 0x6:
        case 0x7:
            PutText(text, size, "FCS:" + hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourFcs);
            break;
        case 0x9:
        case 0xA:
        case 0xB: {
            PutText(text, size, "Ctrl:" + hex2(x));
            // CommitFrame sets this nibble from the first control byte and keeps it for the
            // second, so both bytes of a 16-bit control field get the same colour.
            const uint32_t type = (code >> 20) & 0xF;
            colour = type == 0xF   ? Hdlc::ColourIndex(cfg, Hdlc::kColourIFrame)
                     : type == 0xE ? Hdlc::ColourIndex(cfg, Hdlc::kColourSFrame)
                     : type == 0xD ? Hdlc::ColourIndex(cfg, Hdlc::kColourUFrame)
                                   : Hdlc::ColourIndex(cfg, Hdlc::kColourControl);
            break;
        }
        case 0xC:
        case 0xD:
        case 0xE:
            PutText(text, size, "Addr:" + hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourAddress);
            break;
        default:
            PutText(text, size, hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourInformation);
            break;
        }
        break;
    default:
        // Unknown records keep the host's text.
        break;
    }
    // An unknown record class also arrives here, with palette entry 15, and returns 1 with its
    // text untouched.
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    return std::vector<std::string>(std::begin(Hdlc::kColumnTitles), std::end(Hdlc::kColumnTitles));
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "HDLC";
    d.displayName = "HDLC";
    // The titles go in as a function, so they are copied when it is called and not while this
    // descriptor is being built.
    d.columnTitles = &columnTitles;
    // The first 13 widths pair with kColumnTitles in order, so a column added there needs its
    // width at the same place here; 370 belongs to Data.
    d.widths = {90, 70, 70, 65, 65, 65, 65, 65, 65, 370, 140, 90, 100, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    d.writeDefaults = &Hdlc::WriteDefaults;
    d.configDialog = &RunConfigDialog<HDLCDlg>;
    d.dataConv = &dataConv;
    d.channelName = &DataChannelName;
    return d;
}

PluginDescriptor kHdlcPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kHdlcPlugin, VoHDLC, DISPLAY_NAME, STREAMS)
