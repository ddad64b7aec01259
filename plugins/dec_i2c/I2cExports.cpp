// The exports of the I2C decoder plug-in and its information values.
#include "plugins/dec_i2c/I2cDlg.h"
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/framework/ColorPicker.h"
#include "plugins/framework/channels/ChannelNames.h"
#include "plugins/framework/MsgStore.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/PluginExport.h"
#include "plugins/framework/ValueFormat.h"

#include "common/plugin/PluginExports.h"

#include <QApplication>

#include <cstring>
#include <string>

namespace {

PluginApp<VoI2C> theApp;

// Report column widths after "Clock", ended by 0; empty until a decode produced records.
int32_t g_columnWidths[32] = {};
const int32_t kWidths8[] = {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 100, 150, 0};
const int32_t kWidths16[] = {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 150, 0};

// Copies a text into the host's buffer of `size` bytes (appending when asked).
void putText(char *text, int32_t size, const std::string &value, bool append)
{
    if (!text || size <= 0)
        return;
    size_t used = append ? strnlen(text, size_t(size)) : 0;
    if (used >= size_t(size))
        used = size_t(size) - 1;
    CopyText(text + used, size_t(size) - used, value.c_str());
}

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const uint32_t code = uint32_t(value);
    int colour = 15;
    int32_t result = 1;
    if (I2c::ClockStretch(cfg)) {
        if (code == 0)
            return 0;
        if (code == VoI2C::kIdle) {
            // The IDLE code between frames is not a duration.
            putText(text, size, "IDLE", false);
            result = 0;
        } else {
            std::string duration = I2c::DurationText(code, cfg->u64SampleRate);
            if (code == 0xFFFFFFFFu)
                duration = ">= " + duration;
            putText(text, size, duration, false);
            colour = 14;
        }
    } else {
        const uint32_t x = code & 0xFF;
        const bool valueOnly = cfg->dwFlags & kCfgValueOnly;
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, x, cfg->dwRadix, 8, formatted, sizeof formatted);
        auto prefixed = [&](const char *prefix, const std::string &rest) {
            if (!valueOnly)
                putText(text, size, prefix, false);
            putText(text, size, rest, true);
        };
        switch (code >> 28) {
        case 0xE:
            putText(text, size, x == 0 ? "S" : "Sr", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourStart : I2c::kColourRestart);
            break;
        case 0xD:
            prefixed("Addr(7b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x7:
            prefixed("Addr(8b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x6:
            prefixed("Addr(10b):", "11110 + " + std::to_string((x >> 1) & 1) + std::to_string(x & 1));
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x5:
            prefixed("Addr(10b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0xC:
            putText(text, size, x == 0 ? "Wr" : "Rd", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourDataWrite : I2c::kColourDataRead);
            break;
        case 0xB:
            putText(text, size, x == 0 ? "A" : "N", false);
            colour = x == 0 ? 10 : 14;
            break;
        case 0x9:
            putText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataWrite);
            break;
        case 0xA:
            putText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataRead);
            break;
        case 0x8:
            putText(text, size, "P", false);
            colour = I2c::ColourIndex(cfg, I2c::kColourStop);
            break;
        default:
            putText(text, size, "IDLE", false);
            result = 0;
            break;
        }
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return result;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!info)
            return 0;
        std::memset(info, 0, sizeof *info);
        info->dwSize = kJxPluginInfoSize;
        info->dwVersion = kJxPluginVersion;
        info->dwFlags = 0x400000DC;
        info->dwInputs = 2;
        info->iSecondary = 2;
        std::strcpy(info->szName, "I2C");
        info->u64Identity = reinterpret_cast<uint64_t>(g_columnWidths);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!quick)
            return 0;
        quick->dwChannels = 2;
        quick->dwThreshold = 1600;
        quick->u64SampleRate = 50000000;
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t GetDisplayName(char *name)
{
    return GuardedExport<int32_t>(0, [&] {
        if (name)
            CopyText(name, 32, "I2C");
        return 1;
    });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] {
        if (!cfg)
            return;
        // Without a running Qt application (a host without a display) there is no dialog.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || cfg->dwSize != kPluginCfgSize) {
            cfg->iDlgResult = 2;
            return;
        }
        CI2cDlg dialog(cfg);
        dialog.exec();
    });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        I2c::WriteDefaults(cfg);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoI2C *decoder = theApp.decoder();
        decoder->ResetStores();
        decoder->RunDecode(cfg);
        const int64_t count = decoder->Positions().Count();
        decoder->PublishStores(cfg);
        if (count != 0) {
            const int32_t *widths = I2c::WideReport(cfg) ? kWidths16 : kWidths8;
            const size_t n = I2c::WideReport(cfg) ? sizeof kWidths16 : sizeof kWidths8;
            std::memset(g_columnWidths, 0, sizeof g_columnWidths);
            std::memcpy(g_columnWidths, widths, n);
            if (cfg->szReportName[0] && !(cfg->dwFlags & kCfgNoReport))
                decoder->BuildReport(cfg);
            if (!PluginStopRequested(cfg))
                PluginStoreProgress(cfg, 1000);
        }
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] { return cfg && text ? dataConv(cfg, code, text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return ClockDataChannelName(cfg, index, text, size) ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg || !text || size <= 0)
            return 0;
        std::string line = "Clock";
        for (const std::string &title : I2c::ColumnTitles(cfg))
            line += "," + title;
        putText(text, size, line, false);
        return 1;
    });
}

JX_PLUGIN_EXPORT void SetMsgInfo(uint32_t type, void *data)
{
    GuardedExportVoid([&] { StoreMsgInfo(type, data); });
}

namespace {
int32_t doNothing() { return 1; }
} // namespace

JX_PLUGIN_EXPORT int32_t DrawIt(_PLUGINCFG *, void *, const PluginRect *, uint64_t, uint64_t)
{
    return doNothing();
}

JX_PLUGIN_EXPORT int32_t DeleteNotify(_PLUGINCFG *)
{
    return doNothing();
}
