#pragma once
// What the decode rows add to the waveform view. The view owns one decode handler per decode
// label and reads channels, expansion and input names from it; binding and starting handlers,
// stopping them and painting a decode row are the decode rows' work, which they register here
// once at start-up. Until they do, decode labels stay without handlers and show as status rows,
// and nothing is decoded when a capture stops.

#include "apps/mixscope/waveform/paint/WaveformScene.h"

#include <functional>

class LaDecodeHandler;
class WaveformViewDoor;

struct WaveformDecodeRows {
    // Binds label's handler (making it when needed) and starts its decode; label -1 for every
    // decode label of the view.
    std::function<void(WaveformViewDoor &view, int label)> runDecode;
    // Binds label's handler (making it when needed) without starting a decode, so that settings
    // can be loaded into it first.
    std::function<void(WaveformViewDoor &view, int label)> bindDecode;
    // Stops every decode the view has started.
    std::function<void(WaveformViewDoor &view)> stopDecodes;
    // The bit period in ps of handler's decoder, 0 when it has none.
    std::function<double(LaDecodeHandler &handler)> bitPeriod;
    // The decode settings of the focus label (the label settings pop-up's protocol button).
    std::function<void(WaveformViewDoor &view)> protocolSetting;
    // The painter of a decode row.
    jx::waveform::DecodeRowPainter drawDecodeRow;
};

// Replaces the registered decode rows (an empty record removes them).
void SetWaveformDecodeRows(WaveformDecodeRows rows);
const WaveformDecodeRows &GetWaveformDecodeRows();
