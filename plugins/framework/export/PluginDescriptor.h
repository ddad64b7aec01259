#pragma once
// What makes one decoder plug-in: its identity and names, its inputs, its quick-set values, its
// report columns and their widths, its defaults, its settings dialog and its label and channel
// texts. A plug-in defines one descriptor and hands it, with its decoder class, to
// JX_DECODER_PLUGIN (DecoderPluginExports.h), which makes the contract's exports from it.

#include "common/plugin/PluginContract.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GraphicsList;
struct PluginRect;

// The report column widths the host reads through GetPluginInfo (after "Clock", ended by 0). The
// list is the plug-in's own and stays where it is: the host keeps its address.
class ColumnWidthList
{
public:
    static constexpr int kCapacity = 40;

    ColumnWidthList() { m_widths.fill(0); }
    ColumnWidthList(std::initializer_list<int32_t> widths) { Assign(std::vector<int32_t>(widths)); }

    // Replaces the list; widths past the capacity are dropped, the end mark always stays.
    void Assign(const std::vector<int32_t> &widths)
    {
        m_widths.fill(0);
        for (size_t i = 0; i < widths.size() && i + 1 < m_widths.size() && widths[i] != 0; ++i)
            m_widths[i] = widths[i];
    }
    const int32_t *Data() const { return m_widths.data(); }

private:
    std::array<int32_t, kCapacity> m_widths;
};

// When Analysis rewrites the column widths from the settings.
enum class ColumnWidthsUpdate {
    kEveryDecode,     // after every decode
    kWhenRecords,     // after a decode that gave records; before the first one the list is empty
};

struct PluginDescriptor {
    // GetPluginInfo: flags, input count, the host's secondary value, the short name (the host's
    // key for the decoder).
    uint32_t flags = 0;
    uint32_t inputs = 0;
    int32_t secondary = 0;
    const char *name = "";
    // GetDisplayName (exported with the DISPLAY_NAME option).
    const char *displayName = "";
    // GetQuickSetInfo (exported with the QUICK_SET option): channels, per-channel threshold, rate.
    uint32_t quickSetChannels = 0;
    uint32_t quickSetThreshold = 1600;
    uint64_t quickSetSampleRate = 0;

    // The report columns after "Clock" for the settings of the block; with wholeColumnTitles a
    // buffer too small for the next title ends the line before it instead of inside it.
    std::vector<std::string> (*columnTitles)(const _PLUGINCFG *cfg) = nullptr;
    bool wholeColumnTitles = false;
    // The first name of that line, the host's clock column.
    const char *clockTitle = "Clock";
    // The column widths for the settings of the block, and when Analysis asks for them.
    std::vector<int32_t> (*columnWidths)(const _PLUGINCFG *cfg) = nullptr;
    ColumnWidthsUpdate widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    ColumnWidthList widths;
    // A plug-in whose table keeps entries a decode does not rewrite (zeros inside it included)
    // hands out its own table instead of `widths`, and refills it itself.
    const int32_t *(*ownWidths)() = nullptr;

    // DefaultSettings: the plug-in's defaults into the block.
    void (*writeDefaults)(_PLUGINCFG *cfg) = nullptr;
    // ConfigDialog: usually RunConfigDialog<TheDialog> (ConfigDialogShell.h); a plug-in whose
    // rules for a host without a display or a block of another layout differ gives its own.
    void (*configDialog)(_PLUGINCFG *cfg) = nullptr;
    // DataConv: the label of one record code; the host's buffer of size bytes.
    int32_t (*dataConv)(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size) = nullptr;
    // ChannelName: "<channel> <name>" of input index.
    bool (*channelName)(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size) = nullptr;
    // For decoders that draw their own row (the DRAWING option exports DrawItQ): the items into
    // the host's list, and DrawIt into a painter. Without them DrawIt only answers success.
    int32_t (*drawItQ)(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                       int32_t records) = nullptr;
    int32_t (*drawIt)(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last) = nullptr;
};
