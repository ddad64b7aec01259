// The window's data exports and waveform-file records: the sample table as CSV or text, the MATLAB
// script, the rendered picture, the settings record and the waveform of a waveform file, and the
// sample range of a save.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmExports : public WfmPart
{
public:
    explicit WfmExports(WfmSubWnd &window);

    QString channelLabel(int channel) const;
    bool saveSampleTable(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent, const std::atomic<bool> &cancel, QChar separator);
    bool saveMatlabFile(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent, const std::atomic<bool> &cancel);
    bool renderPicture(const SAVEAS_SETTING &settings, QPixmap &picture);
    bool saveSettingsRecord(jXDataStream &s) const;
    bool loadSettingsRecord(const QString &path, jXDataStream &s);
    bool loadWaveData(jXDataStream &s, double *percent, const std::atomic<bool> *cancel);
    int64_t sampleRange(int range, int64_t &first, int64_t &last) const;
};
