// The timing-check report in the logic-analyser window's report pane: the configuration chosen
// from the tool bar, its labels, capture settings and checks applied, and its table fed with the
// waveform area's labels, cursors and capture.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/decode/TimingCheckLabels.h"
#include "apps/mixscope/logicanalyser/capture/engine/CaptureSettingItem.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "common/text/TextElide.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

void ShowError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, LaSubWindow::tr("Error"), text, QMessageBox::NoButton, parent);
    box.addButton(LaSubWindow::tr("OK"), QMessageBox::AcceptRole);
    modalDialogs().execMessageBox(box);
}

// The configuration's sections as the capture engine takes them.
QList<CaptureSettingItem> CaptureItems(const QList<SettingSection> &sections)
{
    QList<CaptureSettingItem> items;
    for (const SettingSection &s : sections) {
        CaptureSettingItem item;
        item.iItemType = s.entryId;
        item.iColumns = s.valuesPerItem;
        item.values = s.values;
        items << item;
    }
    return items;
}

// Each column as wide as the widest of its cells' size hints and its title in the header's own
// font, so that no title, value, limit or rule is cut. While results come in a column only
// widens, so that a width the user set stays unless a new value needs more.
void FitTimingColumns(QTableView &table, bool widenOnly)
{
    const QAbstractItemModel *model = table.model();
    if (!model)
        return;
    const QHeaderView *header = table.horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = header->isHidden() ? 0 : header->sectionSizeHint(c);
        for (int r = 0; r < model->rowCount(); ++r)
            width = std::max(width, model->index(r, c).data(Qt::SizeHintRole).toSize().width());
        if (width > 0 && (!widenOnly || width > table.columnWidth(c)))
            table.setColumnWidth(c, width);
    }
}

} // namespace

void LaSubWindow::FeedTimingReport()
{
    if (!m_pTimingReport)
        return;
    m_pTimingReport->SetDataSource(m_pWaveArea->GetCaptureLists(), MeasSource());
    m_pTimingReport->SetLabels(m_pWaveArea->LabelTable(), m_pWaveArea->LabelCount(), &m_pWaveArea->CursorInfo());
    m_pTimingReport->StartCalcTimer();
}

void LaSubWindow::on_TimingMeasSetupClicked()
{
    const QString file = modalDialogs().openFileName(
        this, tr("Select Timing Check Config File"), TimingConfigChooserFolder(resolveDocumentFolder()),
        tr("Comma Separated Values (*.csv);;Text File (*.txt);;JSON files (*.json)"));
    if (file.isEmpty())
        return;
    NoteTimingConfigChosen(file);
    if (!m_pTimingReport)
        m_pTimingReport = new LaTimingMeasReport(this);
    QString error;
    if (!m_pTimingReport->LoadConfigFile(file, &error)) {
        ShowError(this, error);
        return;
    }
    m_fTimingSetupChanged = true;
    NameAfterTimingConfig();
    ShowTimingReport(nullptr);
    onUpdateZoomWindow(-2);
}

int LaSubWindow::LoadTimingSettingsFile(const QString &file)
{
    if (!m_pTimingReport)
        return 1008;
    QString error;
    if (!m_pTimingReport->LoadConfigFile(file, &error))
        return 1016; // the result text stays as it was
    return ApplyLoadedTimingSettings();
}

int LaSubWindow::applyTimingSettingsJson(const QByteArray &document)
{
    if (!m_pTimingReport)
        return 1008;
    QString error;
    if (!m_pTimingReport->LoadConfigJson(document, &error))
        return 1016;
    return ApplyLoadedTimingSettings();
}

// The window is named after its configuration ("name.MSW"), but its files do not go beside the
// configuration: that folder is often the installed examples, or someone else's. A window that
// was saved keeps its folder; one never saved gets the working folder when it is saved, as an
// untitled window does.
void LaSubWindow::NameAfterTimingConfig()
{
    QString name = m_pTimingReport->GetConfigName() + QStringLiteral(".MSW");
    const QString old = GetFileName();
    if (!IsUntitled() && old.contains(QLatin1Char('/')))
        name.prepend(old.left(old.lastIndexOf(QLatin1Char('/')) + 1));
    SetFileNameOnly(name);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        const QString title = ElideText(GetTitleText(), 32);
        frame->setWindowTitle(title);
        frame->setToolTip(title);
    }
}

int LaSubWindow::ApplyLoadedTimingSettings()
{
    // Not interactive: a remote load never asks which part of the settings to use.
    m_fTimingSetupChanged = false;
    QString error;
    if (!ShowTimingReport(&error)) {
        m_strTimingResult = error.isEmpty() ? tr("No Valid Timing or H/W Strap Setting") + QStringLiteral("!") : error;
        return 1016;
    }
    NameAfterTimingConfig();
    m_strTimingResult = QStringLiteral("OK");
    onUpdateZoomWindow(-2);
    return 0;
}

bool LaSubWindow::ShowTimingReport(QString *errorText)
{
    if (!m_pTimingReport) {
        ShowError(this, tr("No Valid Timing or H/W Strap Setting") + QStringLiteral("!"));
        return false;
    }
    // The choice between timing check and H/W strap is asked once, for a newly loaded file.
    const QList<SettingSection> sections = m_pTimingReport->SelectSections(m_fTimingSetupChanged);
    if (sections.isEmpty()) {
        ShowError(this, tr("No Valid Timing or H/W Strap Setting") + QStringLiteral("!"));
        return false;
    }
    m_fTimingSetupChanged = false;
    int code = 0;
    const bool ok = SetupTimingCheckLabels(*m_pWaveArea, sections, &code) &&
                    m_pCapture->applyTimingCheckSettings(CaptureItems(sections), &code) &&
                    m_pTimingReport->ApplyConfig(sections, &code, m_pTimingReport->GetConfigFileName());
    if (!ok) {
        if (errorText)
            *errorText = SettingsErrorText(code);
        else
            ShowError(this, SettingsErrorText(code));
    }
    if (!IsListedModel(GetModelId(0)))
        return false;

    m_pReportView->hide();
    m_pUi->tbMeasReport->hide();
    m_pUi->tbGoto->hide();
    QTableView *table = m_pUi->tbTimingReport;
    table->show();
    // Fed once: afterwards label, cursor and capture changes reach it as they happen.
    if (table->model() != m_pTimingReport) {
        FeedTimingReport();
        m_pSearch->SetSearchModel(m_pTimingReport, true);
        table->setModel(m_pTimingReport);
        // The columns keep their titles in view: without them limits, values and rules are
        // columns of bare numbers.
        table->horizontalHeader()->show();
        connect(m_pTimingReport, &QAbstractItemModel::modelReset, table, [table] { FitTimingColumns(*table, false); });
        connect(m_pTimingReport, &QAbstractItemModel::dataChanged, table, [table] { FitTimingColumns(*table, true); });
        connect(table, &QTableView::doubleClicked, this, &LaSubWindow::onReportDoubleClicked, Qt::UniqueConnection);
    }
    FitTimingColumns(*table, false);
    table->resizeRowsToContents();
    m_iReportKind = 4;
    for (QAction *a : m_pDecodeMenu->actions())
        a->setChecked(false);
    SetReportBusy(false);
    m_pUi->bnTimingMeas->show();
    return ok;
}
