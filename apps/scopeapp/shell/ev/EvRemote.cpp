// What the remote commands reach of the validation side: the EV operations and the side panel's
// controls, the EV settings of the active window and their files, the automation library's
// records, and the report tables of the active window; and the EV side panel's states, which
// follow the run, the marks and the kept acquisitions.

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

// Remote commands run through the same slots as the buttons, so they meet the same checks and
// leave the same state behind. A value outside the list does nothing.
void EvValidation::evOperation(scopeapp::RemoteEvOperation operation)
{
    using Op = scopeapp::RemoteEvOperation;
    switch (operation) {
    case Op::Exit: on_bnExitEV_clicked(); break;
    case Op::Analysis: on_bnRunStopEV_clicked(); break;
    case Op::FreeRun: on_bnFreeRunEV_clicked(); break;
    case Op::Stop: on_bnStopEV_clicked(); break;
    case Op::Clear: on_bnEVClear_clicked(); break;
    case Op::BrowseFirst: on_bnEVBrowseFirst_clicked(); break;
    case Op::BrowseLast: on_bnEVBrowseLast_clicked(); break;
    // Setting a spin box from code does not emit editingFinished, so a remote browse takes two
    // steps: setEvControlValue for the number, then this operation to act on it.
    case Op::BrowseEdited: on_spEVBrowse_editingFinished(); break;
    }

}

namespace {

QSpinBox *spinOf(Ui_MainWindow *ui, scopeapp::RemoteEvControl control)
{
    using Ctl = scopeapp::RemoteEvControl;
    // A control that is neither of the two stop conditions ends up at the browse box.
    return control == Ctl::AcquireStop ? ui->spEVAcqStop : control == Ctl::FailStop ? ui->spEVFailStopCount
                                                                                     : ui->spEVBrowse;

}

} // namespace

void EvValidation::setEvControlChecked(scopeapp::RemoteEvControl control, bool checked)
{
    // The browse control has no check box; it gives a null pointer here and the call is ignored.
    QCheckBox *box = control == scopeapp::RemoteEvControl::AcquireStop ? ui->ckEVAcqStop
                     : control == scopeapp::RemoteEvControl::FailStop ? ui->ckEVFailStop
                                                                      : nullptr;
    if (box)
        box->setChecked(checked);

}

void EvValidation::setEvControlValue(scopeapp::RemoteEvControl control, int value)
{
    // The spin box limits the value to its range, so evControlValue may afterwards return a
    // different number from the one set.
    if (QSpinBox *spin = spinOf(ui, control))
        spin->setValue(value);

}

// Returns 0 when there is no spin box, which a caller cannot tell from a real value of 0.
int EvValidation::evControlValue(scopeapp::RemoteEvControl control) const
{
    QSpinBox *spin = spinOf(ui, control);
    return spin ? spin->value() : 0;

}

EV_SETTINGS EvValidation::evSettings() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->evSettings() : EV_SETTINGS();

}

bool EvValidation::setEvSettings(const EV_SETTINGS &settings)
{
    WfmSubWnd *sub = activeSubWindow();
    // False means either that there is no active window or that the window did not take the
    // settings.
    return sub && sub->setEvSettings(settings);

}

void EvValidation::setWorkMode(int mode)
{
    if (WfmSubWnd *sub = activeSubWindow()) {
        sub->setWorkMode(mode);
        // Published after the change, so that the new mode is the one made known.
        m_hooks.publishActiveWindow();
    }

}

void EvValidation::clearEvResults()
{
    if (acquisition())
        acquisition()->ClearResults();

}

// settings is both input and output: it gives the wizard its starting values and is overwritten
// only when the file has been loaded. On false the caller's copy is unchanged.
bool EvValidation::loadEvSettingsFile(const QString &path, EV_SETTINGS &settings)
{
    // Without a count from the hardware the wizard is sized by the channel count of the settings
    // in force.
    int channels = m_hooks.hardwareChannelCount();
    if (channels <= 0)
        channels = ctrlParam().iChannelCount;
    // The wizard reads the file without being shown.
    EVSettings_UI wizard(channels, 0, window());
    wizard.setSettings(settings);
    if (path.isEmpty() || !wizard.loadSettingsFile(path))
        return false;
    settings = wizard.settings();
    return true;

}

bool EvValidation::saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings)
{
    return EVSettings_UI::saveSettingsFile(path, settings);

}

bool EvValidation::loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings)
{
    bool modified = false;
    if (!LoadEVSettingsJsonFile(path, settings, &modified))
        return false;
    // Takes over the file's modified state, and only after a successful load. loadEvSettingsJson,
    // which gets the document as bytes, leaves the state alone.
    evReportModified = modified;
    return true;

}

bool EvValidation::loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings)
{
    return LoadEVSettingsJson(document, settings);

}

QByteArray EvValidation::saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum)
{
    // Has to come before the cast to size_t, which would turn a limit of -1 into a huge one.
    if (maximum <= 0)
        return QByteArray();
    size_t written = 0;
    return SaveEVSettingsJson(settings, size_t(maximum), &written);

}

// The automation library keeps the settings of the run; until it hands them over the view goes
// back to the window's own.
CtrlPanelParam EvValidation::automationCtrlParam() const
{
    NoteOperation("automationCtrlParam", 0, 0);
    CtrlPanelParam p;
    // p is used only when the library reports success; otherwise the settings of ctrlParam() are
    // returned.
    if (automationPort() && automationPort()->CoreCtrlParam(&p))
        return p;
    return ctrlParam();

}

bool EvValidation::loadEvAcquisition(int acquisitionNumber, int page, int parameter,
                                   QList<scopeapp::RemoteEvRecord> *records)
{
    // Packs two numbers into one logged argument: page 2 with parameter 3 is noted as 131075.
    NoteOperation("LoadEVAcquisition", acquisitionNumber, page * 65536 + parameter);
    QList<EV_PARAM_RECORD> found;
    // Loads into a local list first, so a failed load leaves the caller's records as they were.
    // After a success the old ones are replaced and not added to.
    if (!LoadEVAcquisition(acquisitionNumber, page, parameter, &found))
        return false;
    records->clear();
    for (const EV_PARAM_RECORD &r : found)
        records->append(scopeapp::RemoteEvRecord{r.position1, r.position2});
    return true;

}

// The way back from loadEvAcquisition: start and end become position1 and position2 again, and the
// window gets them as highlights. An empty list is passed on like any other.
void EvValidation::setDetailRecords(const QList<scopeapp::RemoteEvRecord> &records)
{
    NoteOperation("setDetailRecords", records.size(), 0);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    QList<EV_PARAM_RECORD> marks;
    for (const scopeapp::RemoteEvRecord &r : records) {
        EV_PARAM_RECORD m;
        m.position1 = r.start;
        m.position2 = r.end;
        marks << m;
    }
    sub->setHighlights(EvHighlightRecords(marks));

}

void EvValidation::zoomToTimeRange(double start, double end)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->zoomToTimeRange(start, end, true);

}

// ---- Report tables of the active window.

QAbstractItemModel *EvValidation::overviewModel() const
{
    WfmSubWnd *sub = activeSubWindow();
    // The plain pointer gives the caller no ownership; the model must not be deleted or kept
    // beyond the window's use of it.
    return sub ? sub->overviewReportModel(false) : nullptr;

}

std::unique_ptr<QAbstractItemModel> EvValidation::overviewPlainCopy() const
{
    WfmSubWnd *sub = activeSubWindow();
    // The unique_ptr deletes the model when the caller is done, so the window has to hand out an
    // object here that nothing else owns. The same holds for detailPagePlainCopy.
    return std::unique_ptr<QAbstractItemModel>(sub ? sub->overviewReportModel(true) : nullptr);

}

int EvValidation::detailPageCount() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->detailTableCount() : 0;

}

int EvValidation::currentDetailPage() const
{
    WfmSubWnd *sub = activeSubWindow();
    // -1 means no window, so that it is not mistaken for the first page, which is 0.
    return sub ? sub->currentDetailTab() : -1;

}

QAbstractItemModel *EvValidation::detailPageModel(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->reportModel(page) : nullptr;

}

std::unique_ptr<QAbstractItemModel> EvValidation::detailPagePlainCopy(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return std::unique_ptr<QAbstractItemModel>(sub ? sub->detailReportModel(page, true) : nullptr);

}

void EvValidation::showDetailPage(int page)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->selectDetailTab(page);

}

// A detail row's tag: the record within its acquisition and the acquisition.
scopeapp::RemoteRowKey EvValidation::detailRowKey(int page, int row) const
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return {};
    const EVRowValue tag = sub->detailRowValue(page, row);
    // The order is frame first and acquisition second. Swapping them would still compile, as both
    // are plain numbers, but would point at another record.
    return {tag.frame, tag.waveform};

}

QList<int> EvValidation::detailFailList(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    // An empty list can mean no failing rows as well as no active window.
    return sub ? sub->detailFailRows(page) : QList<int>();

}

QList<int> EvValidation::detailPassList(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->detailPassRows(page) : QList<int>();

}

QAbstractItemModel *EvValidation::decodeReportModel() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->findReportModel(-1) : nullptr;

}

int EvValidation::decodePageCount() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->decodeReportCount() : 0;

}

void EvValidation::showDecodePage(int page)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->selectDecodeReport(page);

}

// Works out every state anew from the window, the settings and the marks, and keeps nothing from
// the last call, so it can be repeated freely. exclusionMarkCount and exclusionPanelVisible must
// be up to date beforehand.
void EvValidation::UpdateEvSidePanel()
{
    WfmSubWnd *sub = activeSubWindow();
    const CtrlPanelParam p = ctrlParam();
    // Each flag below includes this one, so without a window they are all false and the buttons
    // that depend on a run state come out disabled.
    const bool have = sub != nullptr;
    const bool vu = have && p.IsValidationMode();
    // Validation mode 0 shows the EV settings and mark list buttons; otherwise they give way to
    // the import button.
    const bool ev = vu && p.iValidationMode == 0;
    const bool free = have && (p.uModeFlags & ModeFlag::kValidationFreeRun);
    const bool paused = have && (p.uModeFlags & ModeFlag::kValidationPaused);
    const bool stopped = have && p.iRunState == 0;
    const int stored = have ? sub->waveBufferFileCount() : 0;
    const uint64_t tests = have && acquisition() ? acquisition()->testCount() : 0;
    const bool marks = have && exclusionMarkCount > 0;
    // Only the EV mode asks for a real device; in the other modes an open window is enough.
    const bool real = have && (!ev || m_hooks.hasRealDevice());
    bool rows = false;
    // paused is true only with a window, so sub needs no test of its own here. The rows are those
    // of the report tab in front, not of all tabs.
    if (paused && sub->reportTabs())
        if (auto *view = qobject_cast<QAbstractItemView *>(sub->reportTabs()->currentWidget()))
            rows = view->model() && view->model()->rowCount() > 0;
    const bool logged = have && !evCaptureLogPath.isEmpty();
    const bool stopOrFree = stopped || free;

    ui->btnEV_2->setVisible(ev);
    ui->btnEV_2->setEnabled(stopOrFree);
    ui->bnImportPS->setVisible(!ev);
    ui->bnImportPS->setEnabled(stopOrFree);
    ui->btnEVMarkList->setVisible(ev);
    // Stays enabled while the list is open even after the last mark has gone, or the user could
    // not close it.
    ui->btnEVMarkList->setEnabled(marks || exclusionPanelVisible);
    ui->wdCtrlPanel->setCurrentIndex(vu ? 1 : 0);
    ui->bnExitEV->setEnabled(stopOrFree);
    ui->bnEVClear->setEnabled(stopOrFree);
    ui->spEVBrowse->setEnabled(stopped);
    // Stepping needs at least two stored acquisitions; with one there is nowhere to go.
    for (QWidget *w : {static_cast<QWidget *>(ui->bnEVBrowseFirst), static_cast<QWidget *>(ui->bnEVBrowsePrev),
                       static_cast<QWidget *>(ui->bnEVBrowseNext), static_cast<QWidget *>(ui->bnEVBrowseLast)})
        w->setEnabled(stopped && stored >= 2);
    ui->btnSaveEVPrj->setEnabled(stopped && tests != 0);
    ui->btnSaveHtml->setEnabled(stopped && tests != 0);
    // Unless paused, a run needs a stopped or free-running window and, in EV mode, the device.
    // Paused, it needs either a capture log with the device or rows in the current report. So 12
    // rows without a log are enough with no device, while a log without the device and an empty
    // table is not.
    ui->bnRunStopEV->setEnabled((stopOrFree && !paused && real) || (paused && ((logged && real) || rows)));
    ui->bnRunStopEV->setVisible(stopOrFree);
    ui->lbRunStopEV->setVisible(!stopOrFree);
    // Marks block the start of a free run, so they have to be cleared first.
    ui->bnFreeRunEV->setEnabled(stopped && !paused && !marks && real);
    // Button and label trade places: the label shows only while a free run is under way. With the
    // free-run flag set but the run stopped, the button is back.
    ui->bnFreeRunEV->setVisible(!(free && !stopped));
    ui->lbFreeRunEV->setVisible(free && !stopped);
    ui->bnSingleEV->setEnabled(real);
    ui->bnStopEV->setEnabled(!stopped && !paused && !marks);
    // The stop conditions can be edited when stopped and also during a free run, but not while
    // paused.
    for (QWidget *w : {static_cast<QWidget *>(ui->gbEVStopCond), static_cast<QWidget *>(ui->ckEVAcqStop),
                       static_cast<QWidget *>(ui->spEVAcqStop), static_cast<QWidget *>(ui->ckEVFailStop),
                       static_cast<QWidget *>(ui->spEVFailStopCount)})
        w->setEnabled(stopOrFree && !paused);
}
