// The watchdog and the calibration self test.

#include "apps/scopeapp/shell/selftest/AcquisitionWatch.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EventLoopWait.h"
#include "apps/scopeapp/shell/session/PanelMenus.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The mean sample code of one channel; NaN without samples.
double ChannelMean(const WAVE_DATA &wave, int channel)
{
    // The wave view belongs to the caller, and the unique_ptr frees it on each return. A missing
    // or empty view gives NaN rather than 0, because 0 could be mistaken for a real mean.
    std::unique_ptr<WaveBase> view(wave.CreateWave(channel));
    if (!view || view->GetLength() <= 0)
        return std::nan("");
    double sum = 0.0;
    const int n = view->GetLength();
    for (int i = 0; i < n; ++i)
        sum += view->GetSample(i);
    return sum / n;
}

} // namespace

AcquisitionWatch::AcquisitionWatch(ScopeSession &session, uint32_t acqFinished, std::function<uint64_t()> framesShown)
    : m_session(session), m_acqFinished(acqFinished), m_framesShown(std::move(framesShown))
{
}

// ---- Timers.

void AcquisitionWatch::onWatchDogTimer()
{
    m_session.noteOperation("onWatchDogTimer", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    // An instrument that still answers needs nothing, so the timer usually ends here.
    if (!acquisition || acquisition->IsHardwareAlive())
        return;
    // Both -1 and 1 count as running, so an armed single shot is re-armed after the reconnection
    // too. A stopped instrument is only reconnected.
    const bool running = m_session.ctrlParam().iRunState != 0;
    // The worker is paused while the device is reconnected and the run is prepared again. No path
    // leaves between here and SetPause(false); an early return added in between would leave the
    // worker paused.
    acquisition->SetPause(true);
    if (DsoHwCtrl *hwCtrl = m_session.hardware())
        hwCtrl->ReconnectDevice();
    if (running) {
        // A finished acquisition from before the reconnection is dropped, so the window waits for
        // a new one.
        m_session.setStateFlags(0, m_acqFinished);
        acquisition->RequestRearm();
        if (DsoDisplay *display = m_session.display())
            display->ClearLoadStatus();
    }
    acquisition->SetPause(false);
}

// Starts the test or, when one is under way, stops it. The count begins at 1 because odd counts
// set up a step and 0 means off.
void AcquisitionWatch::on_bnSelfTest_clicked()
{
    m_session.noteOperation("on_bnSelfTest_clicked", 0, 0);
    if (!selfTestConnected) {
        // One timeout runs one step, however often the test is started.
        QObject::connect(&selfTestTimer, &QTimer::timeout, m_session.window(), [this] { onTimer_SelfTest(); });
        selfTestConnected = true;
    }
    if (selfTestCount == 0) {
        selfTestCount = 1;
        selfTestTimer.start(200);
    } else {
        selfTestCount = 0;
        selfTestTimer.stop();
    }
}

// Runs one step of the test. An odd count stores new settings and notes how many acquisitions were
// shown; the following even count waits for fresh data and checks it. The count moves on only when
// a set-up is done or a check passes.
void AcquisitionWatch::onTimer_SelfTest()
{
    // Makes the repeating timer act as a single shot. Each path that continues the test starts it
    // again, and a return without a start ends the test.
    selfTestTimer.stop();
    WfmSubWnd *sub = m_session.activeWindow();
    if (!sub || selfTestCount == 0)
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // Each set-up starts from the defaults, so the resolution or range of one family does not
    // carry over into the next.
    p.SetDefault();
    const int n = selfTestCount;
    // Only odd counts get here, so a range of 200 counts makes 100 set-ups. Counts below 200 match
    // no branch and test the default ranges and resolution.
    if (n % 2 == 1) {
        // Set-up phase: four families of settings, 200 offsets each.
        if (n >= 200 && n < 400) {
            for (int ch = 0; ch < 4; ++ch)
                p.SetVoltDivValue(ch, 10000000);
        } else if (n >= 400 && n < 600) {
            p.SetResolution(16);
        } else if (n >= 600 && n < 800) {
            p.SetResolution(16);
            for (int ch = 0; ch < 4; ++ch)
                p.SetVoltDivValue(ch, 10000000);
        } else if (n >= 800) {
            // Reached at count 801, after the check at 800 has passed. The plain defaults are
            // stored, and the count returns to 0 before the box opens, so the test already reads
            // as off while the box waits.
            sub->setCtrlParam(p, 0);
            m_session.Apply(uint32_t(-1), 3);
            selfTestCount = 0;
            ShowJxMessageBox(QStringLiteral("ok"),
                             QCoreApplication::translate("MainWindow", "The calibration parameters are within tolerance."),
                             1, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
            return;
        }
        // All four channels get the same position. Count 1 gives 0.04 - 4.0 = -3.96, count 3 gives
        // -3.88 and count 199 gives 3.96; count 201 starts again at -3.96.
        for (int ch = 0; ch < 4; ++ch)
            p.SetPosition((n % 200) * 0.04 - 4.0, ch);
        sub->setCtrlParam(p, 0);
        m_session.Apply(uint32_t(-1), 3);
        selfTestAcquisition = m_framesShown();
        selfTestTimer.start(50);
        ++selfTestCount;
        return;
    }
    // Check phase: wait for the second acquisition under the new settings.
    // Two acquisitions shown since the set-up: the second one was taken under it.
    if (m_framesShown() < selfTestAcquisition + 2) {
        selfTestTimer.start(50);
        return;
    }
    const WAVE_DATA wave = sub->waveData();
    if (!wave.dataPresent) {
        selfTestTimer.start(50);
        return;
    }
    // Read afresh because p was reset to the defaults above and no longer matches the settings
    // under test.
    const CtrlPanelParam shown = m_session.ctrlParam();
    // This is 2.5 percent of ten times channel 0's i64VoltDiv, divided by a million: 10000000
    // gives a limit of 2.5. The one limit serves all four channels.
    const double tolerance = double(shown.i64VoltDiv[0]) * 10 * 0.025 / 1000000.0;
    for (int ch = 0; ch < 4; ++ch) {
        // The size test comes before at(), which must not be given an index past the end. Channels
        // that are off or have no samples are skipped, not failed.
        if (!shown.IsChannelOn(ch) || ch >= wave.scaleRecords.size())
            continue;
        const double mean = ChannelMean(wave, ch);
        if (std::isnan(mean))
            continue;
        const WaveScaleRecord &scale = wave.scaleRecords.at(ch);
        // Converts the mean code to a voltage. With mean 130, zeroCode 128, voltsPerCode 0.1,
        // offset 0 and probeFactor 1 it is 0.2. The result is compared with zero, so a steady
        // voltage on an input counts as an error.
        const double v = ((mean - scale.zeroCode) * scale.voltsPerCode + scale.offset) * scale.probeFactor;
        if (v > tolerance || v < -tolerance) {
            selfTestCount = 0;
            ShowJxMessageBox(QStringLiteral("Err"),
                             QCoreApplication::translate("MainWindow", "The calibration parameters are out of tolerance."),
                             2, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
            return;
        }
    }
    ++selfTestCount;
    selfTestTimer.start(50);
}

// The Calibration button's menu: signal-path or ADC fine-gain compensation (a second choice while
// one runs stops it), or the factory calibration restored.
void AcquisitionWatch::on_CabMenuTriggered(QAction *action)
{
    // Stays false for a null action or one without a number. The operation is still noted, with -1
    // for a null action, and nothing else happens.
    bool ok = false;
    const int entry = action ? action->data().toInt(&ok) : -1;
    m_session.noteOperation("on_CabMenuTriggered", entry, 0);
    if (!ok)
        return;
    if (entry == 1 || entry == 3) {
        // The first call is still waiting in its event loop below. This one only asks the worker
        // to stop, and the first call then clears the status text.
        if (m_session.acquisition() && !m_session.acquisition()->IsCalibrationIdle()) {
            m_session.acquisition()->StopCalibration(false);
            return;
        }
        SPCSetupDlg setup(m_session.window());
        if (modalDialogs().execDialog(setup) != QDialog::Accepted)
            return;
        // Looked up after the dialog has closed, because events ran while it was open and the
        // active window may have changed.
        WfmSubWnd *sub = m_session.activeWindow();
        if (!sub || !m_session.acquisition())
            return;
        const QString text = (entry == 1 ? QCoreApplication::translate("MainWindow", "Compensating Signal Path") : QCoreApplication::translate("MainWindow", "Compensating ADC Fine Gain")) +
                             QStringLiteral("...") + QCoreApplication::translate("MainWindow", "Please wait") + QStringLiteral("...\n") +
                             QCoreApplication::translate("MainWindow", "Or press stop button to stop compensation.");
        sub->setStatusText(text);
        m_session.noteOperation("StartCalibration", entry, 0);
        m_session.acquisition()->StartCalibration(uint32_t(entry));
        QString dots;
        QElapsedTimer since;
        since.start();
        // Run/Stop stays usable meanwhile: it aborts the compensation.
        DsoAcquisition *acquisition = m_session.acquisition();
        // The condition also animates the status text, about once a second. The text is shown
        // before a dot is added, so the refreshes show 0, 1, 2, 3, 4 and 5 extra dots and then
        // start again at 0. The locals captured by reference outlive the wait, as the call returns
        // only afterwards.
        RunEventsUntil([&] {
            if (since.elapsed() > 1000) {
                sub->setStatusText(text + dots);
                dots += QLatin1Char('.');
                if (dots.size() > 5)
                    dots.clear();
                since.restart();
            }
            return acquisition->IsCalibrationIdle();
        });
        m_session.window()->update();
        sub->setStatusText(QString());
        return;
    }
    if (entry != 2)
        return;
    if (ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Restore Factory Settings"),
                         QCoreApplication::translate("MainWindow", "Do you wish to discard all user calibration data and restore to factory settings") +
                             QStringLiteral("?"),
                         4, QCoreApplication::translate("MainWindow", "Yes"), QCoreApplication::translate("MainWindow", "No"), m_session.window()) != 1)
        return;
    // Without hardware the restore call is skipped and the result is false, so the error box
    // appears.
    const bool restored =
        m_session.hardware() && ScopeHwPort(m_session.hardware()).RestoreFactoryCalibration();
    if (restored)
        ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Factory settings"), QCoreApplication::translate("MainWindow", "Factory settings restored successfully") + QStringLiteral("!"), 1,
                         QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
    else
        ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Factory settings Error"), QCoreApplication::translate("MainWindow", "Unable to load factory settings from device") + QStringLiteral("!"),
                         3, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
}

// Can be called again, since the menu is emptied first. The numbers are what on_CabMenuTriggered
// acts on, so the entries can be reordered but not renumbered.
void AcquisitionWatch::buildCalibrationMenu()
{
    QMenu *menu = panelmenus::OwnMenu(m_session.form()->bnCalibration);
    menu->clear();
    menu->addAction(QCoreApplication::translate("MainWindow", "Signal path compensation (SPC)"))->setData(1);
    menu->addAction(QCoreApplication::translate("MainWindow", "ADC Fine Gain compensation"))->setData(3);
    menu->addAction(QCoreApplication::translate("MainWindow", "Restore to factory settings"))->setData(2);
}
