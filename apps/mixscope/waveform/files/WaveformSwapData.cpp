// The swap data with which the window parks its capture in a file while it is in the
// background, and the small queries the window's save and the file converter ask.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "apps/mixscope/waveform/files/WaveformCaptureData.h"
#include "core/decode/LaDecodeHandler.h"
#include "common/stream/jXDataStream.h"

#include <algorithm>
#include <climits>

using namespace jx::section;

bool WaveformSwapData::SaveRawData(jXDataStream *pStream, bool fRelease, std::atomic<int> *piProgress,
                                   bool fFromSWFilter)
{
    if (!pStream || m_view.m_pCaptureLists->EntryCount() > uint64_t(INT32_MAX))
        return false;
    CaptureDataWrite write{*m_view.m_pCaptureLists, 0, m_view.m_pCaptureLists->EntryCount(), piProgress, nullptr};
    if (fFromSWFilter)
        write.filtered = m_view.m_pSWFilterFiles;
    // A swap-out that did not reach the file keeps the capture: nothing is released then.
    if (!WriteCaptureData(*pStream, write))
        return false;
    if (fRelease) {
        m_view.WaitDrawingForFile();
        for (LaDecodeHandler *h : m_view.m_pDecodeHandler)
            if (h)
                h->StopDecode();
        m_view.m_pCaptureLists->Clear();
        m_view.m_pCaptureSummary->Clear();
        for (LaDecodeHandler *h : m_view.m_pDecodeHandler)
            if (h)
                h->ClearDecodeData();
        // The data-busy flag stays up until the data come back.
    }
    if (piProgress)
        *piProgress += 1000;
    return true;
}

bool WaveformSwapData::LoadRawData(jXDataStream *pStream, std::atomic<int> *piProgress)
{
    m_view.WaitDrawingForFile();
    if (!pStream || pStream->atEnd()) {
        m_view.m_gate.ClearBusy();
        return true;
    }
    ViewSection data;
    data.version = kViewPartVersion;
    CaptureListsSink sink(*m_view.m_pCaptureLists, [this](int32_t bytes, int64_t n) { m_view.SetFileCaptureWidth(bytes,
            n); });
    const bool ok = ReadCaptureData(*pStream, data, sink, piProgress, nullptr);
    // Swap data that end early are not kept half: the capture comes back empty.
    if (!ok)
        m_view.m_pCaptureLists->Clear();
    m_view.m_range.m_fRangeChanged = true;
    m_view.m_pCaptureLists->PrepareForRead();
    m_view.m_pCaptureSummary->Build(*m_view.m_pCaptureLists);
    m_view.m_gate.ClearBusy();
    return ok;
}

bool WaveformSwapData::GetAnalogSaveRange(qint64 i64Start, qint64 i64End, qint64 *pi64First, qint64 *pi64Last) const
{
    const AnalogChannelData *a = m_view.m_iZuvAnalogCount > 0 ? m_view.m_pZuvAnalog : nullptr;
    if (!a || !pi64First || !pi64Last)
        return false;
    const int64_t c = a->sampleCount, dt = std::max<int64_t>(1, a->samplePeriodPs);
    int64_t first = 0, last = c - 1;
    if (const uint64_t n = m_view.m_pCaptureLists->EntryCount()) {
        const int64_t t0 = int64_t(m_view.m_pCaptureLists->TimeStamp(0)), t1 = int64_t(m_view.m_pCaptureLists->TimeStamp(n - 1));
        if (i64Start > t0)
            first = (i64Start - t0) / dt;
        if (i64End < t1 && c - (t1 - i64End) / dt < c)
            last = c - (t1 - i64End) / dt;
    }
    *pi64First = i64Start == -1 ? -1 : first;
    *pi64Last = i64End == -1 ? -1 : last;
    return true;
}

QStringList WaveformSwapData::GetDecodeChannelNames(int iLabel) const
{
    QStringList names;
    LaDecodeHandler *h = m_view.DecodeHandler(iLabel);
    if (!h)
        return names;
    int32_t inputs = 0;
    h->GetDecodeChannel(&inputs);
    for (int32_t k = 0; k < inputs; ++k)
        names << h->GetDecodeChName(k);
    return names;
}
