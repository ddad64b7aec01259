// The view's side of the timing-check report's pictures: its scene handed to the picture
// painters, which draw over windows of their own.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/pictures/ReportPictures.h"
#include "apps/mixscope/waveform/pictures/ScaleBoxes.h"

using namespace jx::waveform;

QImage WaveformArea::GetTimingPicture(ReportPictureRequest request) const
{
    return TimingPicture(MakeScene(), std::move(request));
}

QImage WaveformArea::GetLevelPicture(ReportPictureRequest request) const
{
    return LevelPicture(MakeScene(), std::move(request));
}

QImage WaveformArea::GetTwoAnalogPicture(ReportPictureRequest request) const
{
    return TwoAnalogPicture(MakeScene(), std::move(request));
}

QImage WaveformArea::GetTwoChannelPicture(ReportPictureRequest request) const
{
    return TwoChannelPicture(MakeScene(), std::move(request));
}

QImage WaveformArea::GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant,
                                            const QRect *pRect, bool fWholeCapture, int iUpperTextPos,
                                            int iLowerTextPos) const
{
    return SampleCheckPicture(MakeScene(), pfFailed, iUpper, iLower, u64Instant, pRect, fWholeCapture, iUpperTextPos,
                              iLowerTextPos);
}

QImage WaveformArea::GetAnalogScaleBox(quint64 u64Span, double dbVoltDiv, double dbOffset, const QString &strName,
                                        bool fOmitTime)
{
    return AnalogScaleBoxes(u64Span, {dbVoltDiv}, {dbOffset}, {strName}, fOmitTime);
}

QImage WaveformArea::GetAnalogScaleBoxes(quint64 u64Span, const double *pdbVoltDiv, const double *pdbOffset,
                                          const QStringList &names, bool fOmitTime)
{
    const size_t n = size_t(names.size());
    std::vector<double> volts(n), offsets(n);
    for (size_t i = 0; i < n; ++i) {
        volts[i] = pdbVoltDiv ? pdbVoltDiv[i] : 0;
        offsets[i] = pdbOffset ? pdbOffset[i] : 0;
    }
    return AnalogScaleBoxes(u64Span, volts, offsets, names, fOmitTime);
}

QImage WaveformArea::GetTimeScaleBoxes(quint64 u64Span, const QStringList &names, bool fOmitTime)
{
    return TimeScaleBoxes(u64Span, names, fOmitTime);
}

QImage WaveformArea::GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                                         quint64 start, quint64 end, quint64 mark) const
{
    return CompletePicture(MakeScene(), kinds, indexes, w, h, start, end, mark);
}

QImage WaveformArea::DrawCompleteAnalogRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                            QImage image) const
{
    return CompleteAnalogRow(MakeScene(), iLabel, t1, t2, iTotalWidth, iRowHeight, y, std::move(image));
}

QImage WaveformArea::DrawCompleteChannelRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight,
                                             int y, QImage image) const
{
    return CompleteChannelRow(MakeScene(), iLabel, t1, t2, iTotalWidth, iRowHeight, y, std::move(image));
}

QImage WaveformArea::GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                                        quint64 start, quint64 end, quint64 mark) const
{
    return OverlapPicture(MakeScene(), kinds, indexes, w, h, start, end, mark);
}

QImage WaveformArea::DrawOverlapTrace(int iLabel, quint64 t1, quint64 t2, int w, int h, int y, QImage image) const
{
    return OverlapTrace(MakeScene(), iLabel, t1, t2, w, h, y, std::move(image));
}
