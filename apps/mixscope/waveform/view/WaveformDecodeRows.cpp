/*
 * Keeps one process-wide set of decode hooks in a function-local static, empty until a set is
 * registered.
 */
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"

namespace {

WaveformDecodeRows &Registered()
{
    static WaveformDecodeRows rows;
    return rows;
}

} // namespace

void SetWaveformDecodeRows(WaveformDecodeRows rows)
{
    Registered() = std::move(rows);
}

const WaveformDecodeRows &GetWaveformDecodeRows()
{
    return Registered();
}
