#pragma once
// One macro makes a decoder plug-in's contract exports from its descriptor and decoder class:
//
//     JX_DECODER_PLUGIN(kI2cPlugin, VoI2C, DISPLAY_NAME, QUICK_SET)
//
// at file scope, once per plug-in. Always exported: GetPluginInfo, ConfigDialog, DefaultSettings,
// Analysis, DataConv, ChannelName, GetReportColumnStr, SetMsgInfo, DrawIt and DeleteNotify. The
// options add, in any order:
//   DISPLAY_NAME  GetDisplayName
//   QUICK_SET     GetQuickSetInfo
//   STREAMS       InitProc, DecodeProc and ReportProc for outside hosts
//   CLEAR_DATA    ClearDataArray
//   SEARCH_PATTERN SearchPattern, for decoders without a pattern search of their own: success
//   DRAWING       DrawItQ, for decoders that draw their own row (the descriptor's drawItQ; its
//                 drawIt then serves DrawIt)
//   NO_OPTIONS    nothing (the list cannot be empty)
// The decoder object lives as long as the library: PluginObject<Decoder>() reaches it.

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/AnalysisSequence.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/export/OutsideHost.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"

// The plug-in's one decoder object, made when the library is loaded and deleted when it is
// unloaded (static storage in the library that instantiates it).
template <typename Decoder>
Decoder *PluginObject()
{
    static PluginApp<Decoder> app;
    return app.decoder();
}

#define JX_DECODER_PLUGIN(descriptor, Decoder, ...)                                                      \
    JX_PLUGIN_CORE_EXPORTS(descriptor, Decoder)                                                           \
    JX_PLUGIN_FOR_EACH_OPTION(descriptor, Decoder, __VA_ARGS__)

#define JX_PLUGIN_CORE_EXPORTS(descriptor, Decoder)                                                      \
    namespace {                                                                                           \
    /* Made at load time, so the first Analysis finds it ready. */                                        \
    Decoder *const jxPluginDecoder = PluginObject<Decoder>();                                             \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)                                               \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescribePlugin(descriptor, info); });               \
    }                                                                                                     \
    JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)                                                   \
    {                                                                                                     \
        GuardedExportVoid([&] { RunDescriptorDialog(descriptor, cfg); });                                 \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)                                             \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return WriteDescriptorDefaults(descriptor, cfg); });       \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)                                                    \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return RunAnalysis(descriptor, *jxPluginDecoder, cfg); }); \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)           \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescriptorDataConv(descriptor, cfg, code, text, size); }); \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)        \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescriptorChannelName(descriptor, cfg, index, text, size); }); \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)                \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescriptorReportColumns(descriptor, cfg, text, size); }); \
    }                                                                                                     \
    /* The host's messages are kept for the decoders. A decoder that draws nothing itself answers */     \
    /* DrawIt with success; none keeps anything per record, so DeleteNotify only answers success. */     \
    JX_PLUGIN_EXPORT void SetMsgInfo(uint32_t type, void *data)                                           \
    {                                                                                                     \
        GuardedExportVoid([&] { StoreMsgInfo(type, data); });                                             \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t DrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first,    \
                                    uint64_t last)                                                        \
    {                                                                                                     \
        return descriptor.drawIt                                                                          \
                   ? GuardedExport<int32_t>(0, [&] { return descriptor.drawIt(cfg, painter, rect, first, last); }) \
                   : 1;                                                                                   \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t DeleteNotify(_PLUGINCFG *) { return 1; }

#define JX_PLUGIN_OPTION_DISPLAY_NAME(descriptor, Decoder)                                               \
    JX_PLUGIN_EXPORT int32_t GetDisplayName(char *name)                                                   \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescribeDisplayName(descriptor, name); });          \
    }

#define JX_PLUGIN_OPTION_QUICK_SET(descriptor, Decoder)                                                  \
    JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)                                      \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return DescribeQuickSet(descriptor, quick); });            \
    }

#define JX_PLUGIN_OPTION_STREAMS(descriptor, Decoder)                                                    \
    JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)                                 \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return OutsideInitProc(streams); });                       \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)                      \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<Decoder>(cfg, streams); });       \
    }                                                                                                     \
    JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)                      \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<Decoder>(cfg, streams); });       \
    }

#define JX_PLUGIN_OPTION_CLEAR_DATA(descriptor, Decoder)                                                 \
    JX_PLUGIN_EXPORT void ClearDataArray()                                                                \
    {                                                                                                     \
        GuardedExportVoid([&] { OutsideClearDataArray(PluginObject<Decoder>()); });                       \
    }

#define JX_PLUGIN_OPTION_DRAWING(descriptor, Decoder)                                                    \
    JX_PLUGIN_EXPORT int32_t DrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, \
                                     uint64_t last, int32_t records)                                      \
    {                                                                                                     \
        return GuardedExport<int32_t>(0, [&] {                                                            \
            return descriptor.drawItQ ? descriptor.drawItQ(cfg, list, rect, first, last, records) : 1;   \
        });                                                                                               \
    }

// For a plug-in with none of the options: the option list of the macro cannot be left empty.
#define JX_PLUGIN_OPTION_NO_OPTIONS(descriptor, Decoder)

#define JX_PLUGIN_OPTION_SEARCH_PATTERN(descriptor, Decoder)                                             \
    JX_PLUGIN_EXPORT int32_t SearchPattern() { return 1; }

// Expands JX_PLUGIN_OPTION_<name> for each of up to four option names.
#define JX_PLUGIN_OPTION_(descriptor, Decoder, option) JX_PLUGIN_OPTION_##option(descriptor, Decoder)
#define JX_PLUGIN_OPTIONS_0(d, D, ...)
#define JX_PLUGIN_OPTIONS_1(d, D, a) JX_PLUGIN_OPTION_(d, D, a)
#define JX_PLUGIN_OPTIONS_2(d, D, a, b) JX_PLUGIN_OPTION_(d, D, a) JX_PLUGIN_OPTION_(d, D, b)
#define JX_PLUGIN_OPTIONS_3(d, D, a, b, c) JX_PLUGIN_OPTIONS_2(d, D, a, b) JX_PLUGIN_OPTION_(d, D, c)
#define JX_PLUGIN_OPTIONS_4(d, D, a, b, c, e) JX_PLUGIN_OPTIONS_3(d, D, a, b, c) JX_PLUGIN_OPTION_(d, D, e)
#define JX_PLUGIN_OPTION_COUNT_(_0, _1, _2, _3, _4, n, ...) n
#define JX_PLUGIN_OPTION_COUNT(...) JX_PLUGIN_OPTION_COUNT_(_0, ##__VA_ARGS__, 4, 3, 2, 1, 0)
#define JX_PLUGIN_CONCAT_(a, b) a##b
#define JX_PLUGIN_CONCAT(a, b) JX_PLUGIN_CONCAT_(a, b)
#define JX_PLUGIN_FOR_EACH_OPTION(d, D, ...)                                                              \
    JX_PLUGIN_CONCAT(JX_PLUGIN_OPTIONS_, JX_PLUGIN_OPTION_COUNT(__VA_ARGS__))(d, D, ##__VA_ARGS__)
