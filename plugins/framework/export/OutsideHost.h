#pragma once
// Entry points for outside hosts that take the records into their own storage (InitProc,
// DecodeProc, ReportProc, ClearDataArray). A plug-in that offers them defines the exports with
// these bodies; its decoder class provides DecodeRoutine(cfg) and ReportRoutine(cfg), the same
// routines Analysis runs.

#include "common/plugin/HostStreams.h"
#include "common/plugin/PluginContract.h"

#include <memory>

inline int32_t OutsideInitProc(const HostStreams *streams)
{
    if (!streams)
        return 0;
    streams->pfnDeclare(streams->user, kHostStreamPositions, 8);
    streams->pfnDeclare(streams->user, kHostStreamCodes, 4);
    streams->pfnClear(streams->user, kHostStreamPositions);
    streams->pfnClear(streams->user, kHostStreamCodes);
    return 1;
}

// A fresh decoder object per call, so the one Analysis uses is not disturbed.
template <typename Decoder>
int32_t OutsideDecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    if (!cfg || !streams)
        return 0;
    auto decoder = std::make_unique<Decoder>();
    decoder->BindHostStreams(streams);
    return decoder->DecodeRoutine(cfg);
}

template <typename Decoder>
int32_t OutsideReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    if (!cfg || !streams)
        return 0;
    auto decoder = std::make_unique<Decoder>();
    decoder->BindHostStreams(streams);
    decoder->ReportRoutine(cfg);
    return 1;
}

// ClearDataArray: releases the result stores of the plug-in's own decoder object.
template <typename Decoder>
void OutsideClearDataArray(Decoder *decoder)
{
    if (decoder)
        decoder->ReleaseStores();
}
