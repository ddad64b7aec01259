// The two glitch filters: the hardware filter's setting sent with every start, and the software
// filter that rewrites short pulses in the capture lists on its own worker.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterWidth.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWGlitchFilter.h"
#include "apps/mixscope/widgets/panels/GLITCH_FILTER_INFO.h"
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"
#include "core/seams/ModalDialogs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSWFlagBytes = 128; // 32 channels x 4 flags

// Reads kSWFlagBytes bytes whatever array the pointer came from, so it must point at a full flag
// block.
bool AnySet(const uint8_t *flags)
{
    return std::any_of(flags, flags + kSWFlagBytes, [](uint8_t b) { return b != 0; });
}

} // namespace

// Has to run before onSWFilterUpdate can start a job, because that method uses m_pSWFilter without
// testing it.
void ZUV_LaCapture::CreateSWFilter()
{
    m_pSWFilter = std::make_unique<SWFilterThread>();
    // Once for the worker's life: a connection made per run would deliver each report once
    // more with every run.
    SWFilterThread *w = m_pSWFilter.get();
    connect(w, &SWFilterThread::sig_Init_Processing, this, &ZUV_LaCapture::onSWFilterInitProcessing);
    connect(w, &SWFilterThread::sig_Save_Processing, this, &ZUV_LaCapture::onSWFilterSaveProcessing);
    connect(w, &SWFilterThread::sig_Replace_Processing, this, &ZUV_LaCapture::onSWFilterReplaceProcessing);
    connect(w, &SWFilterThread::sig_Load_Processing, this, &ZUV_LaCapture::onSWFilterLoadProcessing);
    connect(w, &SWFilterThread::sig_UpdateSize, this, &ZUV_LaCapture::onSWFilterUpdateSize);
    connect(w, &SWFilterThread::Done, this, &ZUV_LaCapture::onSWFilterFinishProcessing);
}

// The dialog edits a copy of the setting, so a cancelled dialog leaves m_GlitchFilter and the
// instrument's setting as they were.
void ZUV_LaCapture::onGlitchFilterChanged(QWidget *pWidget)
{
    const int channels = WindowChannels();
    const int64_t rate = GlitchFilterRate();
    GLITCH_FILTER_INFO info;
    // The setting is held as raw bytes. This copy is sized by the struct and the one after the
    // dialog by the member, so the two must stay the same size.
    std::memcpy(&info, m_GlitchFilter, sizeof info);
    GlitchFilterDlg dialog(info, static_cast<uint64_t>(rate), channels, pWidget);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    std::memcpy(m_GlitchFilter, &dialog.FilterInfo(), sizeof m_GlitchFilter);
    EmitGlitchFilter(rate);
}

void ZUV_LaCapture::onSWGlitchFilterChanged(QWidget *pWidget)
{
    SWGlitchFilter dialog(pWidget);
    dialog.SetWidthValue(m_dbSWFilterPara);
    dialog.SetUnitType(m_iSWFilterType);
    dialog.SetChannelFlags(m_SWFilterSetting, kSWFlagBytes);
    dialog.Setup(WindowChannels(), static_cast<uint64_t>(m_i64SampleRate));
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // Set before onSWFilterUpdate, which reads them. The changed flag makes a job go out even when
    // the user has just switched the filter off, and the size flag makes
    // onSWFilterFinishProcessing announce the end even if the worker reports no size.
    m_fSWFilterChanged = m_fSWSizeUpdated = m_fSWWidthValid = true;
    uint8_t flags[kSWFlagBytes];
    std::memcpy(flags, dialog.ChannelFlags(), sizeof flags);
    onSWFilterUpdate(flags, dialog.UnitType(), dialog.WidthValue());
    m_fSWFilterActive = AnySet(m_SWFilterSetting);
}

// Looks at the channel flags alone, not at the width, so it can say true while a width of 0 keeps
// the filter from working. The pointer may be null; the return value is the same answer.
bool ZUV_LaCapture::onCheckSWFilterSetting(bool *fEnable)
{
    const bool any = AnySet(m_SWFilterSetting);
    if (fEnable)
        *fEnable = any;
    return any;
}

// Stores the setting, updates the display text and, if the capture lists need it, hands the worker
// a job. A null pFlags keeps the stored channel flags and changes the type and width only.
void ZUV_LaCapture::onSWFilterUpdate(const quint8 *pFlags, int iType, double dPara)
{
    m_dbSWFilterPara = dPara;
    m_iSWFilterType = iType;
    if (pFlags)
        std::memmove(m_SWFilterSetting, pFlags, kSWFlagBytes);
    // Both are needed: at least one channel flag and a width other than 0. The display gets the
    // text "0" when either is missing.
    m_fSWFilterActive = AnySet(m_SWFilterSetting) && dPara != 0.0;
    emit sig_SWFilterDisplayUpdate(m_fSWFilterActive ? onCalSWGlitchFilterDisplay() : QStringLiteral("0"));
    if (!m_pCaptureLists)
        return;
    // A changed setting starts a run whether the filter is on or off, but new data alone starts
    // one only with the filter on. With it off, m_fSWNewData stays set, so the first run after the
    // filter is switched on still knows the lists are unfiltered.
    if (m_fDataPresent && (m_fSWFilterChanged || (m_fSWNewData && m_fSWFilterActive))) {
        emit sig_UpdateWFTConvertProgress(0.0, 17);
        SWFilterJob job;
        job.pLists = m_pCaptureLists;
        const double width = SWFilterWidthPs(iType, dPara, static_cast<uint64_t>(m_i64SampleRate));
        // Width 0 is what the worker gets when the filter is off or the width is not marked valid.
        // The mark is set again at the end of this method, so it holds back one update at most.
        job.dWidthPs = m_fSWWidthValid && m_fSWFilterActive ? width : 0.0;
        // True for the first accepted run on new data. That run clears m_fSWNewData, so a later
        // change of the width does not save lists that are already filtered as if they were the
        // unfiltered ones.
        job.fSaveUnfiltered = m_fSWNewData && m_fSWFilterActive;
        for (int i = 0; i < kSWFlagBytes; ++i)
            job.aiEnable[size_t(i)] = m_SWFilterSetting[i];
        job.sTempFolder = m_strSWFilterFolder;
        // A run still going keeps the flags: the next update tries again.
        if (m_pSWFilter->SetJob(job) && m_pSWFilter->StartRun())
            m_fSWNewData = m_fSWFilterChanged = false;
    }
    m_fSWWidthValid = true;
}

// Runs the update again with the stored setting, so a job goes out only if new data or an earlier
// change is still waiting.
void ZUV_LaCapture::on_UpdateSWFilter()
{
    uint8_t flags[kSWFlagBytes];
    std::memcpy(flags, m_SWFilterSetting, sizeof flags);
    onSWFilterUpdate(flags, m_iSWFilterType, m_dbSWFilterPara);
}

// Type 2 with a width of 5 gives "5 us". A type outside 0 to 3 gives the number with no unit after
// it.
QString ZUV_LaCapture::onCalSWGlitchFilterDisplay() const
{
    static const char *const kUnits[] = {"samples", "ms", "us", "ns"};
    const QString unit = m_iSWFilterType >= 0 && m_iSWFilterType < 4 ? QString::fromLatin1(kUnits[m_iSWFilterType]) : QString();
    return QStringLiteral("%1 %2").arg(m_dbSWFilterPara).arg(unit);
}

// The second argument tells the stages apart: 17 for the start, which onSWFilterUpdate also sends
// itself, then 18 for load, 19 for save and 20 for replace.
void ZUV_LaCapture::onSWFilterInitProcessing() { emit sig_UpdateWFTConvertProgress(0.0, 17); }
void ZUV_LaCapture::onSWFilterLoadProcessing(double p) { emit sig_UpdateWFTConvertProgress(p, 18); }
void ZUV_LaCapture::onSWFilterSaveProcessing(double p) { emit sig_UpdateWFTConvertProgress(p, 19); }
void ZUV_LaCapture::onSWFilterReplaceProcessing(double p) { emit sig_UpdateWFTConvertProgress(p, 20); }

// SWFilterOutputSize hands this size out while the filter is active; the flag lets the finish
// handler below announce the run.
void ZUV_LaCapture::onSWFilterUpdateSize(qint64 iSize)
{
    m_fSWSizeUpdated = true;
    m_i64SWSize = iSize;
}

// Announces the end as 21 with the filter on and 22 with it off, but only if a size report or an
// accepted dialog set the flag. Clearing it afterwards keeps the next run from being announced on
// this one's account.
void ZUV_LaCapture::onSWFilterFinishProcessing()
{
    if (m_fSWSizeUpdated)
        emit sig_UpdateWFTConvertProgress(0.0, m_fSWFilterActive ? 21 : 22);
    m_fSWSizeUpdated = false;
}
