#pragma once
// The swap data of one waveform view: the capture parked in a file while its window is in the
// background, and read back. The view owns it and keeps the capture.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformSwapData : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    bool SaveRawData(jXDataStream *pStream, bool fRelease, std::atomic<int> *piProgress, bool fFromSWFilter);
    bool LoadRawData(jXDataStream *pStream, std::atomic<int> *piProgress);
    bool GetAnalogSaveRange(qint64 i64Start, qint64 i64End, qint64 *pi64First, qint64 *pi64Last) const;
    QStringList GetDecodeChannelNames(int iLabel) const;
};
