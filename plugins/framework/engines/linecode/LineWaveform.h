#pragma once
// The waveform of the line plug-ins' records: each record holds its level from its position to
// the next record's, drawn as a two-level line (code 1 high, any other code low) or, for the
// three-level codes of the encoder, a three-level one (1 at the top, 2 at the bottom, anything
// else in the middle). The points go through the per-column thinning of the drawing support
// into one polyline.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"
#include "common/plugin/PluginGraphics.h"

#include <cstdint>

namespace LineCode {

struct WaveStyle {
    bool threeLevel = false; // three levels rather than two
    bool leftEdge = true;    // the two-level line begins at the area's left edge
};

// The records [0, count) between the samples first and last, mapped by the drawing scale set
// before (SampleScale).
void AddWaveform(GraphicsList *list, const PluginRect &rect, const uint32_t *codes, const int64_t *positions,
                 int64_t count, int64_t first, int64_t last, const WaveStyle &style);

// The DrawItQ body of the line plug-ins: a null block frees the items this plug-in put into the
// host's list; otherwise the host's records, copied, drawn at the exact scale of the view in the
// style the copied settings choose. Returns 1.
int32_t WaveformDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                        int32_t records, WaveStyle (*styleOf)(const _PLUGINCFG *copy));

} // namespace LineCode
