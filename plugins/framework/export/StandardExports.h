#pragma once
// Exports whose bodies are the same in every decoder plug-in, stamped out under their C names.
// Write each macro once, at file scope, in the plug-in's exports source.

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/export/OutsideHost.h"
#include "plugins/framework/export/PluginExport.h"

// SetMsgInfo keeps the host's messages; DrawIt and DeleteNotify: these decoders draw nothing
// themselves and keep nothing per record, so both only answer success.
#define JX_PLUGIN_MSG_AND_DRAW_EXPORTS()                                                                   \
    JX_PLUGIN_EXPORT void SetMsgInfo(uint32_t type, void *data)                                            \
    {                                                                                                      \
        GuardedExportVoid([&] { StoreMsgInfo(type, data); });                                              \
    }                                                                                                      \
    JX_PLUGIN_EXPORT int32_t DrawIt(_PLUGINCFG *, void *, const PluginRect *, uint64_t, uint64_t) { return 1; } \
    JX_PLUGIN_EXPORT int32_t DeleteNotify(_PLUGINCFG *) { return 1; }

// The outside host's stream exports, over the plug-in's decoder class.
#define JX_PLUGIN_STREAM_EXPORTS(Decoder)                                                                  \
    JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)                                  \
    {                                                                                                      \
        return GuardedExport<int32_t>(0, [&] { return OutsideInitProc(streams); });                        \
    }                                                                                                      \
    JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)                       \
    {                                                                                                      \
        return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<Decoder>(cfg, streams); });        \
    }                                                                                                      \
    JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)                       \
    {                                                                                                      \
        return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<Decoder>(cfg, streams); });        \
    }
