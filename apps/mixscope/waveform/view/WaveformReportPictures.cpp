// The view's side of the timing-check report's pictures: its scene handed to the picture
// painters, which draw over windows of their own.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/pictures/ReportPictures.h"
#include "apps/mixscope/waveform/pictures/ScaleBoxes.h"

using namespace jx::waveform;

// Draws the report's pictures by passing the view's scene, taken through MakeScene() when the call
// is made, to the free painter functions. A picture thus shows the view's state at that moment,
// and nothing is cached between calls. The const on these methods covers this object only: m_view
// is a plain reference, so the compiler would not stop a change to the view here. The scale boxes
// are static and work from their arguments alone, without a scene or a view.
QImage WaveformReportPictures::GetTimingPicture(ReportPictureRequest request) const
{
    return TimingPicture(m_view.MakeScene(), std::move(request));
}

// The request comes by value and is moved on, so a caller that passes a temporary pays for no deep
// copy.
QImage WaveformReportPictures::GetLevelPicture(ReportPictureRequest request) const
{
    return LevelPicture(m_view.MakeScene(), std::move(request));
}

QImage WaveformReportPictures::GetTwoAnalogPicture(ReportPictureRequest request) const
{
    return TwoAnalogPicture(m_view.MakeScene(), std::move(request));
}

QImage WaveformReportPictures::GetTwoChannelPicture(ReportPictureRequest request) const
{
    return TwoChannelPicture(m_view.MakeScene(), std::move(request));
}

// pfFailed and pRect go on exactly as given, null included; this layer neither reads nor writes
// through them.
QImage WaveformReportPictures::GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant,
                                            const QRect *pRect, bool fWholeCapture, int iUpperTextPos,
                                            int iLowerTextPos) const
{
    return SampleCheckPicture(m_view.MakeScene(), pfFailed, iUpper, iLower, u64Instant, pRect, fWholeCapture,
                              iUpperTextPos,
                              iLowerTextPos);
}

// The one-trace form of GetAnalogScaleBoxes: each argument becomes a list of one entry.
QImage WaveformReportPictures::GetAnalogScaleBox(quint64 u64Span, double dbVoltDiv, double dbOffset,
                                                 const QString &strName,
                                        bool fOmitTime)
{
    return AnalogScaleBoxes(u64Span, {dbVoltDiv}, {dbOffset}, {strName}, fOmitTime);
}

// The names set the number of boxes. An array that is not null must hold at least that many
// values, as its length cannot be checked here; a null array stands for zeros.
QImage WaveformReportPictures::GetAnalogScaleBoxes(quint64 u64Span, const double *pdbVoltDiv, const double *pdbOffset,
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

QImage WaveformReportPictures::GetTimeScaleBoxes(quint64 u64Span, const QStringList &names, bool fOmitTime)
{
    return TimeScaleBoxes(u64Span, names, fOmitTime);
}

QImage WaveformReportPictures::GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                                         quint64 start, quint64 end, quint64 mark) const
{
    return CompletePicture(m_view.MakeScene(), kinds, indexes, w, h, start, end, mark);
}

// The image is handed in, moved to the painter and handed back, so rows can be added to one
// picture in turn. The caller must go on with the returned image, since its own QImage is not
// passed by reference.
QImage WaveformReportPictures::DrawCompleteAnalogRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth,
                                                     int iRowHeight, int y,
                                            QImage image) const
{
    return CompleteAnalogRow(m_view.MakeScene(), iLabel, t1, t2, iTotalWidth, iRowHeight, y, std::move(image));
}

QImage WaveformReportPictures::DrawCompleteChannelRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth,
                                                      int iRowHeight,
                                             int y, QImage image) const
{
    return CompleteChannelRow(m_view.MakeScene(), iLabel, t1, t2, iTotalWidth, iRowHeight, y, std::move(image));
}

QImage WaveformReportPictures::GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                                        quint64 start, quint64 end, quint64 mark) const
{
    return OverlapPicture(m_view.MakeScene(), kinds, indexes, w, h, start, end, mark);
}

QImage WaveformReportPictures::DrawOverlapTrace(int iLabel, quint64 t1, quint64 t2, int w, int h, int y,
                                                QImage image) const
{
    return OverlapTrace(m_view.MakeScene(), iLabel, t1, t2, w, h, y, std::move(image));
}
