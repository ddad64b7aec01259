/*
 * Starts, follows and ends the decodes of a view's labels. RunDecode binds handlers to the view's
 * state and starts them; their signals come back to onDecodeProgressUpdate, onThreadFinished and
 * onDecodeException, while a timer polls for progress. The view's DecodeRunning count ties these
 * together: it goes up with each start and down with each end report, and at 0 the timer stops and
 * the toolbar is released. The free functions name reports, set up handlers owned by others and
 * register the entry points.
 */
#include "apps/mixscope/decode/DecodeRowsControl.h"

#include "apps/mixscope/decode/DecodeLabelSetup.h"
#include "apps/mixscope/decode/DecodeRowPainter.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/seams/ModalDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const char kControlName[] = "DecodeRowsControl";

AnalyserWindowDoor *OwnerWindow(const WaveformViewDoor &view)
{
    return FindAnalyserWindowDoor(view.ViewWidget());
}

bool HasDecoders()
{
    return !DecodeNames().isEmpty() && !DllPaths().isEmpty();
}

// The view's state a handler of label j is bound from.
DecodeLabelView BindingOf(WaveformViewDoor &view, uint64_t rate)
{
    // cursors points at the view's own cursor block, so the record must not outlive the view. The
    // rate is a parameter because RunDecode passes the effective sample rate and
    // PrepareExternalHandler the plain one.
    DecodeLabelView v;
    v.labels = view.LabelTable();
    v.labelCount = view.LabelCount();
    v.capture = view.GetCaptureLists();
    v.aux = view.GetCaptureSummary();
    v.flag = view.IsMappedStorage();
    v.sampleRate = rate;
    v.triggerTimestamp = view.GetTriggerTimeStamp();
    v.captureTime = view.GetCaptureTime();
    v.cursors = &view.CursorInfo();
    v.channelShift = view.PodBMapping();
    v.maxChannels = view.ChannelCount();
    return v;
}

} // namespace

DecodeRowsControl::DecodeRowsControl(WaveformViewDoor &view) : QObject(view.ViewWidget()), m_view(view)
{
    // Existing finds the control by this name; without it Of would make another control for the
    // same view on each call.
    setObjectName(QLatin1String(kControlName));
    m_timerDecodeProgress.setInterval(100);
    connect(&m_timerDecodeProgress, &QTimer::timeout, this, &DecodeRowsControl::onDecodeProgressTimer);
}

DecodeRowsControl *DecodeRowsControl::Existing(WaveformViewDoor &view)
{
    return view.ViewWidget()->findChild<DecodeRowsControl *>(QLatin1String(kControlName), Qt::FindDirectChildrenOnly);
}

DecodeRowsControl &DecodeRowsControl::Of(WaveformViewDoor &view)
{
    if (DecodeRowsControl *c = Existing(view))
        return *c;
    return *new DecodeRowsControl(view);
}

LaDecodeHandler *DecodeRowsControl::EnsureHandler(int j)
{
    if (LaDecodeHandler *h = m_view.DecodeHandler(j))
        return h;
    auto *h = new LaDecodeHandler;
    connect(h, &LaDecodeHandler::sig_DecodeProgress, this, &DecodeRowsControl::onDecodeProgressUpdate);
    connect(h, &LaDecodeHandler::sig_resultReady, this, &DecodeRowsControl::onThreadFinished, Qt::QueuedConnection);
    connect(h, &LaDecodeHandler::sig_Exception, this, &DecodeRowsControl::onDecodeException);
    m_view.SetDecodeHandler(j, h);
    return h;
}

int DecodeRowsControl::LabelOf(const QObject *handler) const
{
    // Goes through all kMaxLabels slots and compares addresses only, without reading the handler.
    // A null handler gives -1 instead of matching an empty slot.
    for (int i = 0; i < WaveformViewDoor::kMaxLabels; ++i)
        if (handler && m_view.DecodeHandler(i) == handler)
            return i;
    return -1;
}

void DecodeRowsControl::SetLabelButtonsEnabled(bool enabled)
{
    QPushButton *add = m_view.ButtonAddLabel(), *del = m_view.ButtonDelLabel();
    if (add && del) {
        add->setEnabled(enabled);
        del->setEnabled(enabled);
    }
}

void DecodeRowsControl::StartTimerIfRunning()
{
    if (m_view.DecodeRunning() != 0)
        m_timerDecodeProgress.start(100);
}

// Returns silently without decoders, an analyser window or a positive sample rate. Otherwise it
// binds the addressed labels that have a decoder and starts those that are neither suspended nor
// held off by m_fNoAutoDecode.
void DecodeRowsControl::RunDecode(int label)
{
    if (!HasDecoders())
        return;
    AnalyserWindowDoor *window = OwnerWindow(m_view);
    if (!window)
        return;
    const qint64 rate = window->GetEffectiveSampleRate();
    if (rate <= 0)
        return;
    const int model = window->GetDeviceModelId();
    if (m_view.IsPAMode() && !m_fOneDecodeSetting && m_pDecodeSettings.isEmpty())
        return;
    // A request for all labels is dropped, not queued, while a decode runs; a request for a single
    // label is still let through.
    if (label < 0 && m_view.DecodeRunning() > 0)
        return;
    DecodeLabelView binding = BindingOf(m_view, uint64_t(rate));
    binding.setModelId = true;
    binding.modelId = model;
    auto bind = [&](int j, LaDecodeHandler *h) {
        // binding is reused from label to label, so the previous label's setting is cleared first.
        // A label past the end of the list is bound without one.
        binding.paSetting = nullptr;
        if (m_view.IsPAMode()) {
            if (m_fOneDecodeSetting)
                binding.paSetting = &m_DecodeSetting;
            else if (j < m_pDecodeSettings.size())
                binding.paSetting = &m_pDecodeSettings[j];
        }
        PrepareDecodeHandler(binding, j, h);
    };
    auto start = [&](LaDecodeHandler *h) {
        // The run is counted before StartDecode and taken back if that fails, so an end report
        // delivered during the call already finds it counted. The lower bound of 0 covers a count
        // that was reset meanwhile.
        m_view.SetDecodeRunning(m_view.DecodeRunning() + 1);
        if (!h->StartDecode())
            m_view.SetDecodeRunning(std::max(0, m_view.DecodeRunning() - 1));
    };
    CHINFO *labels = m_view.LabelTable();
    int counted = 0;
    if (label < 0) {
        for (int j = 0; j < m_view.LabelCount(); ++j) {
            if (labels[j].iType != kLabelDecode)
                continue;
            // A decode label gets a handler and is counted even when no decoder is chosen for it,
            // so such a label alone does not trigger the end report at the bottom.
            LaDecodeHandler *h = EnsureHandler(j);
            ++counted;
            if (labels[j].iDecodeIndex < 0)
                continue;
            bind(j, h);
            if (m_fNoAutoDecode)
                continue;
            if (labels[j].uiFlags & kChFlagSuspendDecode)
                h->ClearDecodeData();
            else
                start(h);
        }
    } else if (label < m_view.LabelCount() && labels[label].iType == kLabelDecode && labels[label].iDecodeIndex >= 0) {
        LaDecodeHandler *h = EnsureHandler(label);
        bind(label, h);
        if (labels[label].uiFlags & kChFlagSuspendDecode) {
            h->ClearDecodeData();
        } else if (!m_fNoAutoDecode) {
            // The request to apply the label's channels is used once and cleared here; it stays
            // pending when the label is suspended or the decode is held off.
            if (m_view.ApplyLabelChannels()) {
                h->SetDecodeChannel(labels[label].piChannel, labels[label].iChCount);
                m_view.ClearApplyLabelChannels();
            }
            start(h);
        }
        ++counted;
    }
    m_view.PassToolbarDisable(m_view.DecodeRunning() > 0);
    StartTimerIfRunning();
    // With no decode label addressed, no handler would report an end, so it is sent here: full
    // progress with flag 6, the flag onDecodeProgressUpdate treats as the end of a run.
    if (counted == 0)
        m_view.PassDecodeProgress(1.0, 6);
}

void DecodeRowsControl::onRefreshDecode()
{
    if (m_view.IsDataBusy())
        return;
    RunDecode(-1);
    m_view.ViewWidget()->update();
}

void DecodeRowsControl::onForceStopDecode()
{
    // Stops every slot, not only those below LabelCount. An end report that arrives after the
    // count is set to 0 is absorbed in onDecodeProgressUpdate.
    for (int i = 0; i < WaveformViewDoor::kMaxLabels; ++i)
        if (LaDecodeHandler *h = m_view.DecodeHandler(i))
            h->StopDecode();
    m_view.PassDecodeProgress(1.0, 6);
    m_view.PassToolbarDisable(false);
    m_view.SetDecodeRunning(0);
    m_timerDecodeProgress.stop();
    SetLabelButtonsEnabled(true);
}

void DecodeRowsControl::onDecodeProgressTimer()
{
    // The loop ends at the first handler whose own onDecodeProgressTimer returns true, so later
    // labels wait for another tick.
    for (int i = 0; i < m_view.LabelCount(); ++i)
        if (LaDecodeHandler *h = m_view.DecodeHandler(i))
            if (h->onDecodeProgressTimer())
                break;
}

// Progress arrives in thousandths, so 250 is passed on as 0.25. With a flag other than 6 only the
// display and the label buttons change; flag 6 ends one run.
void DecodeRowsControl::onDecodeProgressUpdate(int iProgress, int iFlag)
{
    if (iFlag != 6) {
        SetLabelButtonsEnabled(false);
        m_view.PassDecodeProgress(iProgress / 1000.0, iFlag);
        return;
    }
    // sender() is valid only while the slot runs through a signal. A direct call, or a handler
    // that no label holds, falls back to label 0.
    const int found = LabelOf(sender());
    const int i = found < 0 ? 0 : found;
    // A suspended label is not decoded, so it gives up its place as the report label; the -1 then
    // lets the label that just finished show its report.
    const int last = m_view.LastReportLabel();
    if (last >= 0 && last < m_view.LabelCount() && (m_view.LabelTable()[last].uiFlags & kChFlagSuspendDecode))
        m_view.SetLastReportLabel(-1);
    m_view.PassDecodeProgress(iProgress / 1000.0, 6);
    LaDecodeHandler *h = m_view.DecodeHandler(i);
    if (h && i < m_view.LabelCount() && (m_view.LastReportLabel() == -1 || m_view.LastReportLabel() == i))
        m_view.PassDecodeReport(DecodeReportName(m_view.LabelTable()[i]), h->Report(), nullptr);
    // After onForceStopDecode the count is already 0, so a late end report gives -1 here; the
    // branch below sets it back to 0.
    const int running = m_view.DecodeRunning() - 1;
    m_view.SetDecodeRunning(running);
    if (running <= 0) {
        m_timerDecodeProgress.stop();
        m_view.SetDecodeRunning(0);
        m_view.PassToolbarDisable(false);
        m_view.PassShowLastSelectedReport();
        m_view.PassLabelUpdate(nullptr, 0, nullptr);
    }
    m_view.ViewWidget()->update();
    SetLabelButtonsEnabled(true);
}

void DecodeRowsControl::onThreadFinished(QObject *handler, int iAnalysisCount)
{
    // The result arrives queued: a handler deleted with its label since is not read.
    const int i = LabelOf(handler);
    if (i < 0)
        return;
    LaDecodeHandler *h = m_view.DecodeHandler(i);
    h->onThreadFinished(handler, iAnalysisCount);
    if (LaDecodeReport *report = h->Report()) {
        // The report counts samples of the rate the decode read the capture at, which the
        // handler was bound with; the window may name another by now.
        const int64_t captureTime = m_view.GetCaptureTime();
        report->SetTimestampBase(&captureTime, int64_t(h->TimingBlock().u64SampleRate));
    }
    m_view.ViewWidget()->update();
}

void DecodeRowsControl::onDecodeException(QString strException)
{
    QMessageBox box(QMessageBox::Warning, tr("Decoder"), strException, QMessageBox::Ok, m_view.ViewWidget());
    modalDialogs().execMessageBox(box);
}

void DecodeRowsControl::ProtocolSetting()
{
    const int i = m_view.SelectedLabel();
    if (i < 0 || i >= m_view.LabelCount())
        return;
    LaDecodeHandler *h = m_view.DecodeHandler(i);
    if (!h || m_view.LabelTable()[i].iDecodeIndex < 0)
        return;
    // Every decode is stopped before the dialog opens, which also resets the count, so an accepted
    // dialog leaves it at 1.
    onForceStopDecode();
    m_view.PassDecodeLabelUpdate(false);
    QWidget *top = m_view.ViewWidget()->window();
    const bool drops = top->acceptDrops();
    // The top window takes no drops while the dialog is open; its earlier state is put back
    // afterwards.
    top->setAcceptDrops(false);
    m_view.SetLastReportLabel(i);
    h->SetLabelTable(m_view.LabelTable(), m_view.LabelCount(), i);
    // StartDecode is not called here: a true answer is counted as one run already begun, and the
    // timer then follows it.
    if (h->ConfigDialog(&m_view)) {
        m_view.SetDecodeRunning(m_view.DecodeRunning() + 1);
        StartTimerIfRunning();
    }
    top->setAcceptDrops(drops);
    m_view.PassToolbarDisable(m_view.DecodeRunning() > 0);
    m_view.NotifyLabelChange();
}

QString DecodeReportName(const CHINFO &label)
{
    // The length is bounded by the array size, so a name that fills its field without a closing
    // zero is not read past the end.
    auto field = [](const char *s, size_t n) { return QString::fromUtf8(s, int(qstrnlen(s, uint(n)))); };
    return field(label.szName, sizeof label.szName) + QLatin1Char('(') +
           field(label.szDisplayName, sizeof label.szDisplayName) + QLatin1Char(')');
}

QStringList GetDecodeLabelNames(WaveformViewDoor &view)
{
    QStringList names;
    for (int i = 0; i < view.LabelCount(); ++i)
        if (view.LabelTable()[i].iType == kLabelDecode && view.DecodeHandler(i))
            names << DecodeReportName(view.LabelTable()[i]);
    return names;
}

void ShowDecodeReport(WaveformViewDoor &view, const QString &text)
{
    for (int i = 0; i < view.LabelCount(); ++i)
        if (DecodeReportName(view.LabelTable()[i]) == text && view.DecodeHandler(i)) {
            // Set before the run, so that onDecodeProgressUpdate passes on this label's report
            // when the decode ends.
            view.SetLastReportLabel(i);
            view.RunDecode(i);
            return;
        }
}

bool PrepareExternalHandler(WaveformViewDoor &view, int label, LaDecodeHandler *handler)
{
    if (!HasDecoders() || !handler)
        return false;
    AnalyserWindowDoor *window = OwnerWindow(view);
    if (!window)
        return false;
    const qint64 rate = window->GetSampleRate();
    if (rate <= 0 || label < 0 || label >= view.LabelCount())
        return false;
    const CHINFO &l = view.LabelTable()[label];
    LaDecodeHandler *own = view.DecodeHandler(label);
    if (l.iType != kLabelDecode || l.iDecodeIndex < 0 || !own)
        return false;
    DecodeLabelView binding = BindingOf(view, uint64_t(rate));
    binding.labelSettings = &own->Settings();
    return PrepareDecodeHandler(binding, label, handler);
}

void RegisterDecodeRows()
{
    WaveformDecodeRows rows;
    rows.runDecode = [](WaveformViewDoor &view, int label) { DecodeRowsControl::Of(view).RunDecode(label); };
    // Binding without a decode: the run with its automatic decode held off.
    rows.bindDecode = [](WaveformViewDoor &view, int label) {
        DecodeRowsControl &control = DecodeRowsControl::Of(view);
        // The earlier value is put back instead of false, so a hold set by ApplyQuickEnv outlasts
        // a bind made during it.
        const bool held = control.m_fNoAutoDecode;
        control.m_fNoAutoDecode = true;
        control.RunDecode(label);
        control.m_fNoAutoDecode = held;
    };
    // A view without a control runs no decode. Stopping must not make one: a swap stops the
    // decodes on the busy dialog's worker thread, where the control could not take the view as
    // its parent.
    rows.stopDecodes = [](WaveformViewDoor &view) {
        if (DecodeRowsControl *c = DecodeRowsControl::Existing(view))
            c->onForceStopDecode();
    };
    rows.protocolSetting = [](WaveformViewDoor &view) { DecodeRowsControl::Of(view).ProtocolSetting(); };
    rows.drawDecodeRow = jx::decoderows::DrawDecodeRow;
    // The bit period of an expanded decode label's input rows: the samples per bit a decoder
    // writes back after its decode, at its sample rate; 0 (no marks) when it writes none.
    rows.bitPeriod = [](LaDecodeHandler &handler) {
        // 1e12 divided by the rate is the time of one sample in picoseconds. At 200000000 samples
        // a second and 20 samples per bit the result is 5000 * 20 = 100000.
        const _PLUGINCFG &cfg = handler.Settings();
        const int32_t samplesPerBit = int32_t(cfg.dwHostWord252);
        return cfg.u64SampleRate != 0 && samplesPerBit > 0 ? 1e12 / double(cfg.u64SampleRate) * samplesPerBit : 0.0;
    };
    SetWaveformDecodeRows(std::move(rows));
}
