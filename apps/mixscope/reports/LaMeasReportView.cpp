/*
 * Puts the measurement model into a table view and keeps a pair of push buttons per row in step
 * with it, and answers single-cell reads for remote control. Clicks go from a button to the report
 * by row number; the report's signals carry the row back, and the button is looked up in the view
 * to be updated. The remote read uses the model alone and needs no view.
 */
#include "apps/mixscope/reports/LaMeasReportView.h"

#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/LaMeasRptItemDelegate.h"

#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>

namespace {

const char *const kEnabledStyle = "font-family: Courier;color: rgb(0, 0, 0);";
const char *const kDisabledStyle = "color: rgb(227, 242, 255);";

QIcon ButtonIcon(const QString &resource)
{
    // A QIcon made from a missing file is still non-null, so existence is tested first; a missing
    // resource gives a null icon.
    return QFile::exists(resource) ? QIcon(resource) : QIcon();
}

void SetThresholdEnabled(QPushButton *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setStyleSheet(QLatin1String(enabled ? kEnabledStyle : kDisabledStyle));
}

} // namespace

void InstallMeasReport(QTableView *view, LaMeasReport *report)
{
    // The model must be set first: the header has no columns to size before that, and setting a
    // model discards index widgets already placed.
    view->setModel(report);
    view->setItemDelegate(report->Delegate());
    for (int c = 0; c <= 8; ++c)
        view->setColumnWidth(c, report->data(report->index(0, c), Qt::SizeHintRole).toSize().width());
    view->setColumnWidth(9, 150);
    view->setColumnWidth(10, 600);
    const QIcon thresholdIcon = ButtonIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png"));
    const QIcon editIcon = ButtonIcon(QStringLiteral(":/icon/res/WZK_BN_Edit.png"));
    for (int row = 0; row < report->rowCount(); ++row) {
        auto *threshold = new QPushButton(thresholdIcon, QString(), view);
        const bool enabled = report->IsThresholdType(row);
        if (enabled)
            threshold->setText(report->GetThresholdText(row));
        SetThresholdEnabled(threshold, enabled);
        // With the report as context, the connection ends when the report is destroyed, so the
        // captured pointer is not used afterwards.
        QObject::connect(threshold, &QPushButton::clicked, report, [report, row]() { report->OpenThresholdDialog(row); });
        view->setIndexWidget(report->index(row, 9), threshold);

        auto *info = new QPushButton(editIcon, report->GetUserInfo(row), view);
        info->setStyleSheet(QLatin1String(kEnabledStyle));
        info->setEnabled(false);
        QObject::connect(info, &QPushButton::clicked, report, [report, row]() { report->EditUserInfo(row, QString()); });
        view->setIndexWidget(report->index(row, 10), info);
    }
    // Looked up at signal time rather than stored, so a removed button or a row outside the model
    // gives null and the signal is ignored.
    auto button = [view, report](int row, int column) {
        return qobject_cast<QPushButton *>(view->indexWidget(report->index(row, column)));
    };
    QObject::connect(report, &LaMeasReport::sig_EditBtnChange, view, [button](const QString &text, int row) {
        if (QPushButton *b = button(row, 9))
            b->setText(text);
    });
    // Disabling also clears the caption, so enabling has to fetch it again.
    QObject::connect(report, &LaMeasReport::sig_ThresValueEnable, view, [button, report](bool enabled, int row) {
        if (QPushButton *b = button(row, 9)) {
            SetThresholdEnabled(b, enabled);
            b->setText(enabled ? report->GetThresholdText(row) : QString());
        }
    });
    QObject::connect(report, &LaMeasReport::sig_UserInfoBtnChange, view, [button](const QString &text, int row) {
        if (QPushButton *b = button(row, 10))
            b->setText(text);
    });
    QObject::connect(report, &LaMeasReport::sig_UserInfoEnable, view, [button](bool enabled, int row) {
        if (QPushButton *b = button(row, 10))
            b->setEnabled(enabled);
    });
}

int ReadMeasReportCell(const LaMeasReport *report, const QString &row, const QString &column, QString *text)
{
    if (!report)
        return kRemoteNoReport;
    if (report->IsCalculating())
        return kRemoteBusy;
    bool okRow = false, okColumn = false;
    // toInt gives 0 on failure, so without the flags "abc" would read row 0. With 200 rows, " 199
    // " is accepted and "200" is not.
    const int r = row.trimmed().toInt(&okRow), c = column.trimmed().toInt(&okColumn);
    if (!okRow || !okColumn || r < 0 || c < 0 || r >= report->rowCount() || c >= report->columnCount())
        return kRemoteOutOfRange;
    // Applies to every column, so a row without a valid result answers busy even for its settings.
    if (!report->IsResultValid(r))
        return kRemoteBusy;
    // Written only on success; null is allowed when just the code is wanted.
    if (text)
        *text = report->data(report->index(r, c), Qt::DisplayRole).toString();
    return kRemoteOk;
}
