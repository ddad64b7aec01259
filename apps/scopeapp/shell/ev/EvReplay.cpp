// The EV capture-log replay: every logged acquisition goes through the EV decoder again, with
// the settings stored in the log or the ones in use, behind a progress dialog that can cancel.
// The live acquisition, the drawing and the logging stand still meanwhile and resume on every
// path.

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/CaptureLogReplay.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/ev/EvCaptureLog.h"
#include "common/scope/ev/EvSettings.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopedraw/scopedraw.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSpinBox>
#include <QToolButton>

// Runs a recorded EV log back through the analysis library and keeps its waveforms for browsing.
// EVReplay reads the header, puts the window into paused EV mode, gives the decoder its settings,
// then hands WalkCaptureLogRecords two callbacks: one moves the progress bar and reports a cancel,
// the other decodes a record, stores its waveform and rebuilds the reports. The member
// reAnalysisMode tells a first replay from a repeated one and stays set until the results are
// cleared. Suspend, pause and capture suppression are set before the walk and undone after it, so
// an early return must not be added between them.
extern const char *const kValidationProgressStyle;

namespace {

void Warn(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Error"), text, QMessageBox::Ok, parent);
    modalDialogs().execMessageBox(box);
}

} // namespace

void EvValidation::on_btnReplayEVCaptureLog_clicked()
{
    NoteOperation("on_btnReplayEVCaptureLog_clicked", 0, 0);
    // Checked ahead of the file dialog, so that nobody picks a file which EVReplay would then turn
    // down for want of a device.
    if (!RequireEVDevice())
        return;
    const QString path = modalDialogs().openFileName(window(), QCoreApplication::translate("MainWindow", "Select EV Capture Log"), evCaptureLogPathOfWorkFolder(),
                                                     QCoreApplication::translate("MainWindow", "EV Capture Log (*.bin);;All Files (*)"), nullptr, {});
    if (!path.isEmpty())
        EVReplay(path);
}

// A first replay takes settings and results from the log; a call with reAnalysisMode already set
// keeps the window's settings and exclusion marks and decodes the records anew.
void EvValidation::EVReplay(const QString &path)
{
    NoteOperation("EVReplay", 0, 0);
    if (!RequireEVDevice())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Warn(window(), QCoreApplication::translate("MainWindow", "Unable to open the selected file!"));
        return;
    }
    uint32_t version = 0, standardType = 0;
    QByteArray resultBlob, settingsBlob;
    // The header has to read before any member changes: a file that fails here leaves the mode,
    // the marks and the current log path as they were.
    if (!EVCaptureLog::ReadFileHeader(&file, &version, nullptr, nullptr, &standardType, &resultBlob, &settingsBlob)) {
        Warn(window(), QCoreApplication::translate("MainWindow", "Invalid or unsupported EV Capture Log file."));
        return;
    }

    const bool again = reAnalysisMode;
    reAnalysisMode = true;
    evCaptureLogPath = path;
    if (!again) {
        evReportModified = false;
        bEVSettingsChanged = false;
        // When the replay is part of a re-analysis the marks have to survive, since they say what
        // that re-analysis leaves out.
        if (!evReanalysing) {
            exclusionMarkCount = 0;
            lstExclusionMarks.clear();
            fExclusionMarksLocked = false;
        }
        fExclusionMarksChanged = false;
    }
    m_hooks.updateTitle();
    // There is no run to stop in a replay. The button comes back in on_bnEVClear_clicked and
    // on_bnExitEV_clicked.
    ui->bnStopEV->setEnabled(false);
    ui->bnStopEV->setIcon(QIcon(QStringLiteral(":/EV/res/EV/EVStopBlue.png")));

    WfmSubWnd *sub = activeSubWindow();
    if (again) {
        if (acquisition())
            acquisition()->ClearResults();
    } else if (sub) {
        sub->setWorkMode(WfmSubWnd::kEvMode);
        m_hooks.publishActiveWindow();
        sub->removeReportTab(QStringLiteral("Measurement"));
        CtrlPanelParam p = ctrlParam();
        // Each setter changes the copy and returns its change bits; the copy is stored before the
        // bits are applied. The pause bit is what later sends the Run button to the re-analysis
        // instead of a new run.
        const uint32_t mask = p.SetValidationMode(0) | p.SetEVPause(true);
        setCtrlParam(p);
        ApplyChangeFlags(int(mask), 0);
        UpdateVaUtilLayout();
        if (acquisition())
            acquisition()->ClearResults();
        bEVSettingsChanged = true;
        // Makes the next takeEvView copy the library's set-up again even if the bus has not
        // changed.
        evViewStale = true;
    }

    // The settings: the log's own on a first replay, else (or when they do not read) the window's.
    if (sub) {
        EV_SETTINGS settings = sub->evSettings();
        if (!again && !settingsBlob.isEmpty()) {
            EV_SETTINGS stored = settings;
            // The log's settings count only if they both parse and are accepted by the window; if
            // either step fails, the local copy still holds the window's own, so the decoder and
            // the window agree.
            if (DeserializeEVSettings(stored, settingsBlob) && sub->setEvSettings(stored))
                settings = stored;
            else
                qWarning("[EVReplay] EV_SETTINGS struct Load failed, falling back to WfmSubWnd settings");
        }
        // The bus is settled from the header's standard number together with the settings' bus.
        // Only this local copy, which goes to the decoder, is changed.
        settings.iBusType = CaptureLogBusType(int32_t(standardType), settings.iBusType);
        if (acquisition())
            acquisition()->SetEVSettings(QString::fromLatin1(DsoAcquisition::StandardName(settings.iBusType)), settings);
    }
    if (!resultBlob.isEmpty() && !again && automationPort())
        automationPort()->LoadResultBlob(resultBlob);

    if (display())
        display()->SetSuspend(true);
    if (acquisition())
        acquisition()->SetPause(true);
    EVCaptureLog::SetSuppressCapture(true);
    // The chosen file may be the work folder's own log, which is where the file dialog starts, so
    // logging is suppressed and that log closed before the records are read.
    EVCaptureLog::CloseLog();
    const qint64 size = file.size();

    QProgressDialog progress(QCoreApplication::translate("MainWindow", "Replaying EV capture log..."), QCoreApplication::translate("MainWindow", "Cancel"), 0, 100, window());
    // The event loop is pumped during the walk; window modality keeps clicks from reaching the
    // main window and starting another operation meanwhile.
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle(QCoreApplication::translate("MainWindow", "Processing..."));
    progress.setMinimumDuration(0);
    progress.setFixedWidth(400);
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    progress.setStyleSheet(QLatin1String(kValidationProgressStyle));
    progress.setValue(0);
    progress.show();
    QCoreApplication::processEvents();

    if (sub) {
        sub->removeTempFiles();
        sub->updateDecodeTabs({});
    }
    clearOwnedReportModels();
    ui->lbEVInfo->setText(QCoreApplication::translate("MainWindow", "Acquisition Count: %1\nFail Count: %2").arg(0).arg(0));
    ui->spEVBrowse->setSuffix(QStringLiteral(" / 0"));
    ui->spEVBrowse->setRange(0, 0);
    ui->spEVBrowse->setValue(0);

    int decoded = 0, cached = 0;
    CaptureLogReplaySteps steps;
    steps.progress = [&](int record, int percent) {
        progress.setLabelText(QCoreApplication::translate("MainWindow", "Decoding record %1 (%2%)...").arg(record).arg(percent));
        progress.setValue(percent);
        progress.repaint();
        QCoreApplication::processEvents();
        // False once Cancel was pressed. The events have to be processed first, or the click would
        // not have been seen yet.
        return !progress.wasCanceled();
    };
    steps.take = [&](const CtrlPanelParam &settings, WAVE_DATA &waves) {
        if (sub)
            sub->setCtrlParam(settings, 0);
        // A record that does not decode is not an error for the walk: the callback still returns
        // true. With 10 records read and 2 failing, the final message shows 10 read, 8 decoded and
        // 8 cached.
        const bool ok = automationPort() && automationPort()->AnalyseWaveData(&waves, true, true);
        if (ok)
            ++decoded;
        if (sub && ok) {
            // The store call takes no data of its own, so the window must hold the record's
            // waveform before it.
            sub->setWaveData(waves);
            sub->storeWaveBufferFile();
            ++cached;
            CtrlPanelParam p = sub->ctrlParam();
            // The set's own timing (its time/div comes with the record's settings).
            if (waves.analogSampleRate > 0)
                p.i64SampleRate = waves.analogSampleRate;
            p.i64HorzPos = waves.acqHorzPosition;
            sub->setCtrlParam(p, 0);
            // The reports are rebuilt for each decoded record; the models of the record before are
            // deleted first, so the last one's remain at the end.
            clearOwnedReportModels();
            QAbstractItemModel *overview = automationPort()->ReportModel(0, 0);
            showOwnedReport(sub, QStringLiteral("EVOverview"), overview, 4, 0, nullptr);
            if (overview) {
                int i = 0;
                for (int row = 0; row < overview->rowCount(); ++row) {
                    const QString title = overview->index(row, 0).data().toString();
                    if (title.isEmpty())
                        continue;
                    showOwnedReport(sub, QStringLiteral("EVDetail-%1").arg(title), automationPort()->ReportModel(1, i), 5,
                                    i, nullptr);
                    // Counts titled rows only. With titles in rows 0 and 2 and none in row 1, row
                    // 2 asks for detail report 1.
                    ++i;
                }
            }
        }
        return true;
    };
    const CtrlPanelParam base = ctrlParam();
    const CaptureLogReplayCounts counts = WalkCaptureLogRecords(&file, size, base, &progress, steps);

    // From here the steps must run through to the resume below, so Cancel is taken away.
    progress.setCancelButton(nullptr);
    progress.setLabelText(QCoreApplication::translate("MainWindow", "Refreshing reports..."));
    progress.setValue(86);
    file.close();
    if (sub) {
        if (acquisition() && automationPort()) {
            acquisition()->setTestCount(automationPort()->EV_GetTestCount());
            acquisition()->setFailCount(automationPort()->EV_GetTestFailCount());
        }
        ui->lbEVInfo->setText(QCoreApplication::translate("MainWindow", "Acquisition Count: %1\nFail Count: %2")
                                  .arg(acquisition() ? acquisition()->testCount() : 0)
                                  .arg(acquisition() ? acquisition()->failCount() : 0));
        // With 12 stored waveforms the spinner shows 12 / 12 and runs from 1 to 12. With none it
        // keeps the 0 to 0 range set before the walk.
        const int n = sub->waveBufferFileCount();
        if (n > 0) {
            ui->spEVBrowse->setSuffix(QStringLiteral(" / %1").arg(n));
            ui->spEVBrowse->setRange(1, n);
            ui->spEVBrowse->setValue(n);
        }
        progress.setLabelText(QCoreApplication::translate("MainWindow", "Updating panel state..."));
        progress.setValue(90);
        CtrlPanelParam p = sub->ctrlParam();
        // The records' own settings were put into the window, so the run state is forced to
        // stopped before all change bits (-1) are applied.
        p.iRunState = 0;
        sub->setCtrlParam(p, 0);
        ApplyChangeFlags(-1, 0);
        progress.setLabelText(QCoreApplication::translate("MainWindow", "Repainting waveform..."));
        progress.setValue(94);
        sub->update();
    }
    progress.setLabelText(QCoreApplication::translate("MainWindow", "Resuming display..."));
    progress.setValue(97);
    // Reached after a cancel as well as after a full walk.
    EVCaptureLog::SetSuppressCapture(false);
    if (display())
        display()->SetSuspend(false);
    if (acquisition())
        acquisition()->SetPause(false);
    QCoreApplication::processEvents();
    // Comes after the resume, so that the reload can draw. The index is 1-based: the count itself
    // names the last stored waveform.
    if (sub && sub->waveBufferFileCount() > 0)
        on_ReloadEVBrowse(sub->waveBufferFileCount(), true);
    progress.setValue(100);
    progress.close();

    // A repeated decode that completes ends without a message; a cancel is reported in both cases.
    if (!again || counts.cancelled) {
        QMessageBox box(QMessageBox::Information, counts.cancelled ? QCoreApplication::translate("MainWindow", "Replay Canceled") : QCoreApplication::translate("MainWindow", "Replay Complete"),
                        QCoreApplication::translate("MainWindow", "Records read: %1\nRecords decoded: %2\nCached for browsing: %3\nSkipped (protocol switch "
                           "failed): %4\n\nUse the wave-browse spinner to navigate each replayed waveform; Detail "
                           "panel will update for the selected wave.\nTo re-decode with different thresholds, open "
                           "the EV Settings dialog and click Apply -- this file stays loaded until you exit EV mode.")
                            .arg(counts.read)
                            .arg(decoded)
                            .arg(cached)
                            .arg(0),
                        QMessageBox::Ok, window());
        modalDialogs().execMessageBox(box);
    }
}
