#pragma once
// The logic-analyser window's side of a decode label: what the waveform area hands its handler
// before a decode (the calling order LaDecodeHandler relies on).

#include "core/decode/LaDecodeHandler.h"

class CaptureLists;

// The waveform area's state a decode label's handler is prepared from.
struct DecodeLabelView {
    LPCHINFO labels = nullptr;
    int32_t labelCount = 0;
    CaptureLists *capture = nullptr;
    void *aux = nullptr;
    bool flag = false;
    uint64_t sampleRate = 0;       // the window's sample rate; 0: no decode
    int64_t triggerTimestamp = 0;  // ps, 0 without a trigger
    int64_t captureTime = 0;       // ms since the epoch
    LPCURSOR_INFO cursors = nullptr;
    bool channelShift = false;     // channels 32 and above numbered 32 lower
    int32_t maxChannels = 16;
    const _PLUGINCFG *labelSettings = nullptr; // the view's own handler's settings for the label
    bool setModelId = false;       // the handler takes modelId (not for a report's own handler)
    int32_t modelId = 0;
    const DecodeDataSetting *paSetting = nullptr; // a protocol-analyser window's set-up, or null
};

// Prepares handler for decode label i: false when the catalogue is empty, the sample rate is 0,
// label i is no decode label or names no decoder. Writes the decoder's short name (15 bytes) and
// display name (47 bytes) into the label.
bool PrepareDecodeHandler(const DecodeLabelView &view, int32_t i, LaDecodeHandler *handler);
