/*
 * Keeps the program's one record of label edits in a function-local static, built on first use.
 */
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"

namespace {
WaveformLabelEdits &Edits()
{
    static WaveformLabelEdits edits;
    return edits;
}
} // namespace

void SetWaveformLabelEdits(WaveformLabelEdits edits)
{
    Edits() = std::move(edits);
}

const WaveformLabelEdits &GetWaveformLabelEdits()
{
    return Edits();
}
