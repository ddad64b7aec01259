// The QSPI decoder plug-in: its descriptor, its labels and channel names, and the exports made
// from them (with the outside-host entries).
#include "plugins/dec_qspi/QSPIDlg.h"
#include "plugins/dec_qspi/QspiSettings.h"
#include "plugins/dec_qspi/VoQSPI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"

#include <cstdio>
#include <string>

namespace {

// In slot order for a block that uses CS; channelName shifts the index when CS is unused.
const char *const kSignalNames[qspi::kSlots] = {"CS", "CLK", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};

// Turns one decoded record into label text and colours. The top four bits are the kind and the low
// eight the byte: 0xD000009F in a fixed mode gives "9F" in the command colour. Returns 0 for an
// idle stretch and 1 for a record.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!text || size <= 0)
        return 0;
    const uint32_t code = uint32_t(value);
    const uint32_t o = qspi::Options(cfg);
    cfg->dwLabelStyle = 24;
    // Idle stretches get label style 0 and leave the fill and text colours untouched.
    auto idle = [&] {
        PutText(text, size, "Idle");
        cfg->dwLabelStyle = 0;
        return 0;
    };
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X", code & 0xFF);
    int colour = 0;
    bool shown = true;
    // In the user format the kind is a column number of the command table, 0 to 14, and the table
    // supplies the colour; 0xF is idle. 0x30000012 is the byte 12 in column 3.
    if (qspi::UserFormat(o)) {
        if (code >= 0xF0000000u)
            return idle();
        colour = PluginObject<VoQSPI>()->Table().Colour(int(code >> 28));
    } else {
        const uint32_t mode = qspi::ModeOf(o);
        // 0xB and 0xD are both command bytes and look the same here; the report tells them apart
        // to measure the frame rate.
        switch (code >> 28) {
        case 0xB:
        case 0xD:
            colour = int(qspi::CommandColour(cfg));
            shown = mode != qspi::kData;
            break;
        case 0xC:
            colour = int(qspi::AddressColour(cfg));
            shown = mode == qspi::kCmdAddr;
            break;
        case 0xE:
            colour = int(qspi::DataColour(cfg));
            break;
        default:
            return idle();
        }
    }
    // A kind the mode never makes gets no text.
    PutText(text, size, shown ? digits : "");
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

// Names a slot by its input number and signal. Without CS, slot 0 mapped to input 4 reads "4 CLK",
// and slot 9 gets no name because the shift takes it past D7.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index >= qspi::kSlots || !text || size <= 0)
        return false;
    // Without CS the slots hold CLK, D0.. from slot 0: the names skip CS.
    const int name = qspi::CsUsed(qspi::Options(cfg)) ? index : index + 1;
    if (name >= qspi::kSlots)
        return false;
    char line[64];
    std::snprintf(line, sizeof line, "%d %s", cfg->iChannelMap[index], kSignalNames[name]);
    PutText(text, size, line);
    return true;
}

// The user format's titles come from the table the decoder object holds at the time of the call;
// the file is not read here.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    const uint32_t o = qspi::Options(cfg);
    if (qspi::UserFormat(o)) {
        const qspi::CommandTable &table = PluginObject<VoQSPI>()->Table();
        std::vector<std::string> names;
        for (int k = 0; k < table.columnCount; ++k)
            names.push_back(table.columnNames[k]);
        return names;
    }
    // The host's column list is the CMD layout's whatever the mode: the report has its own.
    return qspi::FixedColumns(qspi::kCmd, qspi::Wide(o));
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = qspi::kSlots;
    d.secondary = 10;
    d.name = "QSPI";
    d.displayName = "QSPI";
    d.quickSetChannels = 10;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 2000000000ull;
    d.columnTitles = &columnTitles;
    d.columnWidths = &qspi::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &qspi::WriteDefaults;
    d.configDialog = &RunConfigDialog<QSPIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Must stand before the export macro below, which takes it by name.
PluginDescriptor kQspiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kQspiPlugin, VoQSPI, DISPLAY_NAME, QUICK_SET, STREAMS)
