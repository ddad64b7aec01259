#pragma once
// The report pictures of one waveform view (timing, level, analog, channel and sample-check
// pictures, the scale boxes, the whole-capture and overlap pictures), drawn over windows of
// their own so that the view's state stays untouched. The view owns it and keeps the state.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformReportPictures : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    QImage GetTimingPicture(ReportPictureRequest request) const;
    QImage GetLevelPicture(ReportPictureRequest request) const;
    QImage GetTwoAnalogPicture(ReportPictureRequest request) const;
    QImage GetTwoChannelPicture(ReportPictureRequest request) const;
    QImage GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant, const QRect *pRect,
                                 bool fWholeCapture, int iUpperTextPos, int iLowerTextPos) const;
    static QImage GetAnalogScaleBox(quint64 u64Span, double dbVoltDiv, double dbOffset, const QString &strName,
                                    bool fOmitTime);
    static QImage GetAnalogScaleBoxes(quint64 u64Span, const double *pdbVoltDiv, const double *pdbOffset,
                                      const QStringList &names, bool fOmitTime);
    static QImage GetTimeScaleBoxes(quint64 u64Span, const QStringList &names, bool fOmitTime);
    QImage GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                              quint64 end, quint64 mark) const;
    QImage DrawCompleteAnalogRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                 QImage image) const;
    QImage DrawCompleteChannelRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                  QImage image) const;
    QImage GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                             quint64 end, quint64 mark) const;
    QImage DrawOverlapTrace(int iLabel, quint64 t1, quint64 t2, int w, int h, int y, QImage image) const;
};
