// A click on a row of an EV detail report: the window browses to the row's acquisition, marks
// and zooms to the row's packets and opens the detail dialog with their occurrences; the dialog's
// own clicks zoom the display and its marks reach the exclusion list.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QSpinBox>

bool MainWindow::LoadEVAcquisition(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *records)
{
    records->clear();
    return automationPort && automationPort->ParamRecords(acquisition, row, packet, records);
}

void MainWindow::on_EVDetailReportClicked(int iItemIdx, int iRowIdx, int iWavIdx, int iFrameIdx)
{
    NoteOperation("on_EVDetailReportClicked", iItemIdx, iRowIdx);
    iEVDetailItem = iItemIdx;
    // Detail navigation reloads kept acquisitions: only while no acquisition runs.
    if (!acquisition || (acquisition->Status() >> 8) != 4)
        return;
    ui->spEVBrowse->setValue(iWavIdx);
    on_ReloadEVBrowse(ui->spEVBrowse->value(), true);
    QList<EV_PARAM_RECORD> records;
    WfmSubWnd *sub = activeSubWindow();
    if (sub && LoadEVAcquisition(iWavIdx, iItemIdx, iFrameIdx, &records)) {
        sub->setHighlights(EvHighlightRecords(records));
        if (!records.isEmpty())
            sub->zoomToTimeRange(records.first().position1, records.first().position2, true);
        // The dialog keeps pointers to its rows: they live here until the next click.
        evDetailRecords.clear();
        for (const EV_PARAM_RECORD &r : records) {
            EVParamRecord d;
            d.dbPoint1 = r.position1;
            d.dbPoint2 = r.position2;
            // The library's levels are microvolts already, as the dialog's are.
            d.dbVolt1 = r.level1;
            d.dbVolt2 = r.level2;
            d.iKind = r.zero;
            d.ucResult = r.pass;
            evDetailRecords << d;
        }
        QList<const EVParamRecord *> rows;
        for (const EVParamRecord &d : evDetailRecords)
            rows << &d;
        sub->showEvDetailRow(iItemIdx, iRowIdx, rows);
        if (JxEVDetailDialog *dialog = sub->evDetailDialog()) {
            connect(dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged, this,
                    &MainWindow::on_EVDetailMarkChanged, Qt::UniqueConnection);
            connect(dialog, &JxEVDetailDialog::sig_DetailReport_Locate_Waveform, this,
                    &MainWindow::on_EVDetailDataClicked, Qt::UniqueConnection);
            dialog->setReportIdentity(0, iItemIdx);
            QList<QPair<int32_t, int32_t>> keys;
            for (int k = 0; k < records.size(); ++k)
                keys << qMakePair(int32_t(iWavIdx), int32_t(iFrameIdx));
            dialog->setRowKeys(keys);
            dialog->setModified(evReportModified);
        }
        RefreshExclusionVisual(iItemIdx, iWavIdx, iFrameIdx);
    }
    setFlags(kRedraw, 0);
    requestRedraw();
    update();
}

void MainWindow::on_EVDetailDataClicked(double dbPt_1, double dbPt_2)
{
    NoteOperation("on_EVDetailDataClicked", int(dbPt_1), int(dbPt_2));
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    sub->zoomToTimeRange(dbPt_1, dbPt_2, true);
    setFlags(kRedraw, 0);
    requestRedraw();
}
