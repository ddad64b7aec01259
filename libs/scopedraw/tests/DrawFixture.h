// Acquisitions and drawing settings for the renderer's tests: analog channels of one byte a
// sample (format 50, one channel a device), as the packer of the wave tests lays them out.
#pragma once

#include "common/scope/PaintSetting.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/tests/WaveFixture.h"

#include <QByteArray>
#include <QList>

inline WAVE_DATA MakeAnalogWave(const QList<QByteArray> &channels, int64_t rate)
{
    WAVE_DATA w;
    w.analogSampleRate = rate;
    w.channelsPerDevice = 1;
    for (const QByteArray &bytes : channels) {
        AddDeviceBuffer(w, bytes);
        w.analogCodes.append(50);
        WaveScaleRecord scale;
        scale.zeroCode = 128.0;
        scale.voltsPerCode = 0.01;
        scale.probeFactor = 1.0;
        w.scaleRecords.append(scale);
        w.recordLength = std::max<int64_t>(w.recordLength, bytes.size());
    }
    w.dataPresent = !channels.isEmpty();
    return w;
}

// One pane whose plot is `plot`, the zoom view at `zoom` (may be null); channels 0.. on pane 0.
inline PAINT_SETTING MakePaintSetting(const QRect &plot, const QRect &zoom, int channels)
{
    PAINT_SETTING s;
    s.ctrlRects[0] = NullCtrlRects();
    s.ctrlRects[0][CtrlRect::kPlot] = plot;
    s.ctrlRects[0][CtrlRect::kZoomView] = zoom;
    s.param.iChannelCount = channels;
    s.param.iPanelCount = 1;
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        s.param.i64VoltDiv[ch] = 1000000;
        s.param.dbPosition[ch] = 0.0;
        s.param.i64ChannelWord[ch] = 0;
        s.param.iPanelMask[ch] = ch < channels ? 1 : 0;
    }
    s.param.iCurChannel = 0;
    s.param.i64HorzPos = 0;
    s.param.uModeFlags = 0;
    s.param.iPersistLevel = 0;
    return s;
}
