#pragma once
// The decode row every audio decoder draws: its waveform or lanes above, the time ruler in the
// bottom 30 pixels of a row at least 60 high; and the DrawItQ and DrawIt bodies around it. A
// plug-in gives only its lanes (AudioLanes) and, for DrawIt, where the last decode's records
// lie; both exports are then `&AudioDrawItQ<&lanes>` and `&AudioDrawIt<&lanes, &records>`.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"
#include "common/plugin/PluginGraphics.h"
#include "plugins/framework/audio/TimeRuler.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdint>

// The records a row draws.
struct AudioRowRecords {
    const uint32_t *codes;
    const int64_t *positions;
    int64_t count;
};

// Draws the plug-in's lanes for the records into box (the row above its ruler).
using AudioLanes = void (*)(_PLUGINCFG *cfg, const AudioRowRecords &records, GraphicsList *list,
                            const PluginRect &box, int64_t first, int64_t last);
// The records of the last decode for DrawIt.
using AudioDrawnRecords = AudioRowRecords (*)(const _PLUGINCFG *cfg);

constexpr int32_t kAudioRulerHeight = 30;
constexpr int32_t kAudioRulerRowHeight = 60;

// The lanes with cfg, the ruler with the label colours of rulerCfg (the host's block).
inline void DrawAudioRow(AudioLanes lanes, _PLUGINCFG *cfg, const _PLUGINCFG *rulerCfg, const AudioRowRecords &records,
                         GraphicsList *list, const PluginRect &area, int64_t first, int64_t last)
{
    const bool ruler = area.bottom - area.top >= kAudioRulerRowHeight;
    const int32_t lanesBottom = ruler ? area.bottom - kAudioRulerHeight : area.bottom;
    lanes(cfg, records, list, PluginRect{area.left, area.top, area.right, lanesBottom}, first, last);
    if (ruler)
        DrawTimeRuler(rulerCfg, list, RulerBand{area.left, area.bottom - kAudioRulerHeight, area.right, area.bottom},
                      first, last);
}

// The records of the last decode, which the decoder still holds: the block's arrays, as many as
// the decoder's positions.
template <class Decoder>
AudioRowRecords AudioLastDecode(const _PLUGINCFG *cfg)
{
    return {cfg->pCodes, cfg->pPositions, PluginObject<Decoder>()->Positions().Count()};
}

// DrawItQ: a null block frees the items this plug-in put into the host's list; otherwise the
// exact scale of the view and the row on a private copy of the block that owns the host's
// records. Returns 1.
template <AudioLanes Lanes>
int32_t AudioDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                     int32_t records)
{
    if (!cfg) {
        if (list)
            list->Clear();
        return 1;
    }
    if (!list || !rect)
        return 1;
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    DrawAudioRow(Lanes, copy, cfg, AudioRowRecords{copy->pHostCodes, copy->pHostPositions, records}, list, *rect,
                 int64_t(first), int64_t(last));
    FreeDrawingCopy(copy);
    return 1;
}

// DrawIt: the row of the records Drawn gives, into the painter.
template <AudioLanes Lanes, AudioDrawnRecords Drawn>
int32_t AudioDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    const AudioRowRecords records = Drawn(cfg);
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               DrawAudioRow(Lanes, cfg, cfg, records, &list, *rect, int64_t(first), int64_t(last));
                           });
}
