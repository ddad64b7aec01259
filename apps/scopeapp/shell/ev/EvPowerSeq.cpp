// Power-sequence mode: importing a timing-check configuration enters it on the active window;
// its three report tabs follow each acquisition and each browse, and their clicks browse to an
// acquisition and zoom to a checked edge.

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/reports/PowerSeqSettingsImport.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/Folders.h"
#include "core/settings/ScopePaths.h"

#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The tab text of an imported configuration: its file name without folder and last extension.
QString ConfigurationName(const QString &path)
{
    // Backslashes are tried only when there is no slash. Without either the index is -1, and the
    // cut below starts at 0 and keeps the whole name. Only the last extension goes:
    // "cfg/seq.v2.csv" gives "seq.v2".
    int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        slash = path.lastIndexOf(QLatin1Char('\\'));
    QString name = path.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // A name of 40 characters is cut to 32 plus three dots, 35 in all; one of exactly 32 stays
    // whole.
    if (name.size() > 32)
        name = name.left(32) + QStringLiteral("...");
    return name;
}

// The state sits above the low byte of Status(), so 0x0400 and 0x0403 both count as idle. A
// missing worker does not.
bool WorkerIdle(DsoAcquisition *worker) { return worker && (worker->Status() >> 8) == 4; }

} // namespace

void EvValidation::on_bnTimingSeq_clicked()
{
    NoteOperation("on_bnTimingSeq_clicked", 0, 0);
    const QString filter = QStringLiteral("%1;;%2;;%3")
                               .arg(QCoreApplication::translate("MainWindow", "Comma Separated Values Files") + QStringLiteral(" (*%1)").arg(QLatin1String(".csv")),
                                    QCoreApplication::translate("MainWindow", "Text Files") + QStringLiteral(" (*%1)").arg(QLatin1String(".txt")),
                                    QCoreApplication::translate("MainWindow", "JSON Files") + QStringLiteral(" (*%1)").arg(QLatin1String(".json")));
    const QString path =
        modalDialogs().openFileName(window(), QCoreApplication::translate("MainWindow", "Select Timing Check Config File"),
                                    TimingConfigChooserFolder(dso::resolveDocumentFolder()), filter);
    if (path.isEmpty())
        return;
    // Noted before the file is read, so a file that then fails to import counts as chosen too.
    NoteTimingConfigChosen(path);
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    PowerSeqSettingsImport import;
    QList<PowerSeqSection> sections;
    // Holds the importer by reference, so the box shows the message of whichever step has just
    // failed.
    const auto warn = [this, &import] {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Error"), import.message(), QMessageBox::Ok, window());
        modalDialogs().execMessageBox(box);
    };
    // Reading comes before any change to the window, so an unreadable file leaves its mode and
    // settings as they were.
    if (!import.readFile(path, sections)) {
        warn();
        return;
    }
    w->setWorkMode(WfmSubWnd::kPowerSeqMode);
    w->setPowerSeqSettings(sections, path);
    // A working copy: the imported values reach setCtrlParam only when apply succeeds.
    CtrlPanelParam p = w->ctrlParam();
    p.SetValidationMode(1);
    p.SetEVRun(true);
    if (!import.apply(sections, p)) {
        warn();
        return;
    }
    const QString name = ConfigurationName(path);
    w->setWindowName(name);
    const int tab = ui->tbWaveWnd->currentIndex();
    if (tab >= 0) {
        ui->tbWaveWnd->setTabText(tab, name);
        ui->tbWaveWnd->setTabToolTip(tab, name);
    }
    // The new settings must be in place before the mode switch is flagged and the free run starts,
    // as both act on the settings in force.
    setCtrlParam(p);
    m_hooks.publishActiveWindow();
    ApplyChangeFlags(int(ChangeFlag::kModeSwitch), 0);
    UpdateVaUtilLayout();
    if (acquisition())
        acquisition()->ClearResults();
    // While this is set the mark handlers refuse new exclusion marks.
    bEVSettingsChanged = true;
    evViewStale = true;
    on_bnFreeRunEV_clicked();
    w->removeReportTab(QStringLiteral("EV"));
}

void EvValidation::on_bnImportPS_clicked()
{
    NoteOperation("on_bnImportPS_clicked", 0, 0);
    on_bnTimingSeq_clicked();
}

// k is the zero-based number of a stored acquisition; a negative k stands for the latest one. The
// two overviews are shown whatever k is.
void EvValidation::ShowPowerSeqReports(int k)
{
    WfmSubWnd *w = activeSubWindow();
    if (!w || !automationPort())
        return;
    clearOwnedReportModels();
    static const int overviewWidths[] = {250, 150, 350, 0};
    static const int specWidths[] = {100, 100, 100, 0};
    static const int detailWidths[] = {100, 150, 120, 120, 190, 90, 90, 100, 80, 100, 100, 100, 100, 80, 0};
    showOwnedReport(w, QCoreApplication::translate("MainWindow", "Test Overview"), automationPort()->ReportModel(0, 0), 6, 4, overviewWidths);
    showOwnedReport(w, QCoreApplication::translate("MainWindow", "Spec. Overview"), automationPort()->ReportModel(0, 1), 7, 4, specWidths);
    const int n = w->waveBufferFileCount();
    // With five stored acquisitions, k = -1 shows number 4 and k = 2 shows number 2, while k = 5
    // shows no detail tab. With none stored there is no detail either.
    if (n > 0 && k < n)
        showOwnedReport(w, QCoreApplication::translate("MainWindow", "Test Detail"), automationPort()->ReportModel(1, k < 0 ? n - 1 : k), 8, 4, detailWidths);
}

void EvValidation::on_PSTestOverviewReportClicked(int iWavIdx)
{
    NoteOperation("on_PSTestOverviewReportClicked", iWavIdx, 0);
    if (!WorkerIdle(acquisition()))
        return;
    ui->spEVBrowse->setValue(iWavIdx);
    // The value is read back because the spin box limits it to its range: a click on 12 with a
    // maximum of 10 browses to 10.
    on_ReloadEVBrowse(ui->spEVBrowse->value(), true);
}

void EvValidation::on_PSDetailReportClicked(int iRowIdx, int iWavIdx)
{
    NoteOperation("on_PSDetailReportClicked", iRowIdx, iWavIdx);
    if (!WorkerIdle(acquisition()))
        return;
    ui->spEVBrowse->setValue(iWavIdx);
    on_ReloadEVBrowse(ui->spEVBrowse->value(), true);
    QList<EV_PARAM_RECORD> records;
    WfmSubWnd *w = activeSubWindow();
    // The report counts acquisitions from 1 and the loader from 0, so a click on acquisition 3
    // loads index 2. The browse above has to come first, so that the highlights land on the
    // waveform they belong to.
    if (w && LoadEVAcquisition(iWavIdx - 1, 0, iRowIdx, &records)) {
        // An empty result is passed on as well, while the zoom needs a first record to take its
        // range from.
        w->setHighlights(EvHighlightRecords(records));
        if (!records.isEmpty())
            w->zoomToTimeRange(records.first().position1, records.first().position2, true);
    }
    setFlags(m_bits.redraw, 0);
    m_hooks.wakeRedraw();
    window()->update();
}
